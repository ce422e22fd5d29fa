// Watching a game again and watching the expert, from the result screens, as a player meets
// them: offered when they should be, and nothing of what is shown is kept.

#include <gtest/gtest.h>

#include "Data/ORVIAPHelper.h"
#include "FullPathSteps.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/replays/ReplayDeck.h"
#include "gameplay/scene/GameLayer.h"
#include "screens/Demonstration.h"
#include "screens/LevelSelectLayer.h"
#include "screens/NextLevelLayer.h"
#include "support/TempDirectory.h"

namespace {

using namespace fullpath;

constexpr int kLevelFrames = 60 * 60 * 10;

// What the player keeps that a demonstration must leave alone.
struct Kept {
    int gold;
    int unlocked;
    int best;
    int backwardStock;
    bool operator==(const Kept&) const = default;
};

Kept kept()
{
    return {settings().getCurrentGold(true), settings().getLevelUnlocked(true),
            settings().getIntegerForKey("lvlbs1", 0), orvgames::ORVIAPHelper::getInstance()->getFunctionBallNum(4)};
}

class DemonstrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game = std::make_unique<GameSession>(data.path() + "/", 3);
        ASSERT_TRUE(game->waitFor<LayerWelcome>());
        openThemeOne(*game);
        game->tap(levelCard(1));
        ASSERT_TRUE(game->waitFor<GameLayer>());
    }
    void TearDown() override { game.reset(); }

    // Nobody shoots: the chain reaches the hole.
    NextLevelLayer* loseUntouched()
    {
        EXPECT_TRUE(game->waitFor<NextLevelLayer>(kLevelFrames));
        return scenesearch::find<NextLevelLayer>();
    }
    void replay(NextLevelLayer* result)
    {
        result->menuNextCallback(nullptr);
        ASSERT_TRUE(game->waitFor<GameLayer>());
    }

    TempDirectory data;
    std::unique_ptr<GameSession> game;
};

TEST_F(DemonstrationTest, TheExpertIsOfferedAfterTheThirdLossInARowAndKeepsNothing)
{
    for (int loss = 1; loss <= 2; ++loss) {
        NextLevelLayer* result = loseUntouched();
        ASSERT_NE(result, nullptr);
        EXPECT_NE(result->getWatchButton(), nullptr) << "every recorded game can be watched";
        EXPECT_EQ(result->getWatchExpertButton(), nullptr) << "not after loss " << loss;
        replay(result);
    }
    NextLevelLayer* third = loseUntouched();
    ASSERT_NE(third, nullptr);
    ASSERT_NE(third->getWatchExpertButton(), nullptr) << "offered after the third loss";

    const Kept before = kept();
    game->tap(third->getWatchExpertButton());
    ASSERT_TRUE(game->waitFor<GameLayer>());
    EXPECT_TRUE(demonstration::isExpertPlaying());
    EXPECT_EQ(LevelManager::existingLevelManager()->boardSeed, ReplayDeck::instance().lastGame()->boardSeed)
        << "the same board the player lost";
    ASSERT_TRUE(game->waitFor<LevelSelectLayer>(kLevelFrames)) << "the expert plays to the end, then the levels";
    EXPECT_FALSE(demonstration::isRunning());
    EXPECT_EQ(kept(), before) << "no score, gold, stock or unlock of the demonstration is kept";
}

TEST_F(DemonstrationTest, WatchingAGameShowsItAgainAndKeepsNothing)
{
    NextLevelLayer* result = loseUntouched();
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->getWatchButton(), nullptr);
    const Replay lost = *ReplayDeck::instance().lastGame();
    const Kept before = kept();
    game->tap(result->getWatchButton());
    ASSERT_TRUE(game->waitFor<GameLayer>());
    EXPECT_TRUE(ReplayDeck::instance().isPlaying());
    EXPECT_EQ(LevelManager::existingLevelManager()->boardSeed, lost.boardSeed);
    ASSERT_TRUE(game->waitFor<LevelSelectLayer>(kLevelFrames)) << "the game plays to its end, then the levels";
    EXPECT_EQ(kept(), before);
    EXPECT_EQ(ReplayDeck::instance().lastGame()->frames.size(), lost.frames.size()) << "watching records nothing";
}

TEST_F(DemonstrationTest, EscapeLeavesAWatchedGameAtOnce)
{
    NextLevelLayer* result = loseUntouched();
    ASSERT_NE(result, nullptr);
    game->tap(result->getWatchButton());
    ASSERT_TRUE(game->waitFor<GameLayer>());
    game->host().step(120);
    const Kept before = kept();
    game->host().pressKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    ASSERT_TRUE(game->waitFor<LevelSelectLayer>(60));
    EXPECT_FALSE(demonstration::isRunning());
    EXPECT_EQ(kept(), before);
}

}  // namespace
