/*
 * Plays the launcher through simulated touches and counted frames, then checks which ball leaves,
 * which balls wait and where the aim points. Each test takes a LevelManager from playing or
 * withChain and touches at an offset from the shooter's position, so the offset alone decides
 * between a shot and a swap and gives the angle. A shot moves nextBall to currentBall and
 * spareBall to nextBall, and a new ball fills the rear. Every touch uses up one frame itself,
 * which the waits after it must take into account.
 */
#include "BoardFixture.h"

namespace {

class LauncherTest : public BoardFixture {
protected:
    int flying(LevelManager* lm) const { return lm->flyingBalls->GetLength(); }
    // A touch held for one frame, then released.
    void touch(const engine::Vec2& at)
    {
        host->touchDown(at);
        // The press is acted on in this frame, so a caller can check for the shot as soon as touch
        // returns, without a further step.
        host->step();
        host->touchUp(at);
    }
};

}  // namespace

TEST_F(LauncherTest, TheCoolDownLetsOneShotThroughInATenthOfASecond)
{
    LevelManager* lm = playing(1);
    const engine::Vec2 p = lm->shooter->getPosition();
    // Angles are in degrees, counter-clockwise from the right: an offset of (300, 0) aims at 0,
    // (0, 300) at 90, (-300, 0) at 180 and (0, -300) at -90.
    touch(p + engine::Vec2{300.0f, 0.0f});
    ASSERT_EQ(flying(lm), 1);
    EXPECT_FLOAT_EQ(lm->shooter->aimDirection(), 0.0f);
    host->step(2);
    // 0.05 s after the shot: the launcher turns but does not fire.
    touch(p + engine::Vec2{0.0f, 300.0f});
    EXPECT_EQ(flying(lm), 1);
    EXPECT_NEAR(lm->shooter->aimDirection(), 90.0f, 1e-3);
    host->step(2);
    // The cool-down ends in the frame that completes 0.1 s; touches of a frame are handled
    // before its timers, so the first touch to fire again is the one of the next frame.
    touch(p + engine::Vec2{-300.0f, 0.0f});
    // With the touches' own frames counted, this touch falls in the seventh frame from the shot.
    // It is refused, yet canShoot is already true when that frame ends.
    EXPECT_EQ(flying(lm), 1);
    EXPECT_TRUE(lm->shooter->canShoot);
    touch(p + engine::Vec2{0.0f, -300.0f});
    EXPECT_EQ(flying(lm), 2);
    EXPECT_EQ(played("sound/shoot.mp3"), 2u);
    // The newer shot sits at the front of the list, so first() gives the one sent straight down
    // and not the earlier one at 0 degrees.
    EXPECT_NEAR(lm->flyingBalls->first()->ball->flightAngle, -90.0f, 1e-3);
}

