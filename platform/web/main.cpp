// The game in a browser page: the page streams the asset pack into /assets (the menus' part
// before the start, one part per theme after it), the player's files live at /data on the
// browser's IndexedDB where it has one, and the page calls one frame per display refresh.
#include <emscripten.h>

// EM_ASM names its arguments $0, $1...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "DesktopScreens.h"
#include "GameApp.h"
#include "LevelLauncher.h"
#include "Promotion/ORVBridge.h"
#include "calls/DesktopPlatformCalls.h"
#include "engine/backends/sdl/SdlHost.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/DisplayControl.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "gameplay/GameShape.h"
#include "screens/GameSceneLink.h"
#include "screens/LayerWelcome.h"
#include "screens/NextLevelLayer.h"
#include "screens/ScreenKit.h"
#include "screens/ThemeGate.h"

namespace {

#ifndef GLINTRAIL_WEB_API
#define GLINTRAIL_WEB_API ""
#endif
constexpr const char* kAssetDirectory = "/assets";
constexpr const char* kDataDirectory = "/data";

// What the page found of IndexedDB before the start (the page's own numbers).
enum class Storage { KEPT = 0, MISSING = 1, DENIED = 2 };
constexpr const char* kNotKeptNotice = "This browser does not let the page keep your progress: it ends with the page";

std::unique_ptr<GameApp> game;
std::unique_ptr<engine::SdlHost> host;
std::unique_ptr<LevelRun> autoplayRun;
LevelRunOptions autoplayOptions;
// Set while autoplay waits for the result screen to leave for that level.
int nextAutoplayLevel = 0;

// The theme whose pictures a screen waits for, and what it does once they are there.
int waitingTheme = 0;
std::function<void()> whenWaitingThemeReady;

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
    engine::logWarning(
        "glintrail: the web-api parameter is not a server on this machine (http://127.0.0.1:PORT); "
        "ignored");
    return GLINTRAIL_WEB_API;
}

// The page's own full screen: a browser grants it only during a player's gesture, which the tap
// on the settings switch still is when the frame after it asks.
class PageDisplay final : public engine::DisplayControl {
public:
    bool isFullscreen() const override { return EM_ASM_INT(return document.fullscreenElement ? 1 : 0;) != 0; }
    void setFullscreen(bool fullscreen) override { EM_ASM(Module.glintrailSetFullscreen($0), fullscreen ? 1 : 0); }
    // The browser presents once a refresh, whatever the game asks.
    void setVsync(bool) override {}
    bool offersVsync() const override { return false; }
};

PageDisplay pageDisplay;

void installThemeGate()
{
    themegate::install([](int theme, std::function<void()> ready) {
        if (EM_ASM_INT(return Module.glintrailWantTheme($0) ? 1 : 0, theme) != 0) {
            ready();
            return;
        }
        // The page shows the part's progress over the canvas and calls glintrailThemeReady.
        waitingTheme = theme;
        whenWaitingThemeReady = std::move(ready);
    });
}

void connectPageCalls(glintrail::desktop::DesktopCallsSettings& calls)
{
    desktopgame::connectScreens(calls);
    calls.copyToClipboard = [](const std::string& text) {
        return EM_ASM_INT(return Module.glintrailShare(UTF8ToString($0)) ? 1 : 0, text.c_str()) != 0;
    };
    // More games follows the promotion service on a device; the page has no page of its own to
    // offer in its place.
    screenkit::setMoreGamesOffered(false);
}

// Autoplay goes on past a decided level while the run's frames last: from the result screen,
// the next level after a win, the same one again after a loss, each with its own result line.
void followAutoplay()
{
    if (nextAutoplayLevel) {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running || running->getChildren().empty() ||
            !dynamic_cast<NextLevelLayer*>(running->getChildren().front().get())) {
            return;
        }
        const int level = std::exchange(nextAutoplayLevel, 0);
        autoplayOptions.level = level;
        autoplayRun = std::make_unique<LevelRun>(autoplayOptions);
        autoplayRun->start();
        themegate::whenLevelReady(level, [level] {
            gamescene::setCurrentLevel(level);
            engine::Director::getInstance()->replaceScene(gamescene::createScene());
        });
        return;
    }
    if (autoplayRun->afterFrame()) {
        return;
    }
    const LevelRunResult& result = autoplayRun->result();
    printLevelRunResult(result);
    if (autoplayOptions.frames == 0 || result.frames >= autoplayOptions.frames) {
        autoplayRun.reset();
        engine::log("glintrail: autoplay ended");
        return;
    }
    autoplayOptions.frames -= result.frames;
    const bool won = result.outcome[0] == 'w';
    nextAutoplayLevel = won ? autoplayOptions.level % shape::kLevelCount + 1 : autoplayOptions.level;
}

