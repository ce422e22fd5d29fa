// The game in a browser page: the asset pack is preloaded at /assets, the player's files live
// at /data on the browser's IndexedDB, and the page calls one frame per display refresh.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "GameApp.h"
#include "calls/DesktopPlatformCalls.h"
#include "engine/backends/sdl/SdlHost.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace {

#ifndef GLINTRAIL_WEB_API
#define GLINTRAIL_WEB_API ""
#endif
constexpr const char* kAssetDirectory = "/assets";
constexpr const char* kDataDirectory = "/data";

std::unique_ptr<GameApp> game;
std::unique_ptr<engine::SdlHost> host;

// Copies /data to IndexedDB; the page's script runs one copy at a time and queues the next.
void saveDataDirectory()
{
    EM_ASM(Module.glintrailSaveData(););
}

// The web API the build names, or the page's "web-api" parameter when that is a server on this
// machine (for trying a local server): a link from elsewhere cannot point the updates, which
// bring files into the game, at a server of its choosing.
std::string webApiAddress(const char* fromPage)
{
    const std::string asked = fromPage ? fromPage : "";
    if (asked.empty()) {
        return GLINTRAIL_WEB_API;
    }
    for (const char* local : {"http://127.0.0.1:", "http://localhost:", "http://[::1]:"}) {
        const std::string prefix = local;
        if (asked.rfind(prefix, 0) == 0 && asked.size() > prefix.size() &&
            asked.find_first_not_of("0123456789", prefix.size()) == std::string::npos) {
            return asked;
        }
    }
    std::printf(
        "glintrail: the web-api parameter is not a server on this machine (http://127.0.0.1:PORT); "
        "ignored\n");
    return GLINTRAIL_WEB_API;
}

void frame()
{
    if (!host->step()) {
        emscripten_cancel_main_loop();
        engine::UserDefault::flushIfOpen();
        host.reset();
        game.reset();
        std::puts("glintrail: the game ended");
    }
}

}  // namespace

extern "C" {

// Called by the page once /data holds what IndexedDB kept.
EMSCRIPTEN_KEEPALIVE void glintrailStart(int width, int height, const char* webApi)
{
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setAssetRoot(kAssetDirectory);
    files.setWritablePath(kDataDirectory);
    glintrail::desktop::DesktopCallsSettings calls;
    calls.writableDirectory = files.getWritablePath();
    glintrail::desktop::installDesktopPlatformCalls(calls);
    engine::UserDefault::setCommitListener(saveDataDirectory);

    engine::SdlHost::Options options;
    options.title = "Glintrail";
    options.windowSize = {static_cast<float>(width), static_cast<float>(height)};
    std::string error;
    host = engine::SdlHost::create(options, &error);
    if (!host) {
        std::printf("glintrail: cannot open the canvas: %s\n", error.c_str());
        return;
    }
    GameLaunchSettings settings;
    settings.frameSize = options.windowSize;
    settings.webApiBase = webApiAddress(webApi);
    game = std::make_unique<GameApp>(settings);
    if (!host->start(*game)) {
        std::puts("glintrail: the application did not start");
        host.reset();
        return;
    }
    // No frame rate given: the browser's own refresh drives the frames.
    emscripten_set_main_loop(frame, 0, 0);
}

// The page is hidden or closing: commit the store and copy it out while the page still runs.
EMSCRIPTEN_KEEPALIVE void glintrailPageHidden()
{
    engine::UserDefault::flushIfOpen();
    saveDataDirectory();
}
}

int main()
{
    // IndexedDB answers later; the game starts from its callback.
    EM_ASM(Module.glintrailLoadData(););
    return 0;
}
