#include "GameplayFixture.h"

#include "gameplay/board/Shooter.h"

#include <cstdlib>
#include <functional>

namespace {

class ChainMotionTest : public GameplayFixture {
protected:
    // Level `level`'s track with a chain of balls at `at` (rear first), nothing scheduled.
    LevelManager* withChain(int level, const std::vector<int>& at, BallType type = kBallTypeRed)
    {
        LevelManager* lm = manager(level);
        lm->initLevelData();
        lm->initBall(layer);
        lm->initShooter(layer);
        // With both counters at zero no ball is fed in, so the chain keeps the balls listed in
        // `at` unless a test raises the counters itself.
        lm->rollInBallsLeft = 0;
        lm->ballsLeftToEnter = 0;
        // The ball made by initBall becomes the rear one; the others are appended in front of it,
        // so `at` must hold at least one position and should rise.
        Ball* first = lm->chain->first()->ball;
        first->ballType = type;
        first->setCurrentPositionInCurve(at.front());
        for (std::size_t i = 1; i < at.size(); ++i) {
            Ball* ball = Ball::createWithType(type);
            layer->addChild(ball, 300);
            lm->chain->AppendNode(ball);
            ball->setCurrentPositionInCurve(at[i]);
        }
        return lm;
    }
    // Calls the update directly with a 48th of a second, so 48 ticks make one second of game time
    // and the scheduler plays no part.
    void tick(LevelManager* lm, int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            lm->moveBallNormalUpdate(1.0f / 48.0f);
        }
    }
    static bool scheduled(LevelManager* lm, const char* key)
    {
        return engine::Director::getInstance()->getScheduler()->isScheduled(key, lm);
    }
    // Longest run of one colour along the chain.
    static int longestRun(DLinkList* list)
    {
        // An empty list gives 0. A chain of red, red, blue gives 2, because the change of colour
        // restarts the run at 1.
        int longest = 0;
        int run = 0;
        BallType last = kBallTypeNone;
        for (MyNode* node = list->first(); node; node = node->next) {
            run = node->ball->ballType == last ? run + 1 : 1;
            last = node->ball->ballType;
            longest = std::max(longest, run);
        }
        return longest;
    }
    // Reads the step count of the latest move from the log, searching from the newest line back.
    // The 12 skips the length of "stepsToMove="; -1 means no such line was logged.
    int lastSteps() const
    {
        for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
            const auto at = line->find("stepsToMove=");
            if (at != std::string::npos) {
                return std::atoi(line->c_str() + at + 12);
            }
        }
        return -1;
    }
};

}  // namespace

TEST_F(ChainMotionTest, RollInFeedsEachBallOneDiameterBehindTheRearOnceItPasses27)
{
    // Each fast update moves 12 steps while many balls are left: 0, 12, 24, then 36. Only at 36 is
    // the rear past 27, and the new ball goes in at 36 - 28 = 8, taking one from both counters.
    LevelManager* lm = withChain(1, {0});
    lm->rollInBallsLeft = 20;
    lm->ballsLeftToEnter = 80;
    lm->moveBallFastUpdate(1.0f / 60.0f);
    lm->moveBallFastUpdate(1.0f / 60.0f);
    EXPECT_EQ(positions(lm->chain.get()), (std::vector<int>{24}));
    lm->moveBallFastUpdate(1.0f / 60.0f);
    EXPECT_EQ(positions(lm->chain.get()), (std::vector<int>{8, 36}));
    EXPECT_EQ(lm->rollInBallsLeft, 19);
    EXPECT_EQ(lm->ballsLeftToEnter, 79);
    EXPECT_EQ(lm->chain->first()->ball->getParent(), layer.get());
    EXPECT_TRUE(logged("sameColorBallCounter="));
    EXPECT_TRUE(logged("after that balltype="));
}

