// The daily board from the main menu's button to its result, as a player meets it.

#include <gtest/gtest.h>

#include "FullPathSteps.h"
#include "engine/render/Label.h"
#include "engine/ui/MenuItem.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/players/AutoPlayer.h"
#include "gameplay/scene/GameLayer.h"
#include "screens/DailyChallenge.h"
#include "screens/NextLevelLayer.h"
#include "support/TempDirectory.h"

namespace {

using namespace fullpath;

TEST(DailyChallengeGame, TheMenuButtonPlaysTodaysBoardAndKeepsItsResultApart)
{
    TempDirectory data;
    GameSession game(data.path() + "/");
    ASSERT_TRUE(game.waitFor<LayerWelcome>());
    auto* menu = scenesearch::find<LayerWelcome>();
    game.host().tap(menu->getVisibleCenter() + LayerWelcome::kDailyOffset);
    ASSERT_TRUE(game.waitFor<GameLayer>());
    const daily::Board today = daily::today();
    const LevelManager* level = LevelManager::existingLevelManager();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->currentLevel, today.level);
    EXPECT_EQ(level->boardSeed, today.seed);
    EXPECT_EQ(level->dailyDate, today.date);
    {
        AutoPlayer bot;
        ASSERT_TRUE(game.waitFor<NextLevelLayer>(60 * 60 * 10)) << "the bot plays the daily board to its end";
    }
    auto* result = scenesearch::find<NextLevelLayer>();
    EXPECT_EQ(result->getDailyDate(), today.date);
    EXPECT_EQ(result->getShareLine().rfind("Glintrail daily " + today.date + ": ", 0), 0u) << result->getShareLine();
    EXPECT_GT(daily::bestScore(today.date), 0);
    ASSERT_NE(result->getBestLabel(), nullptr) << "the day's best beside the score";
    EXPECT_NE(result->getBestLabel()->getString().find(std::to_string(daily::bestScore(today.date))),
              std::string::npos);
    EXPECT_EQ(settings().getLevelUnlocked(true), 1) << "the daily board unlocks no level";
}

}  // namespace
