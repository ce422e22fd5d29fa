#include <SDL.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "CommandLine.h"
#include "DesktopEnvironment.h"
#include "GameApp.h"
#include "GameRunner.h"
#include "GlintrailSettings.h"
#include "Http/ORVHttpManager.h"
#include "LevelLauncher.h"
#include "LogFile.h"
#include "Promotion/ORVBridge.h"
#include "Server/SocketThread.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "gameplay/replays/Replay.h"
#include "screens/StoreNotice.h"

namespace {

// A folder under the system's temporary one while this lives, when asked for.
class TemporaryFolder {
public:
    explicit TemporaryFolder(bool wanted)
    {
        if (!wanted) {
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "glintrail-replay-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            _path = pattern;
        }
    }
    ~TemporaryFolder()
    {
        if (!_path.empty()) {
            std::error_code error;
            std::filesystem::remove_all(_path, error);
        }
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return _path; }

private:
    std::string _path;
};
// A game started from the desktop's menu has no terminal to show its error on. Nothing is
// shown where no display can take the box.
void tellAlreadyRunning()
{
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Glintrail",
                             "Glintrail is already running: switch to its window to play.\n\n"
                             "Only one game at a time can keep your progress.",
                             nullptr);
}

int playLevel(const CommandLine& line)
{
    LevelRunOptions run;
    if (!line.replay.empty()) {
        std::string error;
        run.replay = replayfile::read(line.replay, glintrail::settings::kVersion, &error);
        if (!run.replay) {
            std::fprintf(stderr, "glintrail: cannot play %s: %s\n", line.replay.c_str(), error.c_str());
            return 2;
        }
    }
    run.level = line.level.value_or(1);
    run.seed = line.seed;
    run.autoplay = line.autoplay;
    run.casual = line.casual;
    run.headless = line.headless;
    run.realtime = line.realtime;
    run.frames = line.frames;
    run.mute = line.mute;
    run.colourSymbols = line.colourSymbols;
    run.screenshot = line.screenshot;
    run.logToTerminal = true;
    run.frameSize = line.windowSize;
    run.fullscreen = line.fullscreen;
    const std::optional<LevelRunResult> result = runLevel(run);
    if (!result) {
        std::fprintf(stderr, "glintrail: no display to open a window on; run with --headless\n");
        return 1;
    }
    if (result->screenshotFailed) {
        std::fprintf(stderr, "glintrail: cannot write %s\n", run.screenshot.c_str());
    }
    if (!run.headless) {
        return result->screenshotFailed ? 1 : 0;
    }
    printLevelRunResult(*result);
    return result->screenshotFailed ? 1 : exitStatusOf(*result);
}

// After a run: a running download is cut short and what it and an unpack left goes; a headless
// run whose progress still waits for disk space says so and fails, as one that cannot save does.
int finishRun(const CommandLine& line, int status)
{
    orvgames::ORVHttpManager::destroyInstance();
    engine::UserDefault& store = engine::UserDefault::getInstance();
    if (line.headless && !store.flush() && store.isWritePending()) {
        std::fprintf(stderr, "glintrail: %s\n", storenotice::text().c_str());
        return status == 0 ? 1 : status;
    }
    return status;
}

// The whole game from its loading screen, or one level with --level or --autoplay.
int runGame(const CommandLine& given)
{
    CommandLine line = given;
    // A replay plays on a store of its own, so the player's progress is never touched by it.
    const TemporaryFolder replayData(!line.replay.empty() && line.dataDirectory.empty());
    if (!replayData.path().empty()) {
        line.dataDirectory = replayData.path();
    }
    std::string error;
    const std::string writable = desktopgame::writableDirectory(line, &error);
    const std::string assets = writable.empty() ? std::string() : desktopgame::assetDirectory(line, &error);
    bool alreadyRunning = false;
    if (writable.empty() || assets.empty() || !desktopgame::lockDataDirectory(writable, &error, &alreadyRunning)) {
        std::fprintf(stderr, "glintrail: %s\n", error.c_str());
        if (alreadyRunning && !line.headless) {
            tellAlreadyRunning();
        }
        return 1;
    }
    desktopgame::LogFile logFile;
    logFile.open(desktopgame::logDirectory(line, writable));
    desktopgame::prepareFiles(writable, assets);
    // A run nobody watches must not report a result it could not keep.
    if (line.headless && storenotice::cannotSave()) {
        std::fprintf(stderr, "glintrail: %s\n", storenotice::text().c_str());
        return 1;
    }
    if (line.level || line.autoplay || !line.replay.empty()) {
        // A level run launches the game with its own settings; the servers come from where
        // the launch reads them when it is given none.
        if (!line.webApi.empty()) {
            orvgames::ORVHttpManager::setWebApiAddress(line.webApi);
        }
        if (!line.serviceHost.empty()) {
            orvgames::SocketThread::getInstance()->setHost(line.serviceHost);
            orvgames::SocketThread::getInstance()->setPort(line.servicePort);
        }
        return finishRun(line, playLevel(line));
    }
    GameLaunchSettings settings;
    settings.frameSize = line.windowSize;
    settings.seed = line.seed;
    settings.webApiBase = line.webApi;
    settings.serviceHost = line.serviceHost;
    settings.servicePort = line.servicePort;
    settings.defaultPromotedPackage = orvgames::ORVBridge::getPackageName();
    settings.colourSymbols = line.colourSymbols;
    GameApp app(settings);
    return finishRun(line,
                     line.headless ? gamerunner::runHeadless(app, line) : gamerunner::runWindowed(app, line, true));
}

}  // namespace

int main(int argc, char** argv)
{
    std::string error;
    const std::optional<CommandLine> line = CommandLine::parse(argc, argv, &error);
    if (!line) {
        std::fprintf(stderr, "glintrail: %s (try --help)\n", error.c_str());
        return 2;
    }
    if (line->help) {
        std::fputs(CommandLine::usage().c_str(), stdout);
        return 0;
    }
    if (line->version) {
        std::printf("glintrail %s\n", glintrail::settings::kVersion);
        return 0;
    }
    // A player's terminal shows what went wrong; the running commentary is for the log file.
    engine::setStderrLevel(line->verbose ? engine::LogLevel::INFO : engine::LogLevel::WARNING);
    return runGame(*line);
}
