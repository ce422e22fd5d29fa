#include <gtest/gtest.h>

#include <vector>

#include "Data/ORVIAPHelper.h"
#include "ScreenFixture.h"
#include "engine/ui/Menu.h"
#include "gameplay/board/Ball.h"
#include "gameplay/board/DLinkList.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/board/Shooter.h"
#include "gameplay/hud/LayerFunctionBallPanel.h"
#include "gameplay/players/LauncherTurn.h"
#include "gameplay/scene/GameLayer.h"

namespace {

// The board played from the desktop: the pointer aims, a click fires where it points, and the
// keys turn, fire, swap and load the panel's balls.
class BoardInputTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        LevelManager::sharedLevelManager()->currentLevel = 1;
    }

    // Level 1 with its chain rolling and the launcher ready.
    Shooter& play()
    {
        show(GameLayer::scene());
        LevelManager& level = *LevelManager::sharedLevelManager();
        EXPECT_TRUE(host().runUntil([&] { return level.shooter && level.shooter->canShoot; }, 600));
        EXPECT_EQ(level.gameState, kGameStatePlaying);
        return *level.shooter;
    }

    static int flying() { return LevelManager::sharedLevelManager()->flyingBalls->GetLength(); }
    // The flight direction of the ball fired last.
    static float lastFlightAngle()
    {
        const LevelManager& level = *LevelManager::sharedLevelManager();
        return level.flyingBalls->GetLength() > 0 ? level.flyingBalls->first()->ball->flightAngle : 0.0f;
    }
    void waitForCoolDown() { host().runFor(0.2f); }
};

