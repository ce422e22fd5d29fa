#pragma once

#include "LevelLauncher.h"

#include "gameplay/GameShape.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Campaigns as a person plays them: each from a fresh install (a data directory of its own),
// the levels in order with the casual player, a lost level tried again until it is won or has
// had kMaxTries, everything the game keeps carried from one game to the next.
struct CampaignOptions {
    int campaigns = 20;
    int firstSeed = 1;
    int jobs = 6;
    int firstLevel = 1;
    int lastLevel = shape::kLevelCount;
    std::string program;
    std::string csvPath = "docs/campaign.csv";
    std::string pngPath = "docs/campaign.png";
    // The section between its campaign markers is replaced, when the file has them.
    std::string readmePath = "README.md";
    // How the tool was run, for the README.
    std::string command;
};

inline constexpr int kMaxTries = 20;

// One level of one campaign.
struct LevelStay {
    int campaign = 0;
    int level = 0;
    // Games played on it: the last one won, unless it is stuck.
    int tries = 0;
    bool stuck = false;
    double minutes = 0.0;
    // On reaching the level and on leaving it.
    Holdings before;
    Holdings after;
};

// The options after --campaign; false with the reason when one is unknown, incomplete or bad.
bool parseCampaignOptions(const std::vector<std::string>& args, CampaignOptions& options, std::string& error);

// The seed of a campaign's try at a level: a different game on every try, the same every time
// the campaign is played.
std::uint32_t trySeed(int campaign, int level, int attempt);

// The rescue kinds (those the players reach for when the chain nears the hole) in stock.
int rescueStock(const Holdings& held);

// One line per target missed.
std::vector<std::string> campaignShortfalls(const std::vector<LevelStay>& stays);

// What the campaigns hold on reaching each level, kind by kind and gold the median over the
// campaigns, from the table a campaign run wrote; false when the file cannot be read.
bool medianHoldingsOnArrival(const std::string& csvPath, std::map<int, Holdings>& byLevel, std::string& error);

// 0 when every target is met, 1 when one is missed (the files are written either way), 2 when a
// game could not be played or a file not written.
int runCampaigns(const CampaignOptions& options);
