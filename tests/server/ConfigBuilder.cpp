#include "server/ConfigBuilder.h"

#include <fstream>
#include <sstream>

std::vector<std::uint8_t> packConfig(const ConfigContents& contents)
{
    ServerBaseMessage reply;
    server_base_message__init(&reply);
    reply.failed = contents.failed;

    const std::size_t iconCount =
        contents.iconItems.empty() ? static_cast<std::size_t>(contents.icons) : contents.iconItems.size();
    std::vector<PopupDataItem> items(contents.popups.size() + iconCount);
    std::vector<PopupDataItem*> popups;
    std::vector<PopupDataItem*> icons;
    std::vector<std::string> texts;
    texts.reserve(items.size() * 3);
    for (std::size_t i = 0; i < items.size(); ++i) {
        PopupDataItem& item = items[i];
        popup_data_item__init(&item);
        const bool isPopup = i < contents.popups.size();
        const PopupContents generated{"com.fernquill.icon" + std::to_string(i), ".png", "icon", "http://icon"};
        const PopupContents& source = isPopup                      ? contents.popups[i]
                                      : contents.iconItems.empty() ? generated
                                                                   : contents.iconItems[i - contents.popups.size()];
        texts.push_back(source.platformId);
        item.platformuniqueid = texts.back().data();
        texts.push_back(source.fileName);
        item.filename = texts.back().data();
        texts.push_back(source.picture);
        item.picdata.data = reinterpret_cast<std::uint8_t*>(texts.back().data());
        item.picdata.len = source.picture.size();
        item.clickurl = const_cast<char*>(source.clickUrl);
        item.promotiontitle = const_cast<char*>(source.title);
        item.promotiontext = const_cast<char*>(source.text);
        item.type = static_cast<int>(i);
        (isPopup ? popups : icons).push_back(&item);
    }

    GetConfigResult result;
    get_config_result__init(&result);
    result.reply = &reply;
    result.serverconfigversion = contents.serverVersion;
    result.localconfigversion = contents.localVersion;
    result.bannerflag = contents.bannerFlag;
    result.popuppercent = contents.popupPercent;
    result.showmoreurl = const_cast<char*>(contents.showMoreUrl);
    result.showmoreflag = contents.showMoreFlag;
    result.n_popup = popups.size();
    result.popup = popups.data();
    result.n_iconitems = icons.size();
    result.iconitems = icons.data();

    std::vector<std::uint8_t> packed(get_config_result__get_packed_size(&result));
    get_config_result__pack(&result, packed.data());
    return packed;
}

GetConfigResult* makeConfig(const ConfigContents& contents)
{
    const std::vector<std::uint8_t> packed = packConfig(contents);
    // Unpacking copies everything it needs, so `packed` may end with this function.
    return get_config_result__unpack(nullptr, packed.size(), packed.data());
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    // Inserting nothing sets a fail bit on `contents`, but str() ignores it, so an empty or
    // unopened file gives "".
    contents << in.rdbuf();
    return contents.str();
}
