/*
 * Checks a single ball through its life: colour and function, rolling along the track, flight, and
 * the ways it disappears. The tests build a ball alone or place it on level 1's track, change its
 * state directly, run frames and then look at the ball, the layer's children, the level manager's
 * lists and the log. Plain balls that explode or fly off are parked and pooled in cachedBalls,
 * while function balls that explode and balls that shrink leave the scene for good.
 */
#include "GameplayFixture.h"

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <cstdlib>

namespace {

class BallTest : public GameplayFixture {
protected:
    // A ball on level 1's track, in the scene.
    Ball* placedBall(BallType type)
    {
        LevelManager* lm = manager(1);
        // Level data comes first because placing a ball on the track needs the curve points. The
        // ball joins the layer but not the chain, so a test controls it alone.
        lm->initLevelData();
        Ball* ball = Ball::createWithType(type);
        layer->addChild(ball, 300);
        return ball;
    }
};

}  // namespace

TEST_F(BallTest, FunctionTypesGiveTheConstructorARandomColour)
{
    // The colour is random, so one construction would prove little; twenty give a wrong range a
    // chance to show.
    for (int i = 0; i < 20; ++i) {
        Ball ball(kBallTypeLightning);
        EXPECT_TRUE(isColorBallType(ball.ballType)) << ball.ballType;
    }
    engine::RefPtr<Ball> made(Ball::createWithType(kBallTypeLightning));
    EXPECT_TRUE(isColorBallType(made->ballType));
    // Asking for a function type yields an ordinary coloured ball; the function itself has to be
    // set with resetBallType.
    EXPECT_EQ(made->functionType, kBallTypeNone);
    EXPECT_EQ(made->frameCount, 48);
    EXPECT_EQ(made->flightSpeed, 35.0f);
}

TEST_F(BallTest, RandomTypesCoverEveryColourAndFunctionUniformly)
{
    int colours[7] = {};
    int functions[10] = {};
    // 7000 draws give about 1000 for each of 7 colours and 700 for each of 10 functions. The
    // tolerances are around five standard deviations (about 29 and 25), so a fair generator very
    // rarely fails. The range checks are ASSERTs because the value is used as an array index right
    // after.
    for (int i = 0; i < 7000; ++i) {
        const int colour = Ball::getRandomBallType();
        ASSERT_TRUE(isColorBallType(colour)) << colour;
        ++colours[colour - kBallTypeCyan];
        const int function = Ball::getRandomFunctionBallType();
        ASSERT_TRUE(Ball::isFunctionBall(function)) << function;
        ++functions[function - kBallTypePause];
    }
    for (int count : colours) {
        EXPECT_NEAR(count, 1000, 150);
    }
    for (int count : functions) {
        EXPECT_NEAR(count, 700, 130);
    }
    // The top of the unit range must still give the last colour and not run one past it.
    EXPECT_EQ(Ball::colorFromUnit(1.0f), kBallTypeOrange);
    EXPECT_EQ(Ball::colorFromUnit(0.0f), kBallTypeCyan);
}

TEST_F(BallTest, RollingFramesWrapBothWaysAndOnlyPlainColoursRoll)
{
    engine::RefPtr<Ball> ball(Ball::createWithType(kBallTypeRed));
    // With 48 frames, 50 steps from 0 end at 50 - 48 = 2, and one step back from 0 ends at 47.
    ball->nextFrame(50);
    EXPECT_EQ(ball->frameIndex, 2);
    ball->frameIndex = 0;
    ball->previousFrame(1);
    EXPECT_EQ(ball->frameIndex, 47);

    engine::RefPtr<Ball> marker(Ball::createWithType(kBallTypeTail));
    marker->nextFrame(5);
    EXPECT_EQ(marker->frameIndex, 0);
    ball->resetBallType(kBallTypeBomb);
    EXPECT_EQ(ball->functionType, kBallTypeBomb);
    // A rolling ball would go from 47 to 4 here; a function ball keeps its frame.
    ball->nextFrame(5);
    EXPECT_EQ(ball->frameIndex, 47);
}

