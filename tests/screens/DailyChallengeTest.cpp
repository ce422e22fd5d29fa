// The daily board follows from the date alone, the same on every machine, and its results are
// kept apart from the levels'.

#include <gtest/gtest.h>

#include "screens/DailyChallenge.h"
#include "support/StoreFixture.h"

namespace {

TEST(DailyChallengeTest, TheBoardOfADayIsFixedByItsDate)
{
    struct Day {
        const char* date;
        int level;
        long seed;
    };
    // Held fixed: a change here changes every player's board for the day, the browser's too.
    const Day days[] = {
        {"2027-01-03", 20, 216262347},  {"2027-01-04", 21, 233039563}, {"2026-12-31", 4, 1123134630},
        {"2028-02-29", 18, 1450225979}, {"1970-01-01", 24, 406780410},
    };
    for (const Day& day : days) {
        const daily::Board board = daily::boardFor(day.date);
        EXPECT_EQ(board.date, day.date);
        EXPECT_EQ(board.level, day.level) << day.date;
        EXPECT_EQ(board.seed, day.seed) << day.date;
    }
    for (int day = 1; day <= 28; ++day) {
        const daily::Board board = daily::boardFor("2027-02-" + std::string(day < 10 ? "0" : "") + std::to_string(day));
        EXPECT_GE(board.level, 1);
        EXPECT_LE(board.level, daily::kPoolLevels);
    }
}

TEST(DailyChallengeTest, TheDayIsTheUtcDate)
{
    EXPECT_EQ(daily::dateOf(0), "1970-01-01");
    EXPECT_EQ(daily::dateOf(1799020799), "2027-01-03") << "the last second of the day";
    EXPECT_EQ(daily::dateOf(1799020800), "2027-01-04");
    EXPECT_EQ(daily::dateOf(1835395200), "2028-02-29");
}

TEST(DailyChallengeTest, TheLineToShare)
{
    EXPECT_EQ(daily::shareLine("2027-01-03", 12340, 3), "Glintrail daily 2027-01-03: 12,340 points, 3 stars");
    EXPECT_EQ(daily::shareLine("2027-01-03", 1234567, 1), "Glintrail daily 2027-01-03: 1,234,567 points, 1 star");
    EXPECT_EQ(daily::shareLine("2027-01-03", 980, 0), "Glintrail daily 2027-01-03: 980 points, 0 stars");
    EXPECT_EQ(daily::starsFor(true, false), 3);
    EXPECT_EQ(daily::starsFor(true, true), 2);
    EXPECT_EQ(daily::starsFor(false, false), 0);
}

class DailyScoresTest : public StoreFixture {};

TEST_F(DailyScoresTest, EachDayKeepsItsBestAcrossARestart)
{
    EXPECT_TRUE(daily::keepScore("2027-01-02", 5000));
    EXPECT_TRUE(daily::keepScore("2027-01-03", 4000));
    EXPECT_FALSE(daily::keepScore("2027-01-03", 3000));
    EXPECT_TRUE(daily::keepScore("2027-01-03", 7000));
    restart();
    EXPECT_EQ(daily::bestScore("2027-01-03"), 7000);
    const std::vector<std::pair<std::string, int>> expected = {{"2027-01-03", 7000}, {"2027-01-02", 5000}};
    EXPECT_EQ(daily::bestScores(), expected);
    EXPECT_EQ(settings().getLevelUnlocked(true), 1) << "a daily game unlocks nothing";
}

}  // namespace
