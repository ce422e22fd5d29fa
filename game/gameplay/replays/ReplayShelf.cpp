#include "gameplay/replays/ReplayShelf.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kRecentPrefix = "recent-";
constexpr const char* kSuffix = ".replay";

// The sequence number of a recent game's file, or -1 for any other file.
long sequenceOf(const fs::path& path)
{
    const std::string name = path.filename().string();
    const std::string prefix = kRecentPrefix;
    if (name.rfind(prefix, 0) != 0 || path.extension() != kSuffix) {
        return -1;
    }
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - std::string(kSuffix).size());
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return -1;
    }
    return std::stol(digits);
}

}  // namespace

ReplayShelf::ReplayShelf(std::string folder, std::string gameVersion)
    : _folder(std::move(folder)), _gameVersion(std::move(gameVersion))
{}

std::vector<std::string> ReplayShelf::recentGames() const
{
    std::vector<std::pair<long, std::string>> found;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(_folder, error)) {
        if (const long sequence = sequenceOf(entry.path()); sequence >= 0) {
            found.emplace_back(sequence, entry.path().string());
        }
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> paths;
    for (const auto& [sequence, path] : found) {
        paths.push_back(path);
    }
    return paths;
}

std::string ReplayShelf::bestGamePath(int level) const
{
    char name[32];
    std::snprintf(name, sizeof name, "best-level-%03d%s", level, kSuffix);
    return _folder + name;
}

std::optional<int> ReplayShelf::bestScore(int level) const
{
    std::string error;
    const std::optional<Replay> best = replayfile::read(bestGamePath(level), _gameVersion, &error);
    return best ? std::optional<int>(best->score) : std::nullopt;
}

bool ReplayShelf::keep(const Replay& replay)
{
    if (replay.demonstration) {
        return true;
    }
    std::error_code error;
    fs::create_directories(_folder, error);
    const std::vector<std::string> recent = recentGames();
    const long next = recent.empty() ? 1 : sequenceOf(recent.front()) + 1;
    char name[40];
    std::snprintf(name, sizeof name, "%s%06ld%s", kRecentPrefix, next, kSuffix);
    std::string why;
    if (!replayfile::write(_folder + name, replay, &why)) {
        engine::logWarning("replays: the game was not kept: %s", why.c_str());
        return false;
    }
    for (std::size_t i = kRecentGames - 1; i < recent.size(); ++i) {
        fs::remove(recent[i], error);
    }
    // A best game of another version cannot be watched: a won game of this one replaces it.
    if (replay.outcome == "won" && bestScore(replay.level).value_or(-1) < replay.score &&
        !replayfile::write(bestGamePath(replay.level), replay, &why)) {
        engine::logWarning("replays: the level's best game was not kept: %s", why.c_str());
        return false;
    }
    return true;
}