TEST_F(BallTest, PlacingOnTheTrackRollsByTheStepsAndSaysWhenItDoesNotMove)
{
    Ball* ball = placedBall(kBallTypeGreen);
    LevelManager* lm = LevelManager::sharedLevelManager();
    // The ball rolls by the difference between positions: 30 steps forward give frame 30, then 5
    // back give 25. Placing it at 25 again is no movement and leaves one line in the log.
    ball->setCurrentPositionInCurve(30);
    EXPECT_EQ(ball->frameIndex, 30);
    EXPECT_EQ(ball->getPosition(), lm->curvePoints[30].position);
    EXPECT_FLOAT_EQ(ball->getRotation(), -lm->curvePoints[30].angle - 90.0f);
    EXPECT_EQ(ball->getLocalZOrder(), 300);
    ball->setCurrentPositionInCurve(25);
    EXPECT_EQ(ball->frameIndex, 25);
    ball->setCurrentPositionInCurve(25);
    EXPECT_EQ(ball->frameIndex, 25);
    EXPECT_EQ(countLines("DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDON'T MOVE"), 1);
}

TEST_F(BallTest, AFunctionWearsOffSixteenSecondsAfterComingWellOnScreen)
{
    Ball* ball = placedBall(kBallTypeBlue);
    ball->resetBallType(kBallTypePause);
    // Checked up front so that the missing halo at the end means it was removed.
    ASSERT_NE(ball->getChildByTag(Ball::kHaloTag), nullptr);
    // 50 units from the left edge: on screen, but not 56 inside it.
    ball->setPosition(50.0f, 360.0f);
    frames(120);
    EXPECT_EQ(ball->restoreTimer, 0.0f);
    EXPECT_EQ(ball->functionType, kBallTypePause);

    // Exactly 56 already counts as inside, so the timer starts here.
    ball->setPosition(56.0f, 360.0f);
    frames(2);
    EXPECT_GT(ball->restoreTimer, 0.0f);
    // Sixteen seconds are 960 frames: 952 have run after this line and the function must hold, 972
    // after the next wait and it must be gone.
    frames(16 * 60 - 10);
    EXPECT_EQ(ball->functionType, kBallTypePause);
    frames(20);
    EXPECT_EQ(ball->functionType, kBallTypeNone);
    EXPECT_EQ(ball->ballType, kBallTypeBlue);
    EXPECT_EQ(ball->getChildByTag(Ball::kHaloTag), nullptr);
}

TEST_F(BallTest, AFunctionThatNeverExpiresStaysAndAColourlessArrowHasNoHalo)
{
    Ball* ball = placedBall(kBallTypeBlue);
    ball->resetBallType(kBallTypeAim);
    // Zero switches the expiry off. The ball is well on screen and runs for 17 seconds, so nothing
    // else can be what keeps the function.
    ball->expires = 0.0f;
    ball->setPosition(640.0f, 360.0f);
    frames(17 * 60);
    EXPECT_EQ(ball->functionType, kBallTypeAim);

    Ball* arrow = placedBall(kBallTypeBlue);
    // The colour has to be cleared before resetBallType, which decides on the halo.
    arrow->ballType = kBallTypeNone;
    arrow->resetBallType(kBallTypeArrow);
    EXPECT_EQ(arrow->functionType, kBallTypeArrow);
    EXPECT_EQ(arrow->getChildByTag(Ball::kHaloTag), nullptr);
}

TEST_F(BallTest, ExplodingTwiceDoesNothingTheSecondTime)
{
    Ball* ball = placedBall(kBallTypeYellow);
    ball->setPosition(300.0f, 300.0f);
    // The ball is counted too: it stays a child of the layer after exploding, only parked, so the
    // two effects are the whole difference.
    const std::size_t children = layer->getChildrenCount();
    ball->explode();
    LevelManager* lm = LevelManager::sharedLevelManager();
    ASSERT_EQ(lm->cachedBalls.size(), 1u);
    EXPECT_EQ(ball->alive, 0.0f);
    EXPECT_EQ(ball->getPosition(), lm->parkingPosition);
    EXPECT_EQ(layer->getChildrenCount(), children + 2);  // the flash and the fragments

    // A second pass must not pool the ball again, or the same ball could be handed out twice.
    ball->explode();
    EXPECT_EQ(lm->cachedBalls.size(), 1u);
    EXPECT_EQ(layer->getChildrenCount(), children + 2);
    frames(30);
    EXPECT_EQ(layer->getChildrenCount(), children);
    EXPECT_EQ(countLines("explodecallback called"), 2);
}

TEST_F(BallTest, AFunctionBallExplodesByLeavingTheScene)
{
    Ball* ball = placedBall(kBallTypeYellow);
    ball->resetBallType(kBallTypeBomb);
    // Exploding takes the ball out of its parent, so this reference keeps it valid for the checks
    // below.
    engine::RefPtr<Ball> held(ball);
    ball->explode();
    EXPECT_EQ(ball->getParent(), nullptr);
    EXPECT_TRUE(LevelManager::sharedLevelManager()->cachedBalls.empty());
}