TEST_F(ChainMotionTest, TheLastTwelveRollInBallsBrakeFromTwelveToOneStepIn1375Seconds)
{
    LevelManager* lm = withChain(1, {0});
    // Thirteen left is one more than the braking range, so this update still moves the full 12
    // steps and the braking clock has not started.
    lm->rollInBallsLeft = 13;
    lm->moveBallFastUpdate(1.0f / 60.0f);
    EXPECT_EQ(lastSteps(), 12);
    float elapsed = 0.0f;
    for (int tick = 1; tick <= 100; ++tick) {
        // Kept at twelve so feeding does not end the roll-in first.
        lm->rollInBallsLeft = 12;
        lm->ballsLeftToEnter = 100;
        lm->moveBallFastUpdate(1.0f / 60.0f);
        elapsed += 1.0f / 60.0f;
        // The speed falls by 8 steps per second. After the first frame it is 12 - 0.13, cut to 11;
        // after 1.375 seconds it is 12 - 11 = 1, and it stays at 1 from then on.
        const int expected = std::max(1, static_cast<int>(12 - static_cast<double>(elapsed) * 8.0));
        ASSERT_EQ(lastSteps(), expected) << "tick " << tick;
        if (elapsed >= 1.375f) {
            ASSERT_EQ(lastSteps(), 1) << "tick " << tick;
        }
    }
    // With no roll-in balls left, the next fast update hands over to normal motion.
    lm->rollInBallsLeft = 0;
    lm->moveBallFastUpdate(1.0f / 60.0f);
    EXPECT_TRUE(scheduled(lm, "moveBallNormalUpdate"));
    // The next roll-in starts braking afresh.
    lm->rollInBallsLeft = 12;
    lm->moveBallFastUpdate(1.0f / 60.0f);
    // 11 and not 1 shows that the braking time was reset when the earlier roll-in ended.
    EXPECT_EQ(lastSteps(), 11);
}

TEST_F(ChainMotionTest, NormalMotionAdvancesOneStepAndFeedsAtTheStart)
{
    // Seven ticks bring the rear from 20 to 27, which is not yet enough to feed; the eighth takes
    // it to 28 and the new ball starts at 0, just touching it.
    LevelManager* lm = withChain(10, {20, 48, 76});
    lm->ballsLeftToEnter = 5;
    tick(lm, 7);
    EXPECT_EQ(positions(lm->chain.get()), (std::vector<int>{27, 55, 83}));
    tick(lm);
    ASSERT_EQ(lm->chain->GetLength(), 4);  // the rear passed 27: a ball waits at 0
    EXPECT_EQ(positions(lm->chain.get()), (std::vector<int>{0, 28, 56, 84}));
    EXPECT_EQ(lm->ballsLeftToEnter, 4);
    tick(lm);
    EXPECT_EQ(positions(lm->chain.get()), (std::vector<int>{1, 29, 57, 85}));
}

TEST_F(ChainMotionTest, FedColoursComeInRunsShorterThanTheLevelsMaximum)
{
    struct Case {
        int level;
        int longestAllowed;
    };
    for (const Case c : {Case{10, 2}, Case{4, 3}, Case{1, 4}}) {
        LevelManager* lm = withChain(c.level, {0});
        lm->ballsLeftToEnter = 45;
        // The run lasts 1288 ticks, about 27 seconds, so a cooldown of 1000 seconds cannot expire
        // and the colour runs are not disturbed by function balls.
        lm->functionBallCooldown = 1000.0f;
        // At one step a tick, a new ball fits in every 28 ticks. 45 balls need 45 * 28 = 1260
        // ticks, and 28 more are added as slack; with the ball already there the chain ends at 46.
        for (int i = 0; i < 45 * 28 + 28; ++i) {
            tick(lm);
        }
        ASSERT_EQ(lm->chain->GetLength(), 46) << "level " << c.level;
        EXPECT_LE(longestRun(lm->chain.get()), c.longestAllowed) << "level " << c.level;
        // The lower bound shows that runs do form; colours that changed with every ball would pass
        // the upper bound alone.
        EXPECT_GE(longestRun(lm->chain.get()), c.longestAllowed - 1) << "level " << c.level;
        LevelManager::purgeLevelManager();
    }
}

TEST_F(ChainMotionTest, RunLengthAtTheRear)
{
    // Colours from the rear become blue, blue, green, blue. Counting stops at the green ball, so
    // the last blue does not add to the 2. A rear ball without a colour gives 10000, and an empty
    // list gives 0.
    LevelManager* lm = withChain(10, {0, 28, 56, 84});
    MyNode* node = lm->chain->first();
    node->ball->ballType = kBallTypeBlue;
    node->next->ball->ballType = kBallTypeBlue;
    node->next->next->ball->ballType = kBallTypeGreen;
    node->next->next->next->ball->ballType = kBallTypeBlue;
    EXPECT_EQ(lm->getSameColorBall(lm->chain.get()), 2);
    node->ball->ballType = kBallTypeNone;
    EXPECT_EQ(lm->getSameColorBall(lm->chain.get()), 10000);
    EXPECT_EQ(lm->getSameColorBall(lm->flyingBalls.get()), 0);
}

