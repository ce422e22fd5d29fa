#include <gtest/gtest.h>

#include "Campaign.h"

#include "support/TempDirectory.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Fontconfig, under Cairo's text in the plots, keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

namespace {

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::vector<std::string>> rows(const std::string& csv)
{
    std::vector<std::vector<std::string>> table;
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        std::string cell;
        while (std::getline(row, cell, ',')) {
            cells.push_back(cell);
        }
        table.push_back(cells);
    }
    return table;
}

class CampaignTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::ofstream(temp / "README.md")
            << "# Game\n<!-- campaign: written by leveldesign --campaign -->\nstale section\n"
               "<!-- end of campaign -->\nafter\n";
    }
    CampaignOptions options(const std::string& name, const std::string& program)
    {
        CampaignOptions o;
        o.campaigns = 1;
        o.firstSeed = 7;
        o.jobs = 2;
        o.firstLevel = 1;
        o.lastLevel = 2;
        o.program = program;
        o.csvPath = temp / (name + ".csv");
        o.pngPath = temp / (name + ".png");
        o.readmePath = temp / "README.md";
        o.command = "leveldesign --campaign";
        return o;
    }
    TempDirectory temp;
};

TEST_F(CampaignTest, RefusesBadCommandLines)
{
    const std::vector<std::vector<std::string>> bad = {
        {"--seeds"},         {"--seeds", "0"},    {"--seeds", "x"},      {"--jobs", "65"},
        {"--levels", "0-3"}, {"--levels", "5-2"}, {"--levels", "1-111"}, {"--first-seed", "-1"},
        {"--csv", ""},       {"--fast", "1"},     {"--program"},
    };
    for (const std::vector<std::string>& args : bad) {
        CampaignOptions o;
        std::string error;
        EXPECT_FALSE(parseCampaignOptions(args, o, error)) << args.front();
        EXPECT_NE(error.find(args.front()), std::string::npos) << error;
    }
    CampaignOptions o;
    std::string error;
    ASSERT_TRUE(
        parseCampaignOptions({"--seeds", "3", "--first-seed", "40", "--levels", "12-14", "--jobs", "5"}, o, error))
        << error;
    EXPECT_EQ(o.campaigns, 3);
    EXPECT_EQ(o.firstSeed, 40);
    EXPECT_EQ(o.firstLevel, 12);
    EXPECT_EQ(o.lastLevel, 14);
    EXPECT_EQ(o.jobs, 5);
}

// Two levels of the real game, twice from a fresh install: the same tries, minutes, gold and
// stock; each level starts with what the one before left.
TEST_F(CampaignTest, TheSameSeedPlaysTheSameCampaign)
{
    ASSERT_LE(runCampaigns(options("first", GLINTRAIL_PROGRAM)), 1);
    ASSERT_LE(runCampaigns(options("second", GLINTRAIL_PROGRAM)), 1);
    const std::string first = readAll(temp / "first.csv");
    EXPECT_EQ(first, readAll(temp / "second.csv"));
    const auto table = rows(first);
    ASSERT_EQ(table.size(), 2u) << first;
    EXPECT_EQ(table[0][1], "1");
    EXPECT_EQ(table[0][5], "0") << "a fresh install has no gold";
    EXPECT_EQ(table[0][9], "3/3/3/3/3/3/3/3/0/0");
    EXPECT_EQ(table[1][5], table[0][6]);
    EXPECT_EQ(table[1][9], table[0][10]);
    const std::string readme = readAll(temp / "README.md");
    EXPECT_EQ(readme.find("stale section"), std::string::npos) << readme;
    EXPECT_NE(readme.find("| median tries per level |"), std::string::npos) << readme;
    EXPECT_NE(readme.find("after\n"), std::string::npos) << readme;
}

// A game that always loses: each level gets its tries, each with a seed of its own, is counted
// as stuck, and the campaign goes on to the next and names the target missed.
TEST_F(CampaignTest, ALevelLostTwentyTimesIsStuckAndTheCampaignGoesOn)
{
    const std::string seeds = temp / "seeds";
    ::setenv("GLINTRAIL_FIXTURE_SEEDS", seeds.c_str(), 1);
    const int status = runCampaigns(options("stuck", FIXTURES "/campaign/always-loses.sh"));
    ::unsetenv("GLINTRAIL_FIXTURE_SEEDS");
    EXPECT_EQ(status, 1);
    const auto table = rows(readAll(temp / "stuck.csv"));
    ASSERT_EQ(table.size(), 2u);
    for (const auto& row : table) {
        EXPECT_EQ(row[2], std::to_string(kMaxTries));
        EXPECT_EQ(row[3], "1");
        EXPECT_EQ(row[4], "3.33") << "20 games of 600 frames";
    }
    std::ifstream in(seeds);
    std::set<std::string> distinct;
    int games = 0;
    for (std::string seed; std::getline(in, seed); ++games) {
        distinct.insert(seed);
    }
    EXPECT_EQ(games, 2 * kMaxTries);
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(games));
    EXPECT_NE(readAll(temp / "README.md").find("2 levels stuck after 20 tries"), std::string::npos);
}

}  // namespace