TEST_F(LauncherTest, TheSquareAroundTheLauncherSwapsAndItsEdgeBelongsToIt)
{
    LevelManager* lm = playing(1);
    Shooter* shooter = lm->shooter;
    const engine::Vec2 p = shooter->getPosition();
    // The three pointers are saved before the touch because the swap reassigns the shooter's
    // fields. The balls rotate: next becomes current, spare becomes next and current goes to the
    // rear.
    Ball* spare = shooter->spareBall;
    Ball* next = shooter->nextBall;
    Ball* current = shooter->currentBall;
    touch(p - engine::Vec2{60.0f, 0.0f});
    EXPECT_EQ(flying(lm), 0);
    EXPECT_EQ(shooter->currentBall, next);
    EXPECT_EQ(shooter->nextBall, spare);
    EXPECT_EQ(shooter->spareBall, current);
    expectSound("sound/swapball.mp3");
    // Scales change over several frames, so they are read only after the balls have settled: 1.0
    // when loaded and 0.3 at the rear.
    host->step(10);
    EXPECT_FLOAT_EQ(shooter->currentBall->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(shooter->spareBall->getScale(), 0.3f);

    // Exactly 60 units to the left still swapped; half a unit more lies outside the square and
    // fires. The ball that leaves is the one the swap just loaded.
    touch(p - engine::Vec2{60.5f, 0.0f});
    EXPECT_EQ(flying(lm), 1);
    EXPECT_EQ(lm->flyingBalls->first()->ball, next);
    EXPECT_NEAR(next->flightAngle, 180.0f, 1e-3);
}

TEST_F(LauncherTest, TheQueueShiftsOnAShotAndTheNewBallComesInAtTheRear)
{
    LevelManager* lm = playing(1);
    Shooter* shooter = lm->shooter;
    Ball* spare = shooter->spareBall;
    Ball* next = shooter->nextBall;
    touch(shooter->getPosition() + engine::Vec2{0.0f, 300.0f});
    EXPECT_EQ(shooter->currentBall, next);
    EXPECT_EQ(shooter->nextBall, spare);
    EXPECT_TRUE(next->inTransit);
    // The promoted ball needs these frames to reach the muzzle; until then it counts as inTransit
    // and not as arrived.
    host->step(8);
    EXPECT_TRUE(next->arrived);
    EXPECT_FALSE(next->inTransit);
    EXPECT_FLOAT_EQ(next->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(spare->getScale(), 0.6f);
    // Pinned to the muzzle, 50 units along the aim.
    EXPECT_NEAR(next->getPosition().y - shooter->getPosition().y, 50.0f, 1e-3);
    EXPECT_EQ(shooter->spareBall->getParent(), layer.get());
    EXPECT_EQ(checkBallInvariants(*lm), "");
}

TEST_F(LauncherTest, OnceEveryBallHasEnteredOnlyColoursOnTheTrackAreOffered)
{
    LevelManager* lm =
        withChain(1, {100, 128, 200, 228}, {kBallTypeRed, kBallTypeBlue, kBallTypeGreen, kBallTypeGreen});
    Shooter* shooter = lm->shooter;
    shooter->spareBall->resetBallType(kBallTypeGreen);
    Ball* queuedGreen = shooter->spareBall;
    // A loaded function ball without colour stays whatever the check finds.
    lm->shooter->currentBall->ballType = kBallTypeNone;
    lm->shooter->currentBall->resetBallType(kBallTypeBomb);
    Ball* loaded = shooter->currentBall;

    // Balls sit 28 samples apart when they touch, so a green ball at 256 meets the one at 228 and
    // makes a run of three with 200. The run clears and leaves only red and blue on the track.
    fireAt(lm, 256, kBallTypeGreen);
    ASSERT_EQ(types(lm), (std::vector<BallType>{kBallTypeRed, kBallTypeBlue}));
    EXPECT_TRUE(shooter->colorCheckOn);
    // The green ball at the rear is exchanged for another Ball object, not recoloured, so a
    // pointer kept from before no longer matches the queue.
    EXPECT_NE(shooter->spareBall, queuedGreen);
    EXPECT_TRUE(shooter->spareBall->ballType == kBallTypeRed || shooter->spareBall->ballType == kBallTypeBlue);
    EXPECT_FLOAT_EQ(shooter->spareBall->getScale(), 0.3f);
    EXPECT_EQ(shooter->currentBall, loaded);
    // One draw could give a colour on the track by luck; 200 draws make a choice that ignores the
    // track very unlikely to pass.
    for (int i = 0; i < 200; ++i) {
        const BallType offered = shooter->getAllowedColorBall()->ballType;
        ASSERT_TRUE(offered == kBallTypeRed || offered == kBallTypeBlue) << offered;
    }
    EXPECT_EQ(checkBallInvariants(*lm), "");
}

TEST_F(LauncherTest, ABallOfAVanishedColourOnItsWayToTheMuzzleIsReplacedAtOnce)
{
    LevelManager* lm = withChain(1, {100, 128}, {kBallTypeRed, kBallTypeBlue});
    Shooter* shooter = lm->shooter;
    shooter->canShoot = true;
    shooter->nextBall->resetBallType(kBallTypeGreen);
    Ball* green = shooter->nextBall;
    touch(shooter->getPosition() + engine::Vec2{0.0f, 300.0f});
    ASSERT_EQ(shooter->currentBall, green);
    ASSERT_TRUE(green->inTransit);
    // The check is called directly, before any further frame, so that it meets the green ball
    // while it is still in transit.
    shooter->checkColor(lm->chain.get());
    EXPECT_NE(shooter->currentBall, green);
    EXPECT_TRUE(shooter->currentBall->ballType == kBallTypeRed || shooter->currentBall->ballType == kBallTypeBlue);
    EXPECT_TRUE(logged("CHECKING B2****"));
    host->step(10);
    EXPECT_EQ(checkBallInvariants(*lm), "");
}

TEST_F(LauncherTest, FiveArrowShotsTurnTheNextFiveArrivingBallsIntoArrows)
{
    LevelManager* lm = playing(1);
    Shooter* shooter = lm->shooter;
    shooter->addArrowTimes(5);
    const engine::Vec2 away = shooter->getPosition() + engine::Vec2{0.0f, 300.0f};
    // Each round takes eight frames, one in touch and seven here, enough for the cool-down to end
    // and the next ball to arrive. The ball looked at is the one loaded after the shot, so rounds
    // 1 to 5 find an arrow and round 6 an ordinary ball.
    for (int shot = 1; shot <= 6; ++shot) {
        touch(away);
        host->step(7);
        const bool arrow = shooter->currentBall->functionType == kBallTypeArrow;
        EXPECT_EQ(arrow, shot <= 5) << "shot " << shot;
        if (arrow) {
            EXPECT_EQ(shooter->currentBall->ballType, kBallTypeNone);
            EXPECT_EQ(shooter->currentBall->expires, 0.0f);
        }
    }
    EXPECT_EQ(shooter->arrowShotsLeft, 0.0f);
}

TEST_F(LauncherTest, AimTimeAddsUpUnderOneLineThatGoesWhenTheTimeRunsOut)
{
    LevelManager* lm = playing(1);
    Shooter* shooter = lm->shooter;
    shooter->enableAim(14.0f);
    shooter->enableAim(14.0f);
    EXPECT_FLOAT_EQ(shooter->aimTimeLeft, 28.0f);
    // The children are counted one by one because a lookup by tag returns a single child and would
    // hide a second line.
    int aimLines = 0;
    for (const auto& child : layer->getChildren()) {
        aimLines += child->getTag() == Shooter::AimLineTag ? 1 : 0;
    }
    EXPECT_EQ(aimLines, 1);
    // The line takes the loaded ball's tint and keeps it while a function ball is loaded.
    shooter->currentBall->resetBallType(kBallTypeRed);
    host->step();
    auto* line = static_cast<engine::Sprite*>(layer->getChildByTag(Shooter::AimLineTag));
    EXPECT_EQ(line->getColor(), Ball::getColor(kBallTypeRed));
    shooter->currentBall->resetBallType(kBallTypeAim);
    host->step();
    EXPECT_EQ(line->getColor(), Ball::getColor(kBallTypeRed));

    // Two frames have already passed, so this stops at about 27.53 of the 28 seconds, with the
    // line still there. The next second goes beyond 28 and removes it, after which the line
    // pointer must not be used.
    host->runFor(27.5f);
    EXPECT_NE(layer->getChildByTag(Shooter::AimLineTag), nullptr);
    host->runFor(1.0f);
    EXPECT_EQ(layer->getChildByTag(Shooter::AimLineTag), nullptr);
    EXPECT_EQ(shooter->aimTimeLeft, 0.0f);
}
