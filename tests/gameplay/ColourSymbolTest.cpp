/*
 * Checks the colour symbol drawn on balls as a tagged child sprite: it must stay upright on screen
 * however its ball turns, match the ball's colour, and be absent from function balls and the tail
 * marker. Balls are tried on the track, in the launcher, in flight and on their own. The display
 * switch is shared by all balls, so the fixture turns it on before each test and off again
 * afterwards.
 */
#include "BoardFixture.h"

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

#include <cmath>
#include <cstdint>

namespace {

class ColourSymbolTest : public BoardFixture {
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        Ball::setColourSymbolsShown(true);
    }
    void TearDown() override
    {
        Ball::setColourSymbolsShown(false);
        BoardFixture::TearDown();
    }

    // Returns null when the ball carries no symbol, which the tests use to check for its absence.
    // screenTurn needs a ball that has one.
    static engine::Sprite* symbolOf(const Ball* ball)
    {
        return static_cast<engine::Sprite*>(ball->getChildByTag(Ball::kColourSymbolTag));
    }

    // The symbol's turn on screen, in degrees: 0 when its picture's x axis points along the
    // screen's.
    static double screenTurn(const Ball* ball)
    {
        const engine::AffineTransform t = symbolOf(ball)->getNodeToWorldTransform();
        return std::atan2(t.b, t.a) * 180.0 / M_PI;
    }

    // A frame under `name` in the cache, for pictures the test tells apart.
    static engine::SpriteFrame* placeholderFrame(const char* name)
    {
        // Sixteen opaque white RGBA pixels. The content does not matter, since the tests compare
        // frame pointers and not pictures.
        static const std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
        engine::Texture2D* texture = engine::Texture2D::createWithRGBA(4, 4, pixels.data());
        engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(texture, {0, 0, 4, 4});
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
        return frame;
    }

    void touch(const engine::Vec2& at)
    {
        // A frame runs between press and release, so the two are not handled within the same
        // frame.
        host->touchDown(at);
        host->step();
        host->touchUp(at);
    }
};

}  // namespace

TEST_F(ColourSymbolTest, StaysUprightWhileItsBallRollsAlongTheTrack)
{
    LevelManager* lm = manager(1);
    lm->initLevelData();
    Ball* ball = Ball::createWithType(kBallTypeGreen);
    layer->addChild(ball, 300);
    ASSERT_NE(symbolOf(ball), nullptr);
    float least = 360.0f;
    float most = -360.0f;
    // Sampling at every 37th position covers the track from start to end without testing each
    // sample.
    for (int k = 0; k < static_cast<int>(lm->curvePoints.size()); k += 37) {
        ball->setCurrentPositionInCurve(k);
        least = std::min(least, ball->getRotation());
        most = std::max(most, ball->getRotation());
        ASSERT_NEAR(screenTurn(ball), 0.0, 1e-3)
            << "at curve position " << k << ", ball turned " << ball->getRotation();
    }
    // The track turns the ball through more than a half turn, so the check means something.
    EXPECT_GT(most - least, 180.0f);
}

TEST_F(ColourSymbolTest, StaysUprightInTheLauncherAndInFlight)
{
    LevelManager* lm = playing(1);
    Shooter* shooter = lm->shooter;
    const engine::Vec2 p = shooter->getPosition();
    // Three widely different aims turn the launcher, and the balls it holds, to clearly different
    // angles. Each shot is checked in flight together with the three balls still queued.
    for (const engine::Vec2 towards :
         {engine::Vec2{300.0f, 40.0f}, engine::Vec2{-200.0f, 250.0f}, engine::Vec2{10.0f, -300.0f}}) {
        touch(p + towards);
        host->step();
        ASSERT_GT(lm->flyingBalls->GetLength(), 0);
        Ball* flying = lm->flyingBalls->first()->ball;
        ASSERT_NE(symbolOf(flying), nullptr);
        EXPECT_NEAR(screenTurn(flying), 0.0, 1e-3);
        for (Ball* queued : {shooter->currentBall, shooter->nextBall, shooter->spareBall}) {
            ASSERT_NE(symbolOf(queued), nullptr);
            EXPECT_NEAR(screenTurn(queued), 0.0, 1e-3) << "launcher aims at " << shooter->aimDirection();
        }
        host->step(8);
    }
}

TEST_F(ColourSymbolTest, FollowsTheColourAndLeavesFunctionBallsTheirPictures)
{
    engine::RefPtr<Ball> ball(Ball::createWithType(kBallTypeRed));
    ASSERT_NE(symbolOf(ball.get()), nullptr);
    ball->setRotation(73.0f);
    ball->resetBallType(kBallTypeBomb);
    EXPECT_EQ(symbolOf(ball.get()), nullptr);
    // The function wears off: a plain colour ball again, upright from the start.
    ball->functionType = kBallTypeNone;
    ball->resetBallType(kBallTypeBlue);
    ASSERT_NE(symbolOf(ball.get()), nullptr);
    // The symbol's own rotation cancels that of its ball: 73 - 73 = 0 on screen. The new symbol
    // has to take over the turn the ball already had when the symbol was made.
    EXPECT_FLOAT_EQ(symbolOf(ball.get())->getRotation(), -73.0f);
    // A chain ball given a function in place loses its symbol too.
    ball->initBallWithType(kBallTypeSlowDown);
    EXPECT_EQ(symbolOf(ball.get()), nullptr);

    // The level manager recolours pooled and rolling-in balls by their field: the symbol
    // follows at the next rolling frame or turn.
    engine::RefPtr<Ball> recoloured(Ball::createWithType(kBallTypeGreen));
    const auto symbolFrame = [](const Ball* b) { return symbolOf(b)->getSpriteFrame(); };
    auto* cache = engine::SpriteFrameCache::getInstance();
    // Yellow and orange each get a separate frame in the cache, so a symbol that kept its old
    // picture would be noticed.
    engine::SpriteFrame* yellow = placeholderFrame("coloursymbol/54.png");
    engine::SpriteFrame* orange = placeholderFrame("coloursymbol/57.png");
    // Writing the field alone runs no ball code. The symbol catches up in nextFrame here, and in
    // setRotation for the orange change below.
    recoloured->ballType = kBallTypeYellow;
    recoloured->nextFrame(1);
    EXPECT_EQ(symbolFrame(recoloured.get()), yellow);
    recoloured->ballType = kBallTypeOrange;
    recoloured->setRotation(10.0f);
    EXPECT_EQ(symbolFrame(recoloured.get()), orange);
    // The cache is shared through a singleton, so the placeholders are taken out to keep them from
    // turning up in later tests.
    cache->removeSpriteFrameByName("coloursymbol/54.png");
    cache->removeSpriteFrameByName("coloursymbol/57.png");

    engine::RefPtr<Ball> marker(Ball::createWithType(kBallTypeTail));
    EXPECT_EQ(symbolOf(marker.get()), nullptr);
}

TEST_F(ColourSymbolTest, TheSwitchReachesEveryBallOnTheBoardAtOnce)
{
    Ball* ball = Ball::createWithType(kBallTypeCyan);
    layer->addChild(ball, 300);
    ASSERT_NE(symbolOf(ball), nullptr);
    // No method of this ball is called, so the static switch itself has to reach balls that
    // already exist, both when removing symbols and when bringing them back.
    Ball::setColourSymbolsShown(false);
    EXPECT_EQ(symbolOf(ball), nullptr);
    Ball::setColourSymbolsShown(true);
    EXPECT_NE(symbolOf(ball), nullptr);
}
