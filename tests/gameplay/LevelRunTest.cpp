#include <gtest/gtest.h>

#include "support/StoreFixture.h"

#include "LevelLauncher.h"
#include "gameplay/board/LevelManager.h"

#include <string>

namespace {

class LevelRunTest : public StoreFixture {
protected:
    // A frame count of 0 sets no limit: run(1, 0) goes on until the level is won, while run(1,
    // 120) stops after 120 frames with the level undecided.
    static LevelRunResult run(int level, unsigned long frames, bool casual = false)
    {
        LevelRunOptions options;
        options.level = level;
        options.seed = 1;
        options.autoplay = true;
        options.casual = casual;
        options.headless = true;
        options.frames = frames;
        return runLevel(options).value();
    }
};

TEST_F(LevelRunTest, StopsAfterTheFramesAskedForStillPlaying)
{
    const LevelRunResult result = run(1, 120);
    EXPECT_STREQ(result.outcome, "playing");
    EXPECT_EQ(result.frames, 120u);
    EXPECT_GE(result.wallSeconds, 0.0);
}

TEST_F(LevelRunTest, TheSameSeedPlaysTheSameGameWhateverRanBefore)
{
    const LevelRunResult first = run(2, 1500);
    // A second installation: the first run counted a launch in its store. Before it, a level
    // left in the middle of its roll-in.
    auto freshInstallation = [this](const char* store) {
        dropSingletons();
        engine::UserDefault::setStorePath(temp / store);
    };
    freshInstallation("Cut.db");
    run(1, 150);
    freshInstallation("Second.db");
    const LevelRunResult second = run(2, 1500);
    EXPECT_STREQ(first.outcome, second.outcome);
    EXPECT_EQ(first.score, second.score);
    EXPECT_EQ(first.frames, second.frames);
}

TEST_F(LevelRunTest, AWonLevelReportsTheBonusOfACleanWin)
{
    const LevelRunResult result = run(1, 0);
    ASSERT_STREQ(result.outcome, "won");
    EXPECT_TRUE(result.cleared);
    // Without this, two bonuses of 0 would pass the comparison below.
    EXPECT_GT(result.cleanBonus, 0);
    EXPECT_EQ(result.bonus, result.cleanBonus);
}

TEST_F(LevelRunTest, TheCasualPlayerPlaysTheSameGameWithTheSameSeed)
{
    const LevelRunResult first = run(2, 1500, true);
    dropSingletons();
    engine::UserDefault::setStorePath(temp / "Casual.db");
    const LevelRunResult second = run(2, 1500, true);
    EXPECT_STREQ(first.outcome, second.outcome);
    // Two runs that scored nothing would be equal as well, so the score has to be above 0.
    EXPECT_GT(first.score, 0);
    EXPECT_EQ(first.score, second.score);
    EXPECT_EQ(first.frames, second.frames);
}

}  // namespace
