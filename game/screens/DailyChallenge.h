#pragma once

#include <ctime>
#include <string>
#include <utility>
#include <vector>

// One board a day, the same for every player: the level and the board's seed follow from the
// date (UTC) alone, so the desktop and the browser, online or not, meet the same game. The
// levels come from themes 1 to 3, which every player can reach; a daily game unlocks nothing,
// and its best score is kept per day apart from the levels' own.
namespace daily {

inline constexpr int kPoolLevels = 30;
// The days whose best scores the high-score screen lists, newest first.
inline constexpr std::size_t kDaysShown = 5;

struct Board {
    std::string date;  // "YYYY-MM-DD"
    int level = 1;
    long seed = 0;
};

// The UTC date of `now` as "YYYY-MM-DD".
std::string dateOf(std::time_t now);
Board boardFor(const std::string& date);
Board today();

// A result's stars: three for a win the hole's warning never came near, two for a win after it,
// none for a loss.
int starsFor(bool won, bool warned);
// "Glintrail daily 2027-01-03: 12,340 points, 3 stars"
std::string shareLine(const std::string& date, int score, int stars);

// Keeps `score` as the day's best when it beats it; true when it did.
bool keepScore(const std::string& date, int score);
int bestScore(const std::string& date);
// The days played, newest first, with their best scores.
std::vector<std::pair<std::string, int>> bestScores();

// From the menus: today's board, through the usual fade into the level.
void start();

}  // namespace daily
