// The configuration of ProtoLayer: adoption, the cache in config_dir/ and the getters.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "Server/ProtoLayer.h"
#include "engine/base/Data.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/FileUtils.h"

namespace orvgames {

namespace {

constexpr const char* kConfigDirName = "config_dir/";
constexpr const char* kCacheFileName = "stage.conf";
// Only this much of each pop-up picture stays in memory and in the cached message; the full bytes
// go to a file of their own.
constexpr std::size_t kKeptPictureBytes = 2;
constexpr std::size_t kMaxClickUrlLength = 1023;

// Picture names come from the server: only a single plain name inside config_dir/ is used, so
// configuration data can never write, read or delete a file anywhere else.
bool isPlainFileName(std::string_view name)
{
    // Two dots are refused anywhere in the name, so "a..b.png" fails as well as "..".
    return !name.empty() && name != "." && name.find_first_of("/\\") == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

// Lets a null field be treated like an empty string.
std::string_view textOf(const char* text)
{
    return text != nullptr ? std::string_view(text) : std::string_view();
}

// Strings of unpacked messages belong to the message and are released with it.
void replaceString(char** field, const std::string& value)
{
    // The old string is freed first, so `value` must be a separate copy and not a view of *field.
    std::free(*field);
    *field = static_cast<char*>(std::malloc(value.size() + 1));
    std::memcpy(*field, value.c_str(), value.size() + 1);
}

PopupDataItem** entries(PopupDataItem** items, std::size_t size, int* count)
{
    *count = static_cast<int>(size);
    return items;
}

// In turn, wrapping to the first.
PopupDataItem* nextEntry(PopupDataItem** items, std::size_t size, int& cursor)
{
    // The cursor is stored one past the entry returned. With three entries the calls give 0, 1, 2,
    // and then the cursor of 3 is out of range and goes back to 0. The range check also covers a
    // list that has become shorter.
    if (size == 0) {
        return nullptr;
    }
    if (cursor < 0 || static_cast<std::size_t>(cursor) >= size) {
        cursor = 0;
    }
    return items[cursor++];
}

}  // namespace

void ProtoLayer::initConfig()
{
    // The cache writer may still be replacing the files that are about to be read.
    waitForCacheWrites();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    _configDir = files.getWritablePath();
    // The separator is added only when missing, since file names are later appended straight to
    // _configDir.
    if (!_configDir.empty() && _configDir.back() != '/' && _configDir.back() != '\\') {
        _configDir += '/';
    }
    _configDir += kConfigDirName;

    _popupIndex = 0;
    _iconIndex = 0;
    // Frees the configuration in memory before the cached one takes its place; the flag and
    // percentage fall back to their defaults in case nothing can be loaded.
    releaseConfig();
    _bannerFlag = 1;
    _popupPercent = 0;
    if (files.isDirectoryExist(_configDir)) {
        _config = getLocalConfig();
    } else {
        files.createDirectory(_configDir);
    }
}

// Unpacks the cached message, which the caller then owns, and sets the banner flag and pop-up
// percentage as a side effect. A missing file or one that does not decode gives null and leaves
// both values alone.
GetConfigResult* ProtoLayer::getLocalConfig()
{
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string path = _configDir + kCacheFileName;
    if (!files.isFileExist(path)) {
        return nullptr;
    }
    const engine::Data data = files.getDataFromFile(path);
    GetConfigResult* cached = get_config_result__unpack(nullptr, data.getSize(), data.getBytes());
    if (cached == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < cached->n_popup; ++i) {
        PopupDataItem* item = cached->popup[i];
        const std::string_view name = textOf(item->filename);
        // The cache holds plain names, while names in memory are full paths. `name` is a view of
        // the string being replaced, so the new value is built before replaceString frees the old
        // one. A name that is not plain becomes empty.
        replaceString(&item->filename, isPlainFileName(name) ? _configDir + std::string(name) : std::string());
    }
    _bannerFlag = cached->bannerflag;
    _popupPercent = cached->popuppercent;
    return cached;
}

void ProtoLayer::saveConfigToFile(GetConfigResult* result, CacheJob& job)
{
    for (std::size_t i = 0; i < result->n_popup; ++i) {
        PopupDataItem* item = result->popup[i];
        const std::string platformId(textOf(item->platformuniqueid));
        // The platform id is put in front of the file name: "com.a" and "icon.png" give
        // "com.aicon.png". The check is made on the joined name, so it covers both parts.
        std::string name = platformId + std::string(textOf(item->filename));
        if (isPlainFileName(name)) {
            job.files.emplace_back(_configDir + name,
                                   std::string(reinterpret_cast<const char*>(item->picdata.data), item->picdata.len));
        } else {
            name.clear();
        }
        replaceString(&item->filename, name);
        // Only the length is lowered, after the full bytes were copied into the job. The
        // allocation stays with the message and is freed with it.
        if (item->picdata.len > kKeptPictureBytes) {
            item->picdata.len = kKeptPictureBytes;
        }
        if (textOf(item->clickurl).empty()) {
            std::string url = "market://details?id=" + platformId;
            url.resize(std::min(url.size(), kMaxClickUrlLength));
            replaceString(&item->clickurl, url);
        }
    }
    // Packed last, so that the cached message carries the plain names, the shortened pictures and
    // the filled-in links.
    std::string packed(get_config_result__get_packed_size(result), '\0');
    get_config_result__pack(result, reinterpret_cast<std::uint8_t*>(packed.data()));
    job.files.emplace_back(_configDir + kCacheFileName, std::move(packed));
}

void ProtoLayer::removeOldConfigFromFile(GetConfigResult* old, CacheJob& job)
{
    for (std::size_t i = 0; i < old->n_popup; ++i) {
        const std::string_view path = textOf(old->popup[i]->filename);
        // Names in memory carry the directory, so it is stripped before the plain-name check. An
        // empty name does not start with the directory and is skipped. The path is copied into the
        // job, which lets the old configuration be released afterwards.
        if (path.starts_with(_configDir) && isPlainFileName(path.substr(_configDir.size()))) {
            job.removals.emplace_back(path);
        }
    }
    job.removals.push_back(_configDir + kCacheFileName);
}

bool ProtoLayer::isWithinAdoptionLimits(const GetConfigResult* result)
{
    std::size_t pictureBytes = 0;
    for (std::size_t i = 0; i < result->n_popup; ++i) {
        pictureBytes += result->popup[i]->picdata.len;
    }
    for (std::size_t i = 0; i < result->n_iconitems; ++i) {
        pictureBytes += result->iconitems[i]->picdata.len;
    }
    // The limits themselves are allowed: 64 pop-ups together with 64 icons pass, 65 of either do
    // not. The picture bytes of both lists are added up against one limit.
    if (result->n_popup > kMaxAdoptedEntries || result->n_iconitems > kMaxAdoptedEntries ||
        pictureBytes > kMaxAdoptedPictureBytes) {
        engine::log(
            "ORVGAMES: a configuration of %zu pop-ups, %zu icons and %zu picture bytes is past the limits "
            "(%zu entries, %zu bytes); not adopted",
            result->n_popup, result->n_iconitems, pictureBytes, kMaxAdoptedEntries, kMaxAdoptedPictureBytes);
        return false;
    }
    return true;
}

void ProtoLayer::adoptConfig(GetConfigResult* result)
{
    result->localconfigversion = result->serverconfigversion;
    _iconIndex = 0;
    _bannerFlag = result->bannerflag;
    _popupPercent = result->popuppercent;
    CacheJob job;
    if (_config != nullptr) {
        removeOldConfigFromFile(_config, job);
        releaseConfig();
    }
    saveConfigToFile(result, job);
    _config = result;
    for (std::size_t i = 0; i < result->n_popup; ++i) {
        PopupDataItem* item = result->popup[i];
        if (!textOf(item->filename).empty()) {
            replaceString(&item->filename, _configDir + item->filename);
        }
    }
    _popupIndex = 0;

    // Pictures may be megabytes: the frame goes on while they are written. Files are written
    // whole under a temporary name, so a reader never meets half of one.
    waitForCacheWrites();
    _cacheWriter = std::thread([job = std::move(job)] {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        for (const std::string& path : job.removals) {
            files.removeFile(path);
        }
        for (const auto& [path, bytes] : job.files) {
            if (!files.writeDataToFile(engine::Data(bytes.data(), bytes.size()), path)) {
                engine::logError("ORVGAMES: cannot write %s", path.c_str());
            }
        }
    });
    engine::NotificationCenter::getInstance()->postNotification(kConfigAdoptedNotification);
}

void ProtoLayer::waitForCacheWrites()
{
    if (_cacheWriter.joinable()) {
        _cacheWriter.join();
    }
}

void ProtoLayer::releaseConfig()
{
    if (_config != nullptr) {
        get_config_result__free_unpacked(_config, nullptr);
        // Cleared so that a second release does nothing and the getters see that no configuration
        // is held.
        _config = nullptr;
    }
}

int ProtoLayer::getShowMoreFlag() const
{
    return _config != nullptr ? _config->showmoreflag : 0;
}

std::string ProtoLayer::getShowMoreLink() const
{
    if (_config == nullptr || textOf(_config->showmoreurl).size() <= 2) {
        return {};
    }
    return _config->showmoreurl;
}

PopupDataItem** ProtoLayer::getPopupArray(int* count) const
{
    // The array belongs to the configuration and must not be freed by the caller; it is valid
    // until the next adoption or init.
    return _config != nullptr ? entries(_config->popup, _config->n_popup, count) : nullptr;
}

PopupDataItem* ProtoLayer::getNextPopup()
{
    // The cursor is kept apart from the one for icons, so the two lists advance independently.
    return _config != nullptr ? nextEntry(_config->popup, _config->n_popup, _popupIndex) : nullptr;
}

PopupDataItem** ProtoLayer::getIconArray(int* count) const
{
    return _config != nullptr ? entries(_config->iconitems, _config->n_iconitems, count) : nullptr;
}

PopupDataItem* ProtoLayer::getNextIcon()
{
    return _config != nullptr ? nextEntry(_config->iconitems, _config->n_iconitems, _iconIndex) : nullptr;
}

}  // namespace orvgames
