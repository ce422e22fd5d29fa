#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gameplay/replays/Replay.h"

// The recorded games kept in the data folder's "replays": the last kRecentGames games, and the
// best won game of each level; older ones are dropped. A demonstration is never kept.
class ReplayShelf {
public:
    static constexpr std::size_t kRecentGames = 20;

    // `folder` ends with '/'; it is made when the first game is kept.
    explicit ReplayShelf(std::string folder, std::string gameVersion);

    // False, with one log line, when the file cannot be written; the game goes on.
    bool keep(const Replay& replay);
    // Newest first.
    std::vector<std::string> recentGames() const;
    std::string bestGamePath(int level) const;

private:
    std::optional<int> bestScore(int level) const;

    std::string _folder;
    std::string _gameVersion;
};
