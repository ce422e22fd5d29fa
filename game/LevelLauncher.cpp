#include "LevelLauncher.h"

#include "GameApp.h"
#include "gameplay/GameShape.h"
#include "gameplay/board/BallType.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/players/AutoPlayer.h"
#include "gameplay/players/CasualPlayer.h"
#include "gameplay/replays/ReplayDeck.h"
#include "gameplay/scene/GameLayer.h"
#include "screens/Demonstration.h"

#include "Data/ORVIAPHelper.h"
#include "Data/ORVUserDefaultManager.h"

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/backends/headless/HeadlessScreenshot.h"
#include "engine/backends/sdl/SdlHost.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string_view>
#include <thread>
#include <utility>

namespace {

// No manager counts as "playing", so the headless loop keeps stepping until one exists.
const char* outcomeOf(const LevelManager* manager)
{
    if (!manager) {
        return "playing";
    }
    if (manager->gameState == kGameStateLevelFinished) {
        return "won";
    }
    if (manager->gameState == kGameStateGameOver) {
        return "lost";
    }
    return "playing";
}

// Whichever player the options ask for, playing until it goes out of scope.
struct Player {
    // At most one of the two is set; both stay null without autoplay.
    std::unique_ptr<AutoPlayer> expert;
    std::unique_ptr<CasualPlayer> casual;

    explicit Player(const LevelRunOptions& options)
    {
        if (!options.autoplay) {
            return;
        }
        if (!options.casual) {
            expert = std::make_unique<AutoPlayer>();
            return;
        }
        // The seed plays the same person again; without one, someone new.
        const std::uint32_t seed = options.seed ? static_cast<std::uint32_t>(*options.seed) : std::random_device{}();
        casual = std::make_unique<CasualPlayer>(seed);
    }
};

// What the replayed game started from; the store is the replay's own (the launcher's caller
// gives it a data folder apart from the player's).
void setUpReplay(const Replay& replay)
{
    demonstration::setUpStartOf(replay);
    ReplayDeck::instance().playNext(replay);
}

// The options a replay stands for.
LevelRunOptions replayed(const LevelRunOptions& options)
{
    LevelRunOptions run = options;
    run.level = options.replay->level;
    run.frameSize = options.replay->frameSize;
    run.autoplay = false;
    return run;
}

GameLaunchSettings launchSettings(const LevelRunOptions& options)
{
    GameLaunchSettings settings;
    settings.seed = options.seed;
    settings.startLevel = !shape::isLevel(options.level) ? 1 : options.level;
    settings.colourSymbols = options.colourSymbols;
    return settings;
}

double nowSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Holdings currentHoldings()
{
    Holdings held;
    const orvgames::ORVIAPHelper* stock = orvgames::ORVIAPHelper::getInstance();
    for (int kind = 0; kind < Holdings::kStockKinds; ++kind) {
        held.stock[static_cast<std::size_t>(kind)] = stock->getFunctionBallNum(kBallTypePause + kind);
    }
    held.gold = orvgames::ORVUserDefaultManager::getInstance()->getCurrentGold(false);
    return held;
}

// What the frame just run left: the score, a cleared board and its bonus, the outcome.
void recordFrame(LevelRunResult& result)
{
    const LevelManager* manager = LevelManager::existingLevelManager();
    if (manager && manager->gameLayer) {
        result.score = manager->gameLayer->score;
    }
    if (manager && manager->finishing) {
        result.cleared = true;
        result.bonus = manager->finishBonus;
        result.cleanBonus = manager->cleanWinBonus();
    }
    result.outcome = outcomeOf(manager);
}

LevelRunResult runHeadless(const LevelRunOptions& options)
{
    using Clock = std::chrono::steady_clock;
    // A played-back game that has not ended with its last frame has gone another way: it stops
    // a little later rather than playing on without input.
    constexpr unsigned long kReplayGraceFrames = 600;
    engine::HeadlessHost::Options hostOptions;
    hostOptions.logToStderr = options.logToTerminal;
    hostOptions.frameSize = options.frameSize;
    engine::HeadlessHost host(hostOptions);
    GameApp app(launchSettings(options));
    LevelRunResult result;
    const Clock::time_point start = Clock::now();
    if (options.replay) {
        setUpReplay(*options.replay);
    }
    if (!host.launch(app)) {
        result.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        return result;
    }
    result.startHoldings = currentHoldings();
    std::optional<Player> player(std::in_place, options);
    const auto frameTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    Clock::time_point next = Clock::now();
    const unsigned long lastFrame = options.replay ? options.replay->frames.size() + kReplayGraceFrames : 0;
    while ((options.frames == 0 || result.frames < options.frames) && (lastFrame == 0 || result.frames < lastFrame)) {
        host.step();
        ++result.frames;
        recordFrame(result);
        if (result.outcome[0] != 'p') {
            break;
        }
        if (options.realtime) {
            next += frameTime;
            std::this_thread::sleep_until(next);
        }
    }
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.endHoldings = currentHoldings();
    if (!options.screenshot.empty()) {
        result.screenshotFailed = !engine::stepAndSaveScreenshot(host, options.screenshot);
    }
    player.reset();
    ReplayDeck::instance().stopPlaying();
    return result;
}

}  // namespace

