#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/GameController.h"

// One game as it can be played again: what fixed its board at the start, and each frame's step
// and input from the level's first frame to its end. The rules are deterministic given these,
// so a replay of the same version of the game comes to the same end, score and frame.
struct Replay {
    // The function balls' stock at the start, ball types 2 to 11 in order.
    static constexpr int kStockKinds = 10;

    struct Frame {
        float dt = 0.0f;
        std::vector<engine::EventDispatcher::QueuedInput> input;
        // Only on the frames where it changed.
        std::optional<engine::GameController::State> controller;
    };

    std::string gameVersion;
    int level = 1;
    long boardSeed = 0;
    engine::Size frameSize{1280.0f, 720.0f};
    std::array<int, kStockKinds> stock{};
    int gold = 0;
    // How the game ended: "won" or "lost", and the score then.
    std::string outcome;
    int score = 0;
    // A demonstration, "show me how": never kept as the player's.
    bool demonstration = false;
    std::vector<Frame> frames;
};

namespace replayfile {

// The file's bytes: a short plain header (format, game version) and the rest compressed, with
// a checksum that finds a damaged or cut file.
std::string encode(const Replay& replay);
// Null with the reason in `error` for a file of another version or format, or a damaged one.
std::optional<Replay> decode(const std::string& bytes, const std::string& thisVersion, std::string* error);

bool write(const std::string& path, const Replay& replay, std::string* error);
std::optional<Replay> read(const std::string& path, const std::string& thisVersion, std::string* error);

}  // namespace replayfile