TEST_F(BallTest, AFlyingBallCrossingTheMarginIsDrawnOneStepFurtherBeforeItGoes)
{
    Ball* ball = placedBall(kBallTypeRed);
    LevelManager* lm = LevelManager::sharedLevelManager();
    lm->flyingBalls->InsertNode(ball);
    ball->setPosition(1330.0f, 400.0f);
    ball->flightAngle = 0.0f;
    // Flight is driven by the ball's own update. At angle 0 it moves along x by its speed of 35,
    // from 1330 to 1365, and is still alive after that frame; the next one retires it.
    ball->scheduleUpdate();
    frame();
    EXPECT_FLOAT_EQ(ball->getPositionX(), 1365.0f);
    EXPECT_EQ(ball->alive, 1.0f);
    frame();
    EXPECT_EQ(ball->alive, 0.0f);
    EXPECT_TRUE(lm->flyingBalls->isEmpty());
    ASSERT_EQ(lm->cachedBalls.size(), 1u);
    EXPECT_EQ(ball->getPosition(), lm->parkingPosition);
}

TEST_F(BallTest, ShrinkingIntoTheHoleLeavesTheSceneWithoutPooling)
{
    Ball* ball = placedBall(kBallTypeRed);
    engine::RefPtr<Ball> held(ball);
    ball->shrink();
    // Unlike an exploded plain ball, a shrunk one is removed from its parent and never reaches the
    // pool.
    frames(10);
    EXPECT_EQ(ball->getParent(), nullptr);
    EXPECT_EQ(countLines("shrinkCallback called"), 1);
    EXPECT_TRUE(LevelManager::sharedLevelManager()->cachedBalls.empty());
}

TEST_F(BallTest, PicturesFollowTheColourTheFunctionAndTheRollingFrame)
{
    static const std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
    engine::Texture2D* texture = engine::Texture2D::createWithRGBA(4, 4, pixels.data());
    auto* cache = engine::SpriteFrameCache::getInstance();
    // Hides the fixture's frame() within this test. The pictures share one texture and rectangle,
    // so the comparisons below rely on which object is returned.
    auto frame = [&](const char* name) {
        engine::SpriteFrame* made = engine::SpriteFrame::createWithTexture(texture, {0, 0, 4, 4});
        cache->addSpriteFrame(made, name);
        return made;
    };
    engine::SpriteFrame* rolling = frame("b0305.png");
    engine::SpriteFrame* rollingLate = frame("b0312.png");
    engine::SpriteFrame* colouredBomb = frame("b03bomb.png");
    engine::SpriteFrame* plainBomb = frame("fbbomb.png");
    engine::SpriteFrame* matchAll = frame("fbmatchall.png");
    engine::SpriteFrame* tail = frame("balltail.png");

    engine::RefPtr<Ball> ball(Ball::createWithType(kBallTypePurple));
    // Picture names count from one: frame index 4 is b0305, and seven steps later index 11 is
    // b0312.
    ball->nextFrame(4);
    EXPECT_EQ(ball->getSpriteFrame(), rolling);
    ball->nextFrame(7);
    EXPECT_EQ(ball->getSpriteFrame(), rollingLate);
    ball->resetBallType(kBallTypeBomb);
    EXPECT_EQ(ball->getSpriteFrame(), colouredBomb);
    // Without a colour the bomb falls back to its plain picture; the match-all ball below uses its
    // one picture even with a colour set.
    ball->ballType = kBallTypeNone;
    ball->resetBallType(kBallTypeBomb);
    EXPECT_EQ(ball->getSpriteFrame(), plainBomb);
    ball->ballType = kBallTypePurple;
    ball->resetBallType(kBallTypeMatchAll);
    EXPECT_EQ(ball->getSpriteFrame(), matchAll);
    EXPECT_TRUE(logged("FUNCTION PAUSE SET FRMAE"));
    engine::RefPtr<Ball> marker(Ball::createWithType(kBallTypeTail));
    EXPECT_EQ(marker->getSpriteFrame(), tail);

    // The cache is shared by the whole process, so the pictures are taken out again before other
    // tests run.
    for (const char* name : {"b0305.png", "b0312.png", "b03bomb.png", "fbbomb.png", "fbmatchall.png", "balltail.png"}) {
        cache->removeSpriteFrameByName(name);
    }
}
