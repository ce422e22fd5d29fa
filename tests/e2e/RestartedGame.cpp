// The second process of the whole-game test: launched by it on the data directory its first run
// left, and never on its own, so it is a program of its own rather than a test ctest lists.

#include <gtest/gtest.h>

#include <cstdlib>

#include "FullPathSteps.h"

using namespace fullpath;

TEST(RestartedGame, FindsWhatTheFirstLaunchKept)
{
    const char* data = std::getenv(kDataDirVariable);
    const char* gold = std::getenv(kGoldVariable);
    ASSERT_TRUE(data && gold) << "launched by FullPath.FromLaunchToTheSecondLevelAndBackAfterARestart";
    GameSession game(data);
    ASSERT_TRUE(game.waitFor<LayerWelcome>());
    EXPECT_EQ(settings().getLevelUnlocked(true), 2);
    EXPECT_EQ(settings().getCurrentGold(true), std::atoi(gold));
    openThemeOne(game);
    EXPECT_FALSE(isLocked(2));
    EXPECT_TRUE(isLocked(3));
}
