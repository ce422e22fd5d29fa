#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "GameApp.h"

#include "engine/base/Size.h"
#include "gameplay/replays/Replay.h"

// Starts one level directly on the game scene, in a window or headless, optionally with the bot
// playing, and reports how it went.
struct LevelRunOptions {
    int level = 1;
    std::optional<long> seed;
    bool autoplay = false;
    // With autoplay: the human-like player instead of the expert bot.
    bool casual = false;
    bool headless = false;
    // Headless only: frames at 60 per second instead of as fast as the machine allows.
    bool realtime = false;
    // 0: until the level ends (headless) or the window closes.
    unsigned long frames = 0;
    bool mute = false;
    bool colourSymbols = false;
    // When set, the last frame is written there as PNG.
    std::string screenshot;
    // Headless: log lines also reach the terminal (as far as its level lets them); otherwise
    // they stay with the run's sinks.
    bool logToTerminal = false;
    // The headless frame or the window, in pixels.
    engine::Size frameSize{1280.0f, 720.0f};
    bool fullscreen = false;
    // Plays this game back instead: its level, board, starting stock and gold and frame size,
    // and its input frame by frame; the options above that choose those are not used.
    std::optional<Replay> replay;
};

// What the player holds: gold and the stock of each function ball, ball types 2 to 11 in order.
struct Holdings {
    static constexpr int kStockKinds = Replay::kStockKinds;
    int gold = 0;
    std::array<int, kStockKinds> stock{};
    bool operator==(const Holdings&) const = default;
};

struct LevelRunResult {
    // "won", "lost" or "playing".
    const char* outcome = "playing";
    int score = 0;
    // The board was cleared (every ball entered and gone): the level is won from there.
    bool cleared = false;
    // What the finishing sweep paid, and what it pays for a clean win from where the tail
    // marker was when the board was cleared.
    int bonus = 0;
    int cleanBonus = 0;
    unsigned long frames = 0;
    double wallSeconds = 0.0;
    bool screenshotFailed = false;
    // What the player held when the level started and when the run ended: what a campaign of
    // levels in one data directory carries from one to the next.
    Holdings startHoldings;
    Holdings endHoldings;
};

// A headless level run's outcome as the program's exit status, which scripts and the level
// designer read; an error is 1 and a bad command line 2, as for every other run.
inline constexpr int kLevelRunWon = 0;
inline constexpr int kLevelRunStillPlaying = 3;
inline constexpr int kLevelRunLost = 4;
int exitStatusOf(const LevelRunResult& result);

// One level run followed frame by frame, for a host whose loop is not the launcher's own (the
// browser's, which calls one frame per display refresh).
class LevelRun {
public:
    explicit LevelRun(LevelRunOptions options);
    ~LevelRun();
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    // What the game is launched with: the level straight after preloading, the run's seed.
    static GameLaunchSettings launchSettings(const LevelRunOptions& options);
    // Once the game has launched: the bot, if one was asked for, starts playing.
    void start();
    // After each frame: false once the level is decided or the run's frames have run.
    bool afterFrame();
    const LevelRunResult& result() const { return _result; }

private:
    struct Bot;
    LevelRunOptions _options;
    std::unique_ptr<Bot> _bot;
    LevelRunResult _result;
    double _startSeconds = 0.0;
};

// Headless: runs until the level is decided or `frames` have run. Null when a window was asked
// for and none could be opened.
std::optional<LevelRunResult> runLevel(const LevelRunOptions& options);

// One line: outcome, score, frames run and wall time; for a cleared board also the sweep's
// bonus and the clean-win bonus it should equal; then the gold and stock held at the start and
// the end.
void printLevelRunResult(const LevelRunResult& result);