struct LevelRun::Bot {
    Player player;
    explicit Bot(const LevelRunOptions& options) : player(options) {}
};

LevelRun::LevelRun(LevelRunOptions options) : _options(std::move(options)), _startSeconds(nowSeconds()) {}

LevelRun::~LevelRun() = default;

GameLaunchSettings LevelRun::launchSettings(const LevelRunOptions& options)
{
    return ::launchSettings(options);
}

void LevelRun::start()
{
    _result.startHoldings = currentHoldings();
    _bot = std::make_unique<Bot>(_options);
}

bool LevelRun::afterFrame()
{
    ++_result.frames;
    _result.wallSeconds = nowSeconds() - _startSeconds;
    recordFrame(_result);
    _result.endHoldings = currentHoldings();
    return _result.outcome[0] == 'p' && (_options.frames == 0 || _result.frames < _options.frames);
}

std::optional<LevelRunResult> runLevel(const LevelRunOptions& requested)
{
    const LevelRunOptions options = requested.replay ? replayed(requested) : requested;
    if (options.headless) {
        return runHeadless(options);
    }
    engine::SdlHost::Options hostOptions;
    hostOptions.mute = options.mute;
    hostOptions.windowSize = options.frameSize;
    hostOptions.fullscreen = options.fullscreen;
    hostOptions.maxFrames = options.frames;
    hostOptions.screenshotPath = options.screenshot;
    std::unique_ptr<engine::SdlHost> host = engine::SdlHost::create(hostOptions);
    if (!host) {
        return std::nullopt;
    }
    GameApp app(launchSettings(options));
    const Player player(options);
    LevelRunResult result;
    if (options.replay) {
        setUpReplay(*options.replay);
    }
    result.outcome = host->run(app) ? "playing" : "lost";
    ReplayDeck::instance().stopPlaying();
    return result;
}

int exitStatusOf(const LevelRunResult& result)
{
    const std::string_view outcome = result.outcome;
    if (outcome == "won") {
        return kLevelRunWon;
    }
    return outcome == "lost" ? kLevelRunLost : kLevelRunStillPlaying;
}

void printLevelRunResult(const LevelRunResult& result)
{
    std::printf("%s score=%d frames=%lu wall=%.3fs", result.outcome, result.score, result.frames, result.wallSeconds);
    if (result.cleared) {
        std::printf(" cleared bonus=%d clean=%d", result.bonus, result.cleanBonus);
    }
    const auto holdings = [](const char* name, const Holdings& held) {
        std::printf(" %sgold=%d %sstock=", name, held.gold, name);
        for (std::size_t kind = 0; kind < held.stock.size(); ++kind) {
            std::printf(kind == 0 ? "%d" : ",%d", held.stock[kind]);
        }
    };
    holdings("start_", result.startHoldings);
    holdings("", result.endHoldings);
    std::printf("\n");
    std::fflush(stdout);
}
