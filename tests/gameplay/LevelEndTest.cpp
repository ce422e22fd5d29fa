#include "BoardFixture.h"

namespace {

constexpr BallType R = kBallTypeRed;
constexpr BallType B = kBallTypeBlue;

class LevelEndTest : public BoardFixture {
protected:
    // Every ball of the level has entered: the tail marker follows the chain at `at`.
    Ball* withTailMarker(LevelManager* lm, int at)
    {
        Ball* marker = Ball::createWithType(kBallTypeTail);
        layer->addChild(marker, 300);
        lm->chain->head->ball = marker;
        marker->setCurrentPositionInCurve(at);
        return marker;
    }
    // What the finishing sweep pays from a marker at `p`: 100 points for every 6 moves of 10
    // samples that stay short of the end.
    static int cleanWinBonus(int p, int samples)
    {
        int moves = 0;
        for (int at = std::max(0, p); at + 10 < samples; at += 10) {
            ++moves;
        }
        return moves / 6 * 100;
    }
    // A fired ball of `type` at sample `at`, found by the next flying-ball check.
    Ball* flyingAt(LevelManager* lm, int at, BallType type)
    {
        Ball* ball = Ball::createWithType(type);
        layer->addChild(ball, 300);
        ball->setPosition(lm->curvePoints[static_cast<std::size_t>(at)].position);
        ball->flightAngle = 90.0f;
        lm->flyingBalls->InsertNode(ball);
        return ball;
    }
    // A touch held for one frame, then released.
    void touch(const engine::Vec2& at)
    {
        host->touchDown(at);
        host->step();
        host->touchUp(at);
    }
};

}  // namespace

// The last three balls clear while a fired ball slides in beside them and another is still in
// the air: both leave the board, the sweep pays what it pays for a clean win, and the level is
// won without ever showing the loss.
TEST_F(LevelEndTest, BallsStillSlidingOrFlyingWhenTheLastBallsClearLeaveAndTheLevelIsWon)
{
    LevelManager* lm = withChain(1, {100, 128, 156}, {R, R, R});
    withTailMarker(lm, 72);
    lm->moveBallFastUpdate(1.0f / 60.0f);  // normal motion from here
    Ball* sliding = flyingAt(lm, 184, B);
    lm->checkFlyingBallUpdate(1.0f / 60.0f);
    ASSERT_EQ(lm->slidingBalls.size(), 1u);
    Ball* inFlight = flyingAt(lm, 600, B);
    inFlight->scheduleUpdate();
    host->step(3);
    const int markerAtWin = lm->chain->head->ball->positionInCurve;
    lm->clearCheck(lm->chain->first(), true);
    ASSERT_TRUE(lm->finishing);
    EXPECT_TRUE(lm->slidingBalls.empty());
    EXPECT_TRUE(lm->flyingBalls->isEmpty());
    EXPECT_TRUE(lm->pushPairs.empty());
    EXPECT_EQ(sliding->alive, 0.0f);
    EXPECT_EQ(inFlight->alive, 0.0f);
    EXPECT_EQ(checkBallInvariants(*lm), "");

    host->runUntil([lm] { return lm->gameState != kGameStatePlaying; }, 60 * 120);
    EXPECT_EQ(lm->gameState, kGameStateLevelFinished);
    EXPECT_TRUE(lm->chain->isEmpty());
    const int samples = static_cast<int>(lm->curvePoints.size());
    EXPECT_EQ(layer->score, 30 + cleanWinBonus(markerAtWin, samples));
    EXPECT_EQ(countLines("GAMEOVER"), 0);
}

// The last balls of a level go by an effect (a bomb), not a run: the board is just as clear.
TEST_F(LevelEndTest, ABoardClearedByAnEffectIsWonAtOnceEvenDuringAPause)
{
    LevelManager* lm = withChain(1, {100, 128}, {R, B});
    withTailMarker(lm, 72);
    lm->moveBallFastUpdate(1.0f / 60.0f);
    lm->pauseTimeLeft = 7.0f;
    Ball* sliding = flyingAt(lm, 156, R);
    lm->checkFlyingBallUpdate(1.0f / 60.0f);
    ASSERT_EQ(lm->slidingBalls.size(), 1u);
    const engine::Vec2 centre = lm->chain->first()->ball->getPosition();
    lm->explodeBallInRange(centre, 280.0f);
    ASSERT_TRUE(lm->chain->isEmpty());
    EXPECT_TRUE(lm->finishing);
    EXPECT_EQ(sliding->alive, 0.0f);
    host->step(20);
    EXPECT_TRUE(lm->chain->isEmpty());
}

// A win or a loss within the launcher's cool-down, or a pause, keeps firing off: the end of
// the cool-down does not turn it back on, and a touch fires nothing.
TEST_F(LevelEndTest, TheCoolDownAfterAShotDoesNotTurnFiringBackOnOnceTheLevelIsDecidedOrPaused)
{
    enum class Ending { kWon, kLost, kPaused };
    for (const Ending ending : {Ending::kWon, Ending::kLost, Ending::kPaused}) {
        SCOPED_TRACE(static_cast<int>(ending));
        LevelManager* lm = withChain(1, {100, 128, 156}, {R, R, R});
        withTailMarker(lm, 72);
        lm->ballRollingIn();
        host->step();
        ASSERT_TRUE(lm->shooter->canShoot);
        const engine::Vec2 p = lm->shooter->getPosition();
        const engine::Vec2 away = p + engine::Vec2{0.0f, -300.0f};
        const std::size_t shots = played("sound/shoot.mp3");
        touch(away);
        ASSERT_EQ(played("sound/shoot.mp3"), shots + 1);
        if (ending == Ending::kWon) {
            lm->clearCheck(lm->chain->first(), true);
        } else if (ending == Ending::kLost) {
            Ball* front = lm->chain->last()->ball;
            lm->pushBallFrom(front, static_cast<int>(lm->curvePoints.size()) - 14 - front->positionInCurve);
        } else {
            lm->pauseGame();
        }
        host->step(12);
        EXPECT_FALSE(lm->shooter->canShoot);
        touch(away);
        host->step(12);
        touch(away);
        EXPECT_EQ(played("sound/shoot.mp3"), shots + 1);
        if (ending == Ending::kPaused) {
            lm->resumeGame();
            EXPECT_TRUE(lm->shooter->canShoot);
        }
        LevelManager::purgeLevelManager();
    }
}

// A pause in the sweep or the roll-out, and the resume after it, leave firing off.
TEST_F(LevelEndTest, ResumingADecidedLevelKeepsFiringOff)
{
    LevelManager* lm = withChain(1, {100, 128, 156}, {R, R, R});
    withTailMarker(lm, 72);
    lm->ballRollingIn();
    lm->clearCheck(lm->chain->first(), true);
    ASSERT_TRUE(lm->finishing);
    lm->pauseGame();
    lm->resumeGame();
    EXPECT_FALSE(lm->shooter->canShoot);
}