TEST_F(ChainMotionTest, APausePowerUpStopsMovementFeedingAndTheCooldown)
{
    LevelManager* lm = withChain(10, {40, 68});
    lm->ballsLeftToEnter = 3;
    lm->pauseTimeLeft = 7.0f;
    lm->functionBallCooldown = 5.0f;
    // 48 ticks are one second, so the pause falls from 7 to 6; the tolerance allows for rounding
    // in the repeated subtraction. The rear at 40 is already past 27, yet nothing is fed while the
    // pause lasts.
    tick(lm, 48);
    EXPECT_EQ(positions(lm->chain.get()), (std::vector<int>{40, 68}));
    EXPECT_EQ(lm->ballsLeftToEnter, 3);
    EXPECT_EQ(lm->functionBallCooldown, 5.0f);
    EXPECT_NEAR(lm->pauseTimeLeft, 6.0f, 1e-4f);
    lm->pauseTimeLeft = 0.0f;
    tick(lm);
    // Normal motion feeds at 0 even when there is more room: the old rear is at 41 here, whereas
    // the fast roll-in would have put the new ball at 13.
    EXPECT_EQ(positions(lm->chain.get()).front(), 0);  // moved, then fed
    EXPECT_EQ(lm->chain->first()->next->ball->positionInCurve, 41);
    EXPECT_LT(lm->functionBallCooldown, 5.0f);
}

// However the chain is moved, its balls end at least one diameter apart and in list order.
TEST_F(ChainMotionTest, PushesRollInAndPullBacksKeepBallsOneDiameterApartInTrackOrder)
{
    struct Case {
        const char* what;
        std::vector<int> at;
        std::function<void(LevelManager*)> move;
        std::vector<int> expected;
    };
    // In the first case 128 moves to 188 and overruns 170, so the group ahead is moved to 216 and
    // 244. In the roll-in case 100 becomes 112, the overlapping ball goes to 140, the one at 200
    // is not reached and stays, and a new ball enters at 84. In the pull-back 131 - 4 would be
    // 127, so the ball stops at 128.
    const Case cases[] = {
        {"a make-room push reaching the group ahead pushes it on instead of passing it",
         {100, 128, 170, 198},
         [](LevelManager* lm) { lm->pushBallFrom(lm->chain->first()->ball, 60); },
         {160, 188, 216, 244}},
        {"the fast roll-in spaces a ball that overlaps the one behind",
         {100, 110, 200},
         [](LevelManager* lm) {
             lm->rollInBallsLeft = 30;
             lm->ballsLeftToEnter = 40;
             lm->moveBallFastUpdate(1.0f / 60.0f);
         },
         {84, 112, 140, 200}},
        {"a pull-back stops where the gap closes",
         {100, 131},
         [](LevelManager* lm) { lm->pushBallFrom(lm->chain->last()->ball, -4); },
         {100, 128}},
        {"the pause power-up holds the chain but still spaces it",
         {40, 50, 100},
         [](LevelManager* lm) {
             lm->pauseTimeLeft = 7.0f;
             lm->moveBallNormalUpdate(1.0f / 48.0f);
         },
         {40, 68, 100}},
    };
    for (const Case& c : cases) {
        LevelManager* lm = withChain(10, c.at);
        c.move(lm);
        EXPECT_EQ(positions(lm->chain.get()), c.expected) << c.what;
        LevelManager::purgeLevelManager();
    }
}

// A chain that an effect empties before the level is decided is never left standing still.
TEST_F(ChainMotionTest, AChainEmptiedDuringTheRollInIsFedOnAndOneEmptiedDuringTheRollOutEnds)
{
    LevelManager* lm = withChain(10, {200});
    lm->rollInBallsLeft = 5;
    lm->ballsLeftToEnter = 30;
    lm->ballRollingIn();
    // The reference keeps the ball alive once its node is gone, since explode is still to be
    // called on it.
    engine::RefPtr<Ball> only(lm->chain->first()->ball);
    lm->chain->DeleteNode(lm->chain->first());
    only->explode();
    frames(120);
    EXPECT_EQ(lm->rollInBallsLeft, 0);
    EXPECT_TRUE(scheduled(lm, "moveBallNormalUpdate"));
    EXPECT_GE(lm->chain->GetLength(), 5);
    LevelManager::purgeLevelManager();

    lm = withChain(10, {300, 328});
    const int n = static_cast<int>(lm->curvePoints.size());
    // Moves the front ball from 328 to n - 14, the position at which the roll-out starts, while
    // the ball at 300 stays behind.
    lm->pushBallFrom(lm->chain->last()->ball, n - 14 - 328);
    ASSERT_TRUE(scheduled(lm, "ballRollingOut"));
    // Each blast has a radius of 1 around the rear ball and takes out just that one. The second
    // call looks up the first node again because the earlier one has been removed.
    lm->explodeBallInRange(lm->chain->first()->ball->getPosition(), 1.0f);
    lm->explodeBallInRange(lm->chain->first()->ball->getPosition(), 1.0f);
    ASSERT_TRUE(lm->chain->isEmpty());
    frames(5);
    EXPECT_EQ(lm->gameState, kGameStateGameOver);
    EXPECT_FALSE(lm->finishing);
}

