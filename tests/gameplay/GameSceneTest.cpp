#include "GameSceneFixture.h"

#include "gameplay/board/Shooter.h"
#include "gameplay/hud/LayerFunctionBallPanel.h"
#include "gameplay/scene/BoardScreens.h"
#include "gameplay/scene/EffectLayer.h"

#include "Base/ORVNumber.h"

#include "engine/render/Sprite.h"

#include "screens/NextLevelLayer.h"
#include "screens/PauseLayer.h"

namespace {

using Key = engine::EventKeyboard::KeyCode;

// A missing child gives -1000, which no expected order equals, so a picture that was not added
// fails the check instead of crashing the test.
int zOrderOf(const engine::Node* parent, const std::string& name)
{
    const engine::Node* child = parent->getChildByName(name);
    return child ? child->getLocalZOrder() : -1000;
}

// Searches the running scene's direct children, so it gives null while a transition is still the
// running scene, as well as when there is no result.
NextLevelLayer* resultLayer()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    for (const auto& child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<NextLevelLayer*>(child.get())) {
            return layer;
        }
    }
    return nullptr;
}

}  // namespace

TEST_F(GameSceneFixture, BackgroundsAndUnderlaysByLevel)
{
    GameLayer* game = play(81);
    ASSERT_NE(game, nullptr);
    // Level 81 has two pictures: the one shared by levels 81 to 90 lies behind at -2, and its own
    // lies over it at -1.
    EXPECT_EQ(zOrderOf(game, "bg/bglv81-90.jpg"), -2);
    EXPECT_EQ(zOrderOf(game, "bg/bglv81.png"), -1);
    // Every other level's background key was evicted and named in the log.
    EXPECT_TRUE(logged("bg/bglv80.jpg"));
    EXPECT_TRUE(logged("bg/bglv110.png"));
}

TEST_F(GameSceneFixture, LevelEightyHasOnlyItsOwnPicture)
{
    GameLayer* game = play(80);
    EXPECT_EQ(zOrderOf(game, "bg/bglv80.jpg"), -1);
    for (const auto& child : game->getChildren()) {
        // Order -2 is where a shared backdrop would be, so no child may have it here.
        EXPECT_NE(child->getLocalZOrder(), -2) << child->getName();
    }
}

TEST_F(GameSceneFixture, EffectKindAndPanelSideFollowTheLevel)
{
    struct Case {
        int level;
        EffectType effect;
        int panelMode;
    };
    // The levels sit on both sides of each change: fog ends at 5, rain covers 6 to 10 and liquid
    // starts at 11, while the panel mode changes between 75 and 76.
    for (const Case& c : {Case{1, kEffectTypeFog, 2}, Case{5, kEffectTypeFog, 4}, Case{6, kEffectTypeRain, 2},
                          Case{10, kEffectTypeRain, 2}, Case{11, kEffectTypeLiquid, 4}, Case{75, kEffectTypeLiquid, 4},
                          Case{76, kEffectTypeLiquid, 2}, Case{110, kEffectTypeLiquid, 2}}) {
        SCOPED_TRACE(c.level);
        GameLayer* game = play(c.level);
        ASSERT_NE(game->getEffectLayer(), nullptr);
        EXPECT_EQ(game->getEffectLayer()->getEffectType(), c.effect);
        EXPECT_EQ(game->getEffectLayer()->getLocalZOrder(), 303);
        EXPECT_EQ(GameLayer::functionBallPanelMode(c.level), c.panelMode);
        EXPECT_EQ(game->getFunctionBallPanel()->getLayoutMode(), c.panelMode);
        // The scene is dropped before the level manager that its layer works with; the next round
        // then builds both anew.
        director()->purge();
        LevelManager::purgeLevelManager();
    }
}

TEST_F(GameSceneFixture, PauseButtonTopLeftOnlyInLevelsThreeFiveSeven)
{
    for (int level : {1, 2, 3, 4, 5, 6, 7, 8, 42}) {
        SCOPED_TRACE(level);
        GameLayer* game = play(level);
        const engine::Vec2 at = game->getPauseMenu()->getPosition();
        const bool left = level == 3 || level == 5 || level == 7;
        // The position is the button's centre, 15 units in from the edges: x is 40 + 15 = 55 on
        // the left or 1280 - 55 = 1225 on the right, and y is 720 - 30 - 15 = 675.
        EXPECT_FLOAT_EQ(at.x, left ? kPauseButtonWidth / 2 + 15 : 1280 - kPauseButtonWidth / 2 - 15);
        EXPECT_FLOAT_EQ(at.y, 720 - kPauseButtonHeight / 2 - 15);
        director()->purge();
        LevelManager::purgeLevelManager();
    }
}

