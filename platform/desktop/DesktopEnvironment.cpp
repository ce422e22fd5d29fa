#include "DesktopEnvironment.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "platform/desktop/calls/DesktopPlatformCalls.h"

namespace desktopgame {
namespace {

constexpr const char* kWidthKey = "desktop-window-width";
constexpr const char* kHeightKey = "desktop-window-height";
constexpr const char* kFullscreenKey = "desktop-window-fullscreen";
// A remembered size outside these is ignored (a display since unplugged, a damaged value).
constexpr int kSmallestSide = 320;
constexpr int kLargestSide = 16384;

std::string withSlash(std::string path)
{
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

// SDL owns the text it returns; this copies and frees it.
std::string sdlPath(char* path)
{
    if (!path) {
        return {};
    }
    std::string copy = path;
    SDL_free(path);
    return copy;
}

}  // namespace

std::string writableDirectory(const CommandLine& line)
{
    std::string directory = line.dataDirectory.empty() ? sdlPath(SDL_GetPrefPath("fernquill", "glintrail"))
                                                       : withSlash(line.dataDirectory);
    if (directory.empty() || !engine::FileUtils::getInstance().createDirectory(directory)) {
        engine::log("glintrail: cannot use the data directory \"%s\"", directory.c_str());
        return {};
    }
    return withSlash(directory);
}

std::string assetDirectory(const CommandLine& line)
{
    if (!line.assetDirectory.empty()) {
        return withSlash(line.assetDirectory);
    }
    const std::string installed = sdlPath(SDL_GetBasePath()) + "../share/glintrail/assets/";
    if (engine::FileUtils::getInstance().isDirectoryExist(installed)) {
        return installed;
    }
    return withSlash(GLINTRAIL_DEFAULT_ASSET_ROOT);
}

void prepareFiles(const std::string& writable, const std::string& assets)
{
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setAssetRoot(assets);
    if (!writable.empty()) {
        files.setWritablePath(writable);
    }
    glintrail::desktop::DesktopCallsSettings calls;
    calls.writableDirectory = files.getWritablePath();
    glintrail::desktop::installDesktopPlatformCalls(calls);
}

WindowState rememberedWindow()
{
    engine::UserDefault& store = engine::UserDefault::getInstance();
    WindowState state;
    const int width = store.getIntegerForKey(kWidthKey, 0);
    const int height = store.getIntegerForKey(kHeightKey, 0);
    if (std::min(width, height) >= kSmallestSide && std::max(width, height) <= kLargestSide) {
        state.size = {static_cast<float>(width), static_cast<float>(height)};
    }
    state.fullscreen = store.getBoolForKey(kFullscreenKey, false);
    return state;
}

void rememberWindow(const WindowState& state)
{
    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setIntegerForKey(kWidthKey, static_cast<int>(state.size.width));
    store.setIntegerForKey(kHeightKey, static_cast<int>(state.size.height));
    store.setBoolForKey(kFullscreenKey, state.fullscreen);
    store.flush();
}

}  // namespace desktopgame
