#include "DesktopEnvironment.h"

#include <SDL.h>

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "DesktopScreens.h"
#include "LogFile.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "platform/desktop/calls/DesktopPlatformCalls.h"

namespace desktopgame {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLockFileName = "glintrail.lock";
constexpr const char* kVendorAndGame = "fernquill/glintrail";
// Changing one of these keys makes the game forget that part of the window's state from earlier
// runs.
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

// Creates the missing folders of `directory` with 0700, as the XDG rules ask of the folders a
// program makes for its own files; folders that exist keep their modes.
void createPrivateDirectories(const fs::path& directory, std::error_code& failure)
{
    fs::path prefix;
    for (const fs::path& part : directory) {
        prefix /= part;
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            failure.assign(errno, std::generic_category());
            return;
        }
    }
}

// "$VARIABLE/fernquill/glintrail" when the variable is an absolute path (the XDG rules ignore a
// relative or empty one), else "$HOME/<fallback>/fernquill/glintrail"; empty when neither names one.
fs::path xdgDirectory(const char* variable, const char* fallback)
{
    const char* base = std::getenv(variable);
    const char* home = std::getenv("HOME");
    if (base && base[0] == '/') {
        return fs::path(base) / kVendorAndGame;
    }
    if (home && home[0] == '/') {
        return fs::path(home) / fallback / kVendorAndGame;
    }
    return {};
}

}  // namespace

std::string writableDirectory(const CommandLine& line, std::string* error)
{
    fs::path directory;
    if (!line.dataDirectory.empty()) {
        // Absolute from the start: relative look-ups resolve under the asset root, not here.
        std::error_code failure;
        directory = fs::absolute(line.dataDirectory, failure);
        if (failure) {
            *error = "cannot use the data directory \"" + line.dataDirectory + "\": " + failure.message();
            return {};
        }
    } else {
        directory = xdgDirectory("XDG_DATA_HOME", ".local/share");
        if (directory.empty()) {
            *error = "no data directory: neither XDG_DATA_HOME nor HOME names one (give --data-dir DIR)";
            return {};
        }
    }
    directory = directory.lexically_normal();
    const std::string text = directory.string();
    const auto refuse = [&](const std::string& why) {
        *error = "cannot use the data directory \"" + text + "\": " + why;
        return std::string();
    };
    if (text.size() >= PATH_MAX) {
        return refuse("the path is longer than " + std::to_string(PATH_MAX - 1) + " bytes");
    }
    for (const fs::path& part : directory) {
        if (part.string().size() > NAME_MAX) {
            return refuse("a name in it is longer than " + std::to_string(NAME_MAX) + " bytes");
        }
    }
    if (directory == directory.root_path()) {
        return refuse("the filesystem root is no place for the game's files");
    }
    std::error_code failure;
    createPrivateDirectories(directory, failure);
    if (!fs::is_directory(directory, failure)) {
        return refuse(failure ? failure.message() : "it is not a directory");
    }
    if (::access(text.c_str(), W_OK | X_OK) != 0) {
        return refuse(std::strerror(errno));
    }
    return withSlash(text);
}

std::string logDirectory(const CommandLine& line, const std::string& writable)
{
    if (!line.dataDirectory.empty()) {
        return writable;
    }
    const fs::path directory = xdgDirectory("XDG_STATE_HOME", ".local/state").lexically_normal();
    std::error_code failure;
    if (directory.empty() || (createPrivateDirectories(directory, failure), failure) ||
        ::access(directory.c_str(), W_OK | X_OK) != 0) {
        return writable;
    }
    const std::string state = withSlash(directory.string());
    // Earlier versions kept their logs with the data: they move the first time, before this
    // run's rotation, so the runs before it stay in order.
    const fs::path current = state + LogFile::kFileName;
    if (!fs::exists(fs::symlink_status(current, failure))) {
        for (int run = 0; run < LogFile::kKeptRuns; ++run) {
            std::string name = LogFile::kFileName;
            if (run > 0) {
                name += '.';
                name += std::to_string(run);
            }
            const fs::path old = writable + name;
            if (fs::is_regular_file(fs::symlink_status(old, failure))) {
                fs::rename(old, state + name, failure);
            }
        }
    }
    return state;
}

bool lockDataDirectory(const std::string& directory, std::string* error, bool* heldByAnother)
{
    const std::string path = directory + kLockFileName;
    // Held until the process ends; the descriptor is never closed.
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        *error = "cannot use the data directory \"" + directory + "\": " + std::strerror(errno);
        return false;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        ::close(descriptor);
        if (heldByAnother) {
            *heldByAnother = reason == EWOULDBLOCK;
        }
        *error = reason == EWOULDBLOCK
                     ? "another glintrail is already running on the data directory \"" + directory +
                           "\"; close it first, or give this one its own --data-dir"
                     : "cannot lock the data directory \"" + directory + "\": " + std::strerror(reason);
        return false;
    }
    return true;
}

std::string assetDirectory(const CommandLine& line, std::string* error)
{
    std::vector<std::string> searched;
    if (!line.assetDirectory.empty()) {
        searched.push_back(withSlash(line.assetDirectory));
    } else {
        // Only beside the program: a build tree links its pack there too, so no path of the
        // machine that built the program is compiled in.
        searched.push_back(sdlPath(SDL_GetBasePath()) + withSlash(GLINTRAIL_ASSETS_FROM_PROGRAM));
    }
    for (const std::string& candidate : searched) {
        std::error_code failure;
        if (fs::is_directory(candidate, failure)) {
            return candidate;
        }
    }
    *error = "no asset pack found; searched:";
    for (const std::string& candidate : searched) {
        *error += " \"" + candidate + "\"";
    }
    return {};
}

void prepareFiles(const std::string& writable, const std::string& assets)
{
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setAssetRoot(assets);
    files.setWritablePath(writable);
    glintrail::desktop::DesktopCallsSettings calls;
    // The path is read back from the engine, so the host calls use the same one as the engine's
    // files.
    calls.writableDirectory = files.getWritablePath();
    // Fills in the rest of the settings, so it has to come before they are handed over.
    connectScreens(calls);
    glintrail::desktop::installDesktopPlatformCalls(calls);
}

WindowState rememberedWindow()
{
    engine::UserDefault& store = engine::UserDefault::getInstance();
    WindowState state;
    const int width = store.getIntegerForKey(kWidthKey, 0);
    const int height = store.getIntegerForKey(kHeightKey, 0);
    // The sides are judged as a pair: 1920 by 200 fails on its smaller side and the default size
    // stays. A missing key reads as 0 and fails the same way.
    if (std::min(width, height) >= kSmallestSide && std::max(width, height) <= kLargestSide) {
        state.size = {static_cast<float>(width), static_cast<float>(height)};
    }
    state.fullscreen = store.getBoolForKey(kFullscreenKey, false);
    return state;
}

void rememberWindow(const WindowState& state)
{
    engine::UserDefault& store = engine::UserDefault::getInstance();
    // The store takes whole numbers, so a fraction of a pixel is cut off.
    store.setIntegerForKey(kWidthKey, static_cast<int>(state.size.width));
    store.setIntegerForKey(kHeightKey, static_cast<int>(state.size.height));
    store.setBoolForKey(kFullscreenKey, state.fullscreen);
    store.flush();
}

}  // namespace desktopgame