TEST_F(ChainMotionTest, BackwardMotionRemovesBallsPushedOffTheStartAndFeedsThemAgain)
{
    LevelManager* lm = withChain(10, {28, 56, 84, 112});
    Ball* marker = Ball::createWithType(kBallTypeTail);
    layer->addChild(marker, 300);
    // The list's head is a sentinel, so a ball parked there moves with backward motion but does
    // not count towards the chain's length or positions.
    lm->chain->head->ball = marker;
    marker->setCurrentPositionInCurve(0);
    // Enough for 112 ticks at 4 steps each. Only 15 have run when two balls remain, so the 388
    // steps still left must be dropped by rule and not used up.
    lm->moveBackwardSteps = 448;

    tick(lm);
    EXPECT_EQ(positions(lm->chain.get()), (std::vector<int>{24, 52, 80, 108}));
    EXPECT_EQ(marker->positionInCurve, -1);
    EXPECT_EQ(lm->moveBackwardSteps, 444);
    // Seven ticks pull back 28 steps. The rear goes from 24 to -4 and is taken out, its place in
    // ballsLeftToEnter is given back, and the ball behind which it stood is now at 24.
    tick(lm, 7);
    EXPECT_EQ(positions(lm->chain.get()), (std::vector<int>{24, 52, 80}));
    EXPECT_EQ(lm->ballsLeftToEnter, 1);
    EXPECT_EQ(countLines("remove balls because of move backwards"), 1);

    // With two balls left, what is left of the backward motion is dropped.
    tick(lm, 7);
    ASSERT_EQ(lm->chain->GetLength(), 2);
    const std::vector<int> two = positions(lm->chain.get());
    tick(lm);
    EXPECT_EQ(lm->moveBackwardSteps, 0);
    EXPECT_EQ(positions(lm->chain.get()), (std::vector<int>{two[0] + 1, two[1] + 1}));
    // Normal motion feeds the two removed balls again. The rear needs 3 more ticks from 25 to 28
    // and then another 28, so the limit of 84 only guards against an endless loop.
    for (int i = 0; i < 28 * 3 && lm->ballsLeftToEnter > 0; ++i) {
        tick(lm);
    }
    EXPECT_EQ(lm->ballsLeftToEnter, 0);
    EXPECT_EQ(lm->chain->GetLength(), 4);
    lm->chain->head->ball = nullptr;
}

TEST_F(ChainMotionTest, GapsBetweenDifferentColoursCloseOnlyByCatchingUp)
{
    // The front ball waits at 200 while the rear group advances. It is touched when the second
    // ball reaches 172, after 172 - 128 = 44 ticks.
    LevelManager* lm = withChain(10, {100, 128, 200});
    lm->chain->last()->ball->ballType = kBallTypeGreen;
    lm->doAttractBallCheck();
    EXPECT_TRUE(lm->attractedBalls->isEmpty());
    tick(lm, 44);
    // The rear group has caught up with the front ball and pushes it.
    EXPECT_EQ(positions(lm->chain.get()), (std::vector<int>{144, 172, 200}));
    tick(lm);
    EXPECT_EQ(positions(lm->chain.get()), (std::vector<int>{145, 173, 201}));
}

TEST_F(ChainMotionTest, MatchingSidesOfAGapRollBackTogetherAtFourStepsATick)
{
    // The colours become red, blue, gap, blue, green. The blue on both sides of the gap is what
    // causes the attraction, and the green ball is pulled back along with the blue one it touches.
    LevelManager* lm = withChain(10, {100, 128, 228, 256}, kBallTypeBlue);
    lm->chain->first()->ball->ballType = kBallTypeRed;
    lm->chain->last()->ball->ballType = kBallTypeGreen;
    lm->doAttractBallCheck();
    EXPECT_EQ(lm->attractedBalls->GetLength(), 1);
    EXPECT_TRUE(scheduled(lm, "attractBallUpdate"));
    lm->attractBallUpdate(1.0f / 60.0f);
    EXPECT_EQ(positions(lm->chain.get()), (std::vector<int>{100, 128, 224, 252}));
    // The gap of 100 must shrink to 28, which takes 18 updates of 4 steps, so 30 is ample.
    for (int i = 0; i < 30 && !lm->attractedBalls->isEmpty(); ++i) {
        lm->attractBallUpdate(1.0f / 60.0f);
    }
    EXPECT_TRUE(lm->attractedBalls->isEmpty());
    EXPECT_FALSE(lm->attractAnyway);
    const std::vector<int> closed = positions(lm->chain.get());
    // The range from 25 to 28 leaves room for the last stride of four to carry the balls slightly
    // past touching.
    EXPECT_LE(closed[2] - closed[1], 28);
    EXPECT_GT(closed[2] - closed[1], 24);
}