TEST_F(GameSceneFixture, HudCountersStartAtLevelZeroAndStoredGold)
{
    orvgames::ORVUserDefaultManager::getInstance()->addCurrentGold(37);
    // Gold is added before the scene is built, since the counter takes its first number from the
    // store. The total is read back in case the store did not start at zero.
    const int storedGold = orvgames::ORVUserDefaultManager::getInstance()->getCurrentGold(false);
    GameLayer* game = play(12);
    auto* scoreCounter =
        dynamic_cast<orvgames::ORVNumber*>(game->getHudNode()->getChildByTag(GameLayer::ScoreCounterTag));
    auto* goldCounter =
        dynamic_cast<orvgames::ORVNumber*>(game->getHudNode()->getChildByTag(GameLayer::GoldCounterTag));
    ASSERT_NE(scoreCounter, nullptr);
    ASSERT_NE(goldCounter, nullptr);
    EXPECT_EQ(scoreCounter->getLastNumber(), 0);
    EXPECT_EQ(goldCounter->getLastNumber(), storedGold);
    EXPECT_EQ(goldCounter->getLocalZOrder(), 598);
    EXPECT_NE(game->getChildByTag(GameLayer::GoldIconTag), nullptr);
    EXPECT_EQ(manager()->gameLayer, game);
    EXPECT_NE(manager()->shooter, nullptr);
}

TEST_F(GameSceneFixture, TouchOnThePauseButtonPausesWithoutAiming)
{
    GameLayer* game = play(1);
    host->runFor(1.0f);
    const float rotation = manager()->shooter->getRotation();
    // Emptied so that a touch line found afterwards can only come from this tap.
    host->clearLog();
    host->tap(game->getPauseMenu()->getPosition());
    EXPECT_EQ(manager()->gameState, kGameStatePaused);
    EXPECT_FALSE(logged("TOUCH POINT"));
    // Neither a logged touch nor a turned launcher: the button took the tap before the board could
    // aim with it.
    EXPECT_FLOAT_EQ(manager()->shooter->getRotation(), rotation);
    EXPECT_NE(game->getChildByTag(GameLayer::PauseShadeTag), nullptr);
    EXPECT_EQ(game->getPauseOverlay()->getParent(), game);
}

TEST_F(GameSceneFixture, TouchNearTheLauncherSwapsAndFartherAims)
{
    play(1);
    host->runFor(1.0f);
    Shooter* shooter = manager()->shooter;
    const engine::Vec2 p = shooter->getPosition();
    const float rotation = shooter->getRotation();
    // The taps at 59 and 61 units lie on either side of the 60 unit limit. The nearer one reaches
    // the board, as the log line shows, but leaves the aim alone.
    host->tap(p + engine::Vec2{59.0f, 0.0f});
    EXPECT_TRUE(logged("TOUCH POINT"));
    EXPECT_FLOAT_EQ(shooter->getRotation(), rotation);

    host->tap(p + engine::Vec2{61.0f, 0.0f});
    // Aiming right: −atan2(0, 61) − 90.
    EXPECT_FLOAT_EQ(shooter->getRotation(), -90.0f);
    host->tap(p + engine::Vec2{0.0f, -200.0f});
    // Straight down the angle is -90, so the rotation is 90 - 90 = 0. It is compared with a
    // tolerance because the angle is computed in floating point.
    EXPECT_NEAR(shooter->getRotation(), 0.0f, 1e-3f);
}

TEST_F(GameSceneFixture, BackTwicePausesAndResumesLeavingNoOverlay)
{
    GameLayer* game = play(2);
    host->runFor(0.5f);
    host->pressKey(Key::KEY_BACK);
    EXPECT_EQ(manager()->gameState, kGameStatePaused);
    EXPECT_NE(game->getChildByTag(GameLayer::PauseShadeTag), nullptr);
    host->pressKey(Key::KEY_BACK);
    EXPECT_NE(manager()->gameState, kGameStatePaused);
    EXPECT_EQ(game->getChildByTag(GameLayer::PauseShadeTag), nullptr);
    // Resuming takes the overlay out of the scene but keeps the object, which is what lets the
    // next pause use it again.
    EXPECT_EQ(game->getPauseOverlay()->getParent(), nullptr);
    EXPECT_TRUE(logged("GameLayer::onKeyReleased Keyback called"));

    // The overlay made on the first pause comes back on the next.
    engine::Node* overlay = game->getPauseOverlay();
    host->pressKey(Key::KEY_BACK);
    EXPECT_EQ(game->getPauseOverlay(), overlay);
    EXPECT_EQ(overlay->getParent(), game);
}

