#pragma once

#include "LevelLauncher.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// Games of the real program, each in a process of its own with a data directory the caller
// chooses, run a number at a time: the playtest's single games and the campaigns' runs of levels.

struct GameRequest {
    int level = 1;
    std::uint32_t seed = 0;
    bool casual = true;
    // The game's store, replays and logs; left as the game leaves it.
    std::filesystem::path dataDir;
    // The caller's own, handed back with the result.
    std::size_t tag = 0;
};

// What the program's result line and exit status say.
struct GameResult {
    bool won = false;
    // The program failed or printed no result line with the holdings.
    bool failed = false;
    unsigned long frames = 0;
    int score = 0;
    Holdings start;
    Holdings end;
};

// A game ten minutes long counts as not won.
inline constexpr unsigned long kGameFrameCap = 36000;
inline constexpr double kFramesPerSecond = 60.0;

// The fields of a headless run's result line; false when one of the holdings is missing or bad.
bool parseResultLine(const std::string& line, GameResult& result);

// Writes the holdings into the store of a fresh data directory with the game's own code, as a
// player who arrived there with them would have it.
bool prepareDataDir(const std::filesystem::path& dir, const Holdings& held, std::string& error);

using NextGame = std::function<std::optional<GameRequest>()>;
using GameDone = std::function<void(const GameRequest&, const GameResult&)>;

// Runs `program`'s games, at most `jobs` at once: takes games from `next` while a slot is free
// (nothing: none ready now) and hands each to `done` as it ends, which may make more ready.
// Returns when `next` has none and nothing runs; false, starting no more, when a game could
// not be started or failed (what it printed goes to stderr).
bool runGames(const std::string& program, int jobs, const NextGame& next, const GameDone& done);
