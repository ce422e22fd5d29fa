#include <gtest/gtest.h>

#include "support/StoreFixture.h"

#include "LevelLauncher.h"

#include <string>

namespace {

// The whole gameplay core at once: the game scene, the chain, the launcher, insertion, matching
// and the bot's touches, as `glintrail --headless --level 1 --seed 1 --autoplay` runs them.
class BotWinsLevelTest : public StoreFixture {};

TEST_F(BotWinsLevelTest, WinsLevelOneWithSeedOne)
{
    LevelRunOptions options;
    options.level = 1;
    options.seed = 1;
    options.autoplay = true;
    options.headless = true;
    options.frames = 200000;
    const LevelRunResult result = runLevel(options).value();
    EXPECT_STREQ(result.outcome, "won");
    EXPECT_GT(result.score, 0);
    EXPECT_LT(result.frames, options.frames);
}

}  // namespace