TEST_F(ChainMotionTest, TheDangerWarningShowsAt420FromTheEndAndGoesBelow559)
{
    LevelManager* lm = withChain(10, {0});
    const int n = static_cast<int>(lm->curvePoints.size());
    Ball* front = lm->chain->first()->ball;
    // Two single steps lead to n - 420: the first ends at n - 421 and shows nothing, the second
    // brings up the warning.
    front->setCurrentPositionInCurve(n - 422);
    lm->pushBallFrom(front, 1);
    EXPECT_EQ(lm->dangerMask, nullptr);
    lm->pushBallFrom(front, 1);
    ASSERT_NE(lm->dangerMask, nullptr);
    EXPECT_EQ(lm->dangerMask->getParent(), layer.get());
    EXPECT_EQ(lm->dangerMask->getLocalZOrder(), 400);
    EXPECT_EQ(lm->dangerMask->getPosition(), lm->curvePoints.back().position);
    // Holds the sprite after the manager lets go of it, so that its removal from the layer can
    // still be checked.
    engine::RefPtr<engine::Sprite> mask(lm->dangerMask);

    // The warning goes away much further back than it appears: still there at n - 559, dropped at
    // n - 560. A chain wavering around n - 420 therefore does not make it flicker.
    front->setCurrentPositionInCurve(n - 558);
    lm->pushBallFrom(front, -1);
    EXPECT_EQ(lm->dangerMask, mask.get());
    lm->pushBallFrom(front, -1);
    EXPECT_EQ(lm->dangerMask, nullptr);
    frames(70);
    EXPECT_EQ(mask->getParent(), nullptr);
}

TEST_F(ChainMotionTest, TheFrontBallReachingTheHoleRollsTheChainOutAndEndsTheGame)
{
    LevelManager* lm = withChain(10, {0});
    const int n = static_cast<int>(lm->curvePoints.size());
    // Five touching balls with the front one at n - 18, four samples short of the n - 14 that
    // starts the roll-out.
    lm->chain->first()->ball->setCurrentPositionInCurve(n - 130);
    for (int at : {n - 102, n - 74, n - 46, n - 18}) {
        Ball* ball = Ball::createWithType(kBallTypeRed);
        layer->addChild(ball, 300);
        lm->chain->AppendNode(ball);
        ball->setCurrentPositionInCurve(at);
    }
    // Set beforehand so that the later check shows the roll-out took shooting away.
    lm->shooter->canShoot = true;
    lm->ballRollingIn();
    lm->rollInBallsLeft = 0;
    frame();
    ASSERT_TRUE(scheduled(lm, "moveBallNormalUpdate"));
    for (int i = 0; i < 60 && !scheduled(lm, "ballRollingOut"); ++i) {
        frame();
    }
    ASSERT_TRUE(scheduled(lm, "ballRollingOut"));
    EXPECT_GE(lm->chain->last()->ball->positionInCurve, n - 14);
    EXPECT_FALSE(scheduled(lm, "moveBallNormalUpdate"));
    EXPECT_FALSE(lm->shooter->canShoot);
    int framesToEnd = 0;
    // The limit of 300 frames keeps a roll-out that never ends from hanging the test.
    while (lm->gameState == kGameStatePlaying && framesToEnd < 300) {
        frame();
        ++framesToEnd;
    }
    EXPECT_EQ(lm->gameState, kGameStateGameOver);
    EXPECT_TRUE(lm->chain->isEmpty());
    EXPECT_EQ(countLines("GAMEOVER"), 1);
    EXPECT_FALSE(scheduled(lm, "checkFlyingBallUpdate"));
    // Five balls, 6 steps a tick, 28 apart: about 130 / 6 ticks.
    EXPECT_NEAR(framesToEnd, 22, 4);
    // The shrinking of the last balls may outlast the game's end, so a few more frames run before
    // the callbacks are counted, one for each ball.
    frames(10);
    EXPECT_EQ(countLines("shrinkCallback called"), 5);
}
