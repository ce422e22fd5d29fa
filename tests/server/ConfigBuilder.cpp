#include "server/ConfigBuilder.h"

#include <fstream>
#include <sstream>

std::vector<std::uint8_t> packConfig(const ConfigSpec& spec)
{
    ServerBaseMessage reply;
    server_base_message__init(&reply);
    reply.failed = spec.failed;

    const std::size_t iconCount = spec.iconItems.empty() ? static_cast<std::size_t>(spec.icons) : spec.iconItems.size();
    std::vector<PopupDataItem> items(spec.popups.size() + iconCount);
    std::vector<PopupDataItem*> popups;
    std::vector<PopupDataItem*> icons;
    std::vector<std::string> texts;
    texts.reserve(items.size() * 3);
    for (std::size_t i = 0; i < items.size(); ++i) {
        PopupDataItem& item = items[i];
        popup_data_item__init(&item);
        const bool isPopup = i < spec.popups.size();
        const PopupSpec generated{"com.fernquill.icon" + std::to_string(i), ".png", "icon", "http://icon"};
        const PopupSpec& source = isPopup                  ? spec.popups[i]
                                  : spec.iconItems.empty() ? generated
                                                           : spec.iconItems[i - spec.popups.size()];
        texts.push_back(source.platformId);
        item.platformuniqueid = texts.back().data();
        texts.push_back(source.fileName);
        item.filename = texts.back().data();
        texts.push_back(source.picture);
        item.picdata.data = reinterpret_cast<std::uint8_t*>(texts.back().data());
        item.picdata.len = source.picture.size();
        item.clickurl = const_cast<char*>(source.clickUrl);
        item.type = static_cast<int>(i);
        (isPopup ? popups : icons).push_back(&item);
    }

    GetConfigResult result;
    get_config_result__init(&result);
    result.reply = &reply;
    result.serverconfigversion = spec.serverVersion;
    result.localconfigversion = spec.localVersion;
    result.bannerflag = spec.bannerFlag;
    result.popuppercent = spec.popupPercent;
    result.showmoreurl = const_cast<char*>(spec.showMoreUrl);
    result.showmoreflag = spec.showMoreFlag;
    result.n_popup = popups.size();
    result.popup = popups.data();
    result.n_iconitems = icons.size();
    result.iconitems = icons.data();

    std::vector<std::uint8_t> packed(get_config_result__get_packed_size(&result));
    get_config_result__pack(&result, packed.data());
    return packed;
}

GetConfigResult* makeConfig(const ConfigSpec& spec)
{
    const std::vector<std::uint8_t> packed = packConfig(spec);
    return get_config_result__unpack(nullptr, packed.size(), packed.data());
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}