TEST_F(GameSceneFixture, WithoutScreensTheBoardPausesAndResumesAndStaysWhenTheLevelEnds)
{
    // SetUp installs the screens again for each test, so removing them here does not affect the
    // others.
    BoardScreens::set(nullptr);
    GameLayer* game = play(2);
    // The backdrops come from the same screens, so this level has none.
    EXPECT_EQ(game->getChildByName(GameLayer::backgroundName(2)), nullptr);
    host->runFor(0.5f);
    host->pressKey(Key::KEY_BACK);
    EXPECT_EQ(manager()->gameState, kGameStatePaused);
    EXPECT_EQ(game->getPauseOverlay(), nullptr);
    host->pressKey(Key::KEY_BACK);
    EXPECT_EQ(manager()->gameState, kGameStatePlaying);

    // The shop button opens nothing, so it does not pause either.
    game->onSettingPressed(nullptr);
    EXPECT_EQ(manager()->gameState, kGameStatePlaying);

    manager()->gameState = kGameStateGameOver;
    // Three seconds is longer than the 2.5 a lost level needs to reach its result, so a scene
    // change would have shown by now.
    host->runFor(3.0f);
    EXPECT_FALSE(inTransition());
    EXPECT_EQ(director()->getRunningScene(), game->getParent());
}

TEST_F(GameSceneFixture, ChainReactionOfThreeClearsGivesFiveGoldAndTwoHundredComboPoints)
{
    GameLayer* game = play(1);
    auto& store = *orvgames::ORVUserDefaultManager::getInstance();
    const int goldBefore = store.getCurrentGold(false);
    host->clearLog();
    // What the level manager does for the second and third clear of one reaction.
    for (int combo : {2, 3}) {
        game->addGold(combo);
        game->displayCombos(combo);
    }
    EXPECT_EQ(game->score, 200);
    EXPECT_EQ(store.getCurrentScore(false), 200);
    EXPECT_EQ(game->gold, goldBefore + 5);
    EXPECT_EQ(store.getCurrentGold(false), goldBefore + 5);

    // Score and gold are stored at once, but the coins are still flying at 0.45 seconds. By 0.65
    // both have landed.
    host->runFor(0.45f);
    EXPECT_EQ(host->countLogLinesContaining("GameLayer::onCoinChanged called"), 0u);
    host->runFor(0.2f);
    // Both coins land; each arrival refreshes the counter from the store.
    EXPECT_EQ(host->countLogLinesContaining("GameLayer::onCoinChanged called"), 2u);
    EXPECT_EQ(host->countLogLinesContaining("getReferenceCount="), 2u);
    // The score counts up one point per 1/60 s tick.
    host->runFor(3.5f);
    auto* goldCounter =
        dynamic_cast<orvgames::ORVNumber*>(game->getHudNode()->getChildByTag(GameLayer::GoldCounterTag));
    auto* scoreCounter =
        dynamic_cast<orvgames::ORVNumber*>(game->getHudNode()->getChildByTag(GameLayer::ScoreCounterTag));
    EXPECT_EQ(goldCounter->getLastNumber(), goldBefore + 5);
    EXPECT_EQ(scoreCounter->getLastNumber(), 200);
}

TEST_F(GameSceneFixture, LosingExplodesAtTheHoleAndShowsTheResultAfterTwoAndAHalfSeconds)
{
    GameLayer* game = play(3);
    host->runFor(0.5f);
    // The hole is the last point of the curve. It is copied now because the level manager does not
    // outlive the scene.
    const engine::Vec2 hole = manager()->curvePoints.back().position;
    manager()->gameState = kGameStateGameOver;
    host->step();
    EXPECT_TRUE(game->getExplosionFlash()->isVisible());
    EXPECT_EQ(game->getExplosionFlash()->getPosition(), hole);
    EXPECT_TRUE(inTransition());
    // The transition must still run after 2.4 seconds and be over after 2.6, which brackets the
    // 2.5.
    host->runFor(2.4f);
    EXPECT_TRUE(inTransition());
    host->runFor(0.2f);
    EXPECT_FALSE(inTransition());
    ASSERT_NE(resultLayer(), nullptr);
    EXPECT_FALSE(resultLayer()->isWin());
    EXPECT_TRUE(logged("GameLayer::onExit called"));
    // Leaving the game scene also removes the level manager, so manager() must not be used after
    // this point.
    EXPECT_EQ(LevelManager::existingLevelManager(), nullptr);
}

TEST_F(GameSceneFixture, WinningShowsTheResultAfterThreeTenthsOfASecond)
{
    play(4);
    host->runFor(0.5f);
    manager()->gameState = kGameStateLevelFinished;
    host->step();
    EXPECT_TRUE(logged("levelFinished invoked!"));
    EXPECT_TRUE(inTransition());
    // The checks at 0.2 and 0.35 seconds bracket the 0.3 second transition, much shorter than
    // after a loss.
    host->runFor(0.2f);
    EXPECT_TRUE(inTransition());
    host->runFor(0.15f);
    EXPECT_FALSE(inTransition());
    ASSERT_NE(resultLayer(), nullptr);
    EXPECT_TRUE(resultLayer()->isWin());
}
