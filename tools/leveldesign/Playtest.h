#pragma once

#include <string>
#include <vector>

#include "gameplay/GameShape.h"

// Plays every level with the expert bot and the casual player over a number of seeds, each
// game in a process of the real program starting with the gold and stock the campaigns hold on
// reaching the level (the median of the campaign table), and writes the difficulty table (CSV)
// and a plot of both win rates by level (PNG).
struct PlaytestOptions {
    int seeds = 20;
    int jobs = 6;
    int firstLevel = 1;
    int lastLevel = shape::kLevelCount;
    std::string program;
    std::string csvPath = "docs/difficulty.csv";
    std::string pngPath = "docs/difficulty.png";
    // The campaign table whose holdings the games start with; without it, a fresh install's.
    std::string campaignCsv = "docs/campaign.csv";
};

struct LevelPlaytest {
    int level = 0;
    int samples = 0;
    double rollInFillPercent = 0.0;
    double secondsToHole = 0.0;
    int expertWins = 0;
    int casualWins = 0;
    int seeds = 0;
    // Median game time of the casual player's wins, seconds; 0 without a win.
    double medianCasualWinSeconds = 0.0;
};

// What the table must show: one line per target missed.
std::vector<std::string> playtestShortfalls(const std::vector<LevelPlaytest>& levels);

// 0 when every target is met, 1 when one is missed (the files are written either way), 2 when
// the games could not be run or the files not written.
int playtest(const PlaytestOptions& options);