void frame()
{
    if (!host->step()) {
        emscripten_cancel_main_loop();
        engine::UserDefault::flushIfOpen();
        autoplayRun.reset();
        host.reset();
        game.reset();
        engine::log("glintrail: the game ended");
        return;
    }
    if (autoplayRun) {
        followAutoplay();
    }
}

}  // namespace

extern "C" {

// Called by the page once /data holds what IndexedDB kept (or holds nothing, where it cannot)
// and the menus' part of the asset pack is in /assets. autoplay: 0 none, 1 the expert bot, 2
// the casual player; seed < 0: none.
EMSCRIPTEN_KEEPALIVE void glintrailStart(int width, int height, const char* webApi, int storage, int autoplay,
                                         int level, double seed, int frames)
{
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setAssetRoot(kAssetDirectory);
    files.setWritablePath(kDataDirectory);
    glintrail::desktop::DesktopCallsSettings calls;
    calls.writableDirectory = files.getWritablePath();
    connectPageCalls(calls);
    glintrail::desktop::installDesktopPlatformCalls(calls);
    if (static_cast<Storage>(storage) == Storage::KEPT) {
        engine::UserDefault::setCommitListener(saveDataDirectory);
    } else {
        LayerWelcome::setNotice(kNotKeptNotice);
        engine::logWarning("glintrail: progress will not be kept: %s", static_cast<Storage>(storage) == Storage::MISSING
                                                                           ? "this browser has no IndexedDB"
                                                                           : "IndexedDB is denied to the page");
    }
    installThemeGate();

    engine::SdlHost::Options options;
    options.title = "Glintrail";
    options.windowSize = {static_cast<float>(width), static_cast<float>(height)};
    std::string error;
    host = engine::SdlHost::create(options, &error);
    if (!host) {
        engine::logError("glintrail: cannot open the canvas: %s", error.c_str());
        return;
    }
    GameLaunchSettings settings;
    if (autoplay) {
        autoplayOptions.level = shape::isLevel(level) ? level : 1;
        autoplayOptions.autoplay = true;
        autoplayOptions.casual = autoplay == 2;
        if (seed >= 0) {
            autoplayOptions.seed = static_cast<long>(seed);
        }
        autoplayOptions.frames = frames > 0 ? static_cast<unsigned long>(frames) : 0;
        settings = LevelRun::launchSettings(autoplayOptions);
        autoplayRun = std::make_unique<LevelRun>(autoplayOptions);
    } else if (seed >= 0) {
        settings.seed = static_cast<long>(seed);
    }
    settings.frameSize = options.windowSize;
    settings.webApiBase = webApiAddress(webApi);
    settings.defaultPromotedPackage = orvgames::ORVBridge::getPackageName();
    game = std::make_unique<GameApp>(settings);
    if (!host->start(*game)) {
        engine::logError("glintrail: the application did not start");
        autoplayRun.reset();
        host.reset();
        return;
    }
    engine::Application::getInstance().setDisplayControl(&pageDisplay);
    if (autoplayRun) {
        autoplayRun->start();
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

// A theme's part has arrived in /assets: a screen that waited for it goes on.
EMSCRIPTEN_KEEPALIVE void glintrailThemeReady(int theme)
{
    if (theme != waitingTheme || !whenWaitingThemeReady) {
        return;
    }
    waitingTheme = 0;
    std::function<void()> ready = std::move(whenWaitingThemeReady);
    whenWaitingThemeReady = nullptr;
    ready();
}
}

int main()
{
    // The page sorts the lines: warnings and errors reach the console, the rest only with
    // ?verbose, and all of them its memory of recent lines.
    engine::setLogToStderr(false);
    engine::addLogSink([](engine::LogLevel level, const std::string& line) {
        EM_ASM(Module.glintrailLog($0, UTF8ToString($1)), static_cast<int>(level), line.c_str());
    });
    // The page answers later (IndexedDB, the first parts); the game starts from its callback.
    EM_ASM(Module.glintrailLoadData(););
    return 0;
}
