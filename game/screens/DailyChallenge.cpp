#include "screens/DailyChallenge.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>

#include "Base/ORVAudioManager.h"
#include "Data/ORVUserDefaultManager.h"
#include "gameplay/board/LevelManager.h"
#include "screens/GameSceneLink.h"
#include "screens/Navigation.h"
#include "screens/ScreenKit.h"
#include "screens/ThemeGate.h"

namespace daily {
namespace {

constexpr const char* kDaysKey = "daily_days";
constexpr float kFadeSeconds = 0.5f;

// FNV-1a over the date's characters: the same number on every machine and compiler.
std::uint64_t hashOf(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

std::string bestKey(const std::string& date)
{
    return "daily_best_" + date;
}

orvgames::ORVUserDefaultManager& store()
{
    return *orvgames::ORVUserDefaultManager::getInstance();
}

// "1,234,567"
std::string withThousands(int value)
{
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    }
    if (value < 0) {
        digits.insert(0, 1, '-');
    }
    return digits;
}

std::vector<std::string> daysPlayed()
{
    std::vector<std::string> days;
    std::stringstream list(store().getStringForKey(kDaysKey, ""));
    for (std::string day; std::getline(list, day, ',');) {
        if (!day.empty()) {
            days.push_back(day);
        }
    }
    return days;
}

}  // namespace

std::string dateOf(std::time_t now)
{
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
    return text;
}

Board boardFor(const std::string& date)
{
    const std::uint64_t hash = hashOf("glintrail daily " + date);
    Board board;
    board.date = date;
    board.level = 1 + static_cast<int>(hash % kPoolLevels);
    board.seed = static_cast<long>((hash >> 16) & 0x7FFFFFFFu);
    return board;
}

Board today()
{
    return boardFor(dateOf(std::time(nullptr)));
}

int starsFor(bool won, bool warned)
{
    return won ? (warned ? 2 : 3) : 0;
}

std::string shareLine(const std::string& date, int score, int stars)
{
    // Appended piece by piece: GCC 12 takes a chain of temporaries here for a copy onto itself.
    std::string line = "Glintrail daily ";
    line += date;
    line += ": ";
    line += withThousands(score);
    line += " points, ";
    line += std::to_string(stars);
    line += stars == 1 ? " star" : " stars";
    return line;
}

bool keepScore(const std::string& date, int score)
{
    std::vector<std::string> days = daysPlayed();
    if (std::find(days.begin(), days.end(), date) == days.end()) {
        days.push_back(date);
        std::string list;
        for (const std::string& day : days) {
            list += (list.empty() ? "" : ",") + day;
        }
        store().setStringForKey(kDaysKey, list);
    }
    if (store().getIntegerForKey(bestKey(date).c_str(), -1) >= score) {
        return false;
    }
    store().setIntegerForKey(bestKey(date).c_str(), score);
    return true;
}

int bestScore(const std::string& date)
{
    return store().getIntegerForKey(bestKey(date).c_str(), 0);
}

std::vector<std::pair<std::string, int>> bestScores()
{
    std::vector<std::string> days = daysPlayed();
    // Dates as "YYYY-MM-DD" sort as text.
    std::sort(days.rbegin(), days.rend());
    std::vector<std::pair<std::string, int>> scores;
    for (const std::string& day : days) {
        scores.emplace_back(day, bestScore(day));
    }
    return scores;
}

void start()
{
    const Board board = today();
    gamescene::setCurrentLevel(board.level);
    LevelManager::sharedLevelManager()->dailyDate = board.date;
    LevelManager::setNextBoardSeed(board.seed);
    orvgames::ORVAudioManager::getInstance()->stopBGSound();
    // Today's board may stand in a theme whose pictures are still on their way.
    themegate::whenLevelReady(board.level, [] { screenkit::fadeTo(Navigation::to().board(), kFadeSeconds); });
}

}  // namespace daily