TEST_F(BoardInputTest, TheLauncherFollowsThePointerAndAClickFiresTheShotATouchFires)
{
    Shooter& shooter = play();
    const engine::Vec2 p = shooter.getPosition();
    struct Case {
        engine::Vec2 offset;
        bool turns;  // outside the square around the launcher
    };
    const Case cases[] = {
        {{300, 0}, true},  {{0, 250}, true},    {{-200, -150}, true},
        {{60, 60}, false}, {{-60.5f, 0}, true}, {{-30, 20}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pointer at offset (" << c.offset.x << ", " << c.offset.y << ")");
        const float before = shooter.getRotation();
        host().pointerMove(p + c.offset);
        host().step();
        const float aimed = Shooter::rotationTowards(c.offset.x, c.offset.y);
        EXPECT_FLOAT_EQ(shooter.getRotation(), c.turns ? aimed : before);
        EXPECT_EQ(flying(), 0) << "moving the pointer fires nothing";
    }

    // A click after the pointer came to rest fires exactly where a touch there would.
    const engine::Vec2 target = p + engine::Vec2{-250, 180};
    host().pointerMove(target);
    host().step();
    host().tap(target);
    ASSERT_EQ(flying(), 1);
    EXPECT_FLOAT_EQ(lastFlightAngle(), -Shooter::rotationTowards(-250, 180) - 90.0f);
    waitForCoolDown();

    // Inside the square a click swaps, as a touch does.
    Ball* next = shooter.nextBall;
    host().tap(p + engine::Vec2{10, -10});
    EXPECT_EQ(shooter.currentBall, next);
}

TEST_F(BoardInputTest, ThePointerDoesNotAimOverAButtonNorWhilePaused)
{
    Shooter& shooter = play();
    auto* board = find<GameLayer>();
    const float before = shooter.getRotation();
    host().pointerMove(centreOf(board->getPauseMenu()->getChildren().front().get()));
    host().step();
    EXPECT_FLOAT_EQ(shooter.getRotation(), before) << "the pause button has the pointer";

    host().pressKey(Key::KEY_P);
    ASSERT_EQ(LevelManager::sharedLevelManager()->gameState, kGameStatePaused);
    host().pointerMove(shooter.getPosition() + engine::Vec2{300, 10});
    host().step();
    EXPECT_FLOAT_EQ(shooter.getRotation(), before);
}

TEST_F(BoardInputTest, KeysTurnByAStepOrByHoldingFireAndSwap)
{
    Shooter& shooter = play();
    // What holding a direction for `frames` frames turns, by the model the controller shares.
    const auto held = [](int direction, int frames) {
        LauncherTurn model;
        float turned = 0.0f;
        for (int i = 0; i < frames; ++i) {
            turned += model.advance(direction);
        }
        return turned;
    };
    struct Case {
        Key key;
        int direction;  // -1 turns the aim counter-clockwise
    };
    for (const Case& c :
         {Case{Key::KEY_LEFT_ARROW, -1}, Case{Key::KEY_RIGHT_ARROW, 1}, Case{Key::KEY_A, -1}, Case{Key::KEY_D, 1}}) {
        SCOPED_TRACE(testing::Message() << "key " << static_cast<int>(c.key));
        float before = shooter.getRotation();
        host().pressKey(c.key);
        EXPECT_NEAR(shooter.getRotation() - before, static_cast<float>(c.direction) * LauncherTurn::kStepDegrees, 1e-3)
            << "a tap";

        before = shooter.getRotation();
        host().keyDown(c.key);
        host().step(90);
        host().keyUp(c.key);
        host().step(5);
        EXPECT_NEAR(shooter.getRotation() - before, held(c.direction, 90), 1e-2) << "held for 1.5 s";
        EXPECT_GT(held(1, 90) - held(1, 60), held(1, 30) - held(1, 0)) << "faster after a moment";
    }

    for (Key fire : {Key::KEY_SPACE, Key::KEY_UP_ARROW, Key::KEY_W}) {
        SCOPED_TRACE(testing::Message() << "fire key " << static_cast<int>(fire));
        const int before = flying();
        const float aim = shooter.aimDirection();
        host().pressKey(fire);
        ASSERT_EQ(flying(), before + 1);
        EXPECT_FLOAT_EQ(lastFlightAngle(), aim) << "along the barrel";
        waitForCoolDown();
    }
    for (Key swap : {Key::KEY_DOWN_ARROW, Key::KEY_S, Key::KEY_X}) {
        SCOPED_TRACE(testing::Message() << "swap key " << static_cast<int>(swap));
        Ball* next = shooter.nextBall;
        const int before = flying();
        host().pressKey(swap);
        EXPECT_EQ(shooter.currentBall, next);
        EXPECT_EQ(flying(), before);
    }

    // Paused, the board's keys do nothing; P resumes.
    host().pressKey(Key::KEY_P);
    const float paused = shooter.getRotation();
    Ball* loaded = shooter.currentBall;
    host().pressKey(Key::KEY_LEFT_ARROW);
    host().pressKey(Key::KEY_X);
    EXPECT_FLOAT_EQ(shooter.getRotation(), paused);
    EXPECT_EQ(shooter.currentBall, loaded);
    host().pressKey(Key::KEY_P);
    EXPECT_EQ(LevelManager::sharedLevelManager()->gameState, kGameStatePlaying);
}

TEST_F(BoardInputTest, DigitKeysLoadThePanelsBallsInTheOrderShown)
{
    orvgames::ORVIAPHelper& stock = *orvgames::ORVIAPHelper::getInstance();
    // Every kind but dye in stock, so the panel shows seven buttons and key 8 has none.
    for (int type = kBallTypePause; type <= kBallTypeSlowDown; ++type) {
        stock.addFunctionBallNum(type, type == kBallTypeDye ? -stock.getFunctionBallNum(type) : 2);
    }
    Shooter& shooter = play();
    std::vector<int> shown;
    for (const auto& button : find<GameLayer>()->getFunctionBallPanel()->getBallMenu()->getChildren()) {
        shown.push_back(button->getTag());
    }
    ASSERT_EQ(shown.size(), 7u);
    for (int index : {1, 0, 6, 4, 7}) {
        const Key key = static_cast<Key>(static_cast<int>(Key::KEY_1) + index);
        SCOPED_TRACE(testing::Message() << "key " << index + 1);
        const Ball* before = shooter.currentBall;
        if (index >= static_cast<int>(shown.size())) {
            host().pressKey(key);
            EXPECT_EQ(shooter.currentBall, before) << "no ball behind that key";
            continue;
        }
        const int type = shown[static_cast<std::size_t>(index)];
        const int stocked = stock.getFunctionBallNum(type);
        host().pressKey(key);
        ASSERT_NE(shooter.currentBall, nullptr);
        EXPECT_EQ(shooter.currentBall->functionType, type);
        EXPECT_EQ(stock.getFunctionBallNum(type), stocked - 1);
    }
}

}  // namespace
