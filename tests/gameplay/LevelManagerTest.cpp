#include "GameplayFixture.h"

#include "gameplay/board/Shooter.h"
#include "gameplay/track/LevelCatalogue.h"

#include "engine/render/ParticleSystem.h"

namespace {

using LevelManagerTest = GameplayFixture;

// An update is found by its key together with its target, so the same key scheduled for another
// object does not count.
bool scheduled(LevelManager* lm, const char* key)
{
    return engine::Director::getInstance()->getScheduler()->isScheduled(key, lm);
}

}  // namespace

TEST_F(LevelManagerTest, ANewLevelWaitsForTheGuideWithOneBallAtTheStart)
{
    LevelManager* lm = startLevel(1);
    const int n = static_cast<int>(lm->curvePoints.size());
    ASSERT_EQ(lm->chain->GetLength(), 1);
    Ball* first = lm->chain->first()->ball;
    EXPECT_EQ(first->getPosition(), lm->curvePoints.front().position);
    EXPECT_EQ(first->getParent(), layer.get());
    // The ball already waiting at the start is not taken off either count; both still hold the
    // level's full numbers.
    EXPECT_EQ(lm->rollInBallsLeft, 20);
    EXPECT_EQ(lm->ballsLeftToEnter, 80);
    EXPECT_EQ(lm->levelBallTotal, 80);
    EXPECT_EQ(lm->sameColorRunMax, 4);
    EXPECT_EQ(lm->shooterPosition, engine::Vec2(661, 408));
    EXPECT_EQ(lm->shooter->getPosition(), engine::Vec2(661, 408));
    EXPECT_FALSE(lm->shooter->canShoot);
    ASSERT_TRUE(lm->pathGuide);
    EXPECT_EQ(lm->pathGuide->getParent(), layer.get());

    int waited = 0;
    // The ball leaving sample 0 marks the start of the roll-in. The limit of 1000 ends the loop if
    // the guide never arrives; a track of 1600 samples needs about 107 frames.
    while (first->positionInCurve == 0 && waited < 1000) {
        EXPECT_EQ(lm->chain->GetLength(), 1);
        frame();
        ++waited;
    }
    // The guide moves 15 samples a frame; the roll-in starts on the frame after it arrives.
    EXPECT_NEAR(waited, n / 15 + 1, 1);
    EXPECT_FALSE(lm->pathGuide->isActive());
    EXPECT_TRUE(lm->shooter->canShoot);
    EXPECT_TRUE(scheduled(lm, "checkFlyingBallUpdate"));
}

TEST_F(LevelManagerTest, RollInHandsOverToNormalMotionWhenItsBallsHaveEntered)
{
    LevelManager* lm = startLevel(4);
    ASSERT_EQ(lm->rollInBallsLeft, 15);
    // The frames for the guide's trip plus two, enough for the roll-in update to have taken over.
    frames(static_cast<int>(lm->curvePoints.size()) / 15 + 2);
    ASSERT_TRUE(scheduled(lm, "moveBallFastUpdate"));
    for (int i = 0; i < 600 && lm->rollInBallsLeft > 0; ++i) {
        frame();
    }
    // The count reaching 0 does not switch the updates by itself in that frame, so the hand-over
    // gets two more frames.
    frames(2);
    EXPECT_FALSE(scheduled(lm, "moveBallFastUpdate"));
    EXPECT_TRUE(scheduled(lm, "moveBallNormalUpdate"));
    // One ball waited at the start and 15 were fed in, which makes 16, while only the 15 are taken
    // from the 110 still to enter.
    EXPECT_EQ(lm->chain->GetLength(), 16);
    EXPECT_EQ(lm->ballsLeftToEnter, 110 - 15);
    // Fed balls entered exactly one diameter behind the one in front.
    std::vector<int> at = positions(lm->chain.get());
    for (std::size_t i = 1; i < at.size(); ++i) {
        EXPECT_EQ(at[i] - at[i - 1], 28) << "between balls " << i - 1 << " and " << i;
    }
}

TEST_F(LevelManagerTest, ThePoolHoldsTenBallsAndRemovesTheEleventh)
{
    LevelManager* lm = manager(1);
    std::vector<Ball*> balls;
    for (int i = 0; i < 11; ++i) {
        Ball* ball = Ball::create();
        layer->addChild(ball, 300);
        balls.push_back(ball);
    }
    // Being turned away by the full pool takes the ball off the layer, which may drop the last
    // reference; this one keeps it alive for the checks below.
    engine::RefPtr<Ball> eleventh(balls.back());
    for (Ball* ball : balls) {
        lm->addToCachedBallArray(ball);
    }
    EXPECT_EQ(lm->cachedBalls.size(), 10u);
    EXPECT_EQ(eleventh->getParent(), nullptr);
    EXPECT_TRUE(logged("CACHED FULLLLLLL"));
    EXPECT_EQ(balls.front()->getPosition(), lm->parkingPosition);
    EXPECT_EQ(balls.front()->alive, 0.0f);

    lm->addToCachedBallArray(balls.front());  // already pooled: nothing changes
    EXPECT_EQ(lm->cachedBalls.size(), 10u);

    Ball* function = Ball::create();
    layer->addChild(function, 300);
    function->resetBallType(kBallTypeSlowDown);
    engine::RefPtr<Ball> heldFunction(function);
    lm->addToCachedBallArray(function);
    EXPECT_EQ(function->getParent(), nullptr);
    EXPECT_EQ(lm->cachedBalls.size(), 10u);

    Ball* taken = lm->getBallFromCachedBallArray(kBallTypeGreen);
    // The pool gives back the ball added last: ten went in, so index 9 comes out first. Pooled
    // balls remain children of the layer, and taking one sets its colour, its alive flag and its
    // place on the track again.
    EXPECT_EQ(taken, balls[9]);
    EXPECT_EQ(taken->ballType, kBallTypeGreen);
    EXPECT_EQ(taken->alive, 1.0f);
    EXPECT_EQ(taken->positionInCurve, 0);
    EXPECT_EQ(taken->getParent(), layer.get());
    EXPECT_EQ(lm->cachedBalls.size(), 9u);
}

TEST_F(LevelManagerTest, PausingTwiceAndResumingOnceRestoresPlay)
{
    LevelManager* lm = startLevel(1);
    frames(static_cast<int>(lm->curvePoints.size()) / 15 + 30);
    const std::vector<int> before = positions(lm->chain.get());
    // The chain must already be moving, or standing still during the pause would prove nothing.
    ASSERT_GT(before.back(), 0);

    lm->pauseGame();
    // The second call must not store the paused state as the one to return to, or a single resume
    // would leave the level paused.
    lm->pauseGame();
    EXPECT_EQ(lm->gameState, kGameStatePaused);
    EXPECT_EQ(lm->stateBeforePause, kGameStatePlaying);
    EXPECT_FALSE(lm->shooter->canShoot);
    EXPECT_EQ(countLines("pauseGame called"), 2);
    frames(60);
    EXPECT_EQ(positions(lm->chain.get()), before);

    lm->resumeGame();
    EXPECT_EQ(lm->gameState, kGameStatePlaying);
    EXPECT_TRUE(lm->shooter->canShoot);
    frames(5);
    // The chain runs from the rear to the front, so last() is the ball furthest along the track.
    EXPECT_GT(lm->chain->last()->ball->positionInCurve, before.back());
}

TEST_F(LevelManagerTest, WinningRaisesTheUnlockedLevelOnlyAndWrapsAfterTheLast)
{
    // Winning level 3 with 3 unlocked opens level 4. Winning level 5 with 9 unlocked moves on to 6
    // and leaves 9 alone. After level 110 play goes back to level 1 and the unlocked level stays
    // at 110.
    struct Case {
        int level;
        int unlockedBefore;
        int nextLevel;
        int unlockedAfter;
    };
    // The store only raises the unlocked level, so the cases go upwards.
    for (const Case c : {Case{3, 3, 4, 4}, Case{5, 9, 6, 9}, Case{110, 110, 1, 110}}) {
        orvgames::ORVUserDefaultManager::getInstance()->setLevelUnlocked(c.unlockedBefore);
        LevelManager* lm = manager(c.level);
        lm->levelFinished();
        EXPECT_EQ(lm->gameState, kGameStateLevelFinished);
        EXPECT_EQ(lm->currentLevel, c.nextLevel) << "level " << c.level;
        EXPECT_EQ(orvgames::ORVIAPHelper::getInstance()->currentLevel, c.nextLevel) << "level " << c.level;
        EXPECT_EQ(orvgames::ORVUserDefaultManager::getInstance()->getLevelUnlocked(true), c.unlockedAfter)
            << "level " << c.level;
    }
    EXPECT_EQ(countLines("LEVELFINISHED"), 3);
}

TEST_F(LevelManagerTest, TheFinishingSweepScoresTheTrackLeftBehindTheTailMarker)
{
    struct Case {
        int fromEnd;  // samples between the marker and the end of the track
        int score;
    };
    // The marker moves 10 samples at a time while that keeps it short of the end. From 5 it cannot
    // move; from 60 it makes 5 moves, too few for a payment; from 200 it makes 19, which holds
    // three full sixes and pays 300.
    for (const Case c : {Case{5, 0}, Case{60, 0}, Case{200, 300}}) {
        LevelManager* lm = startLevel(2);
        layer->score = 0;
        const int n = static_cast<int>(lm->curvePoints.size());
        Ball* ball = lm->chain->first()->ball;
        // The level's only ball is taken out so that the chain is empty, as after a win. Its
        // pointer was fetched first because the node is gone after this call.
        lm->chain->DeleteNode(lm->chain->first());
        ball->removeFromParent();
        Ball* marker = Ball::createWithType(kBallTypeTail);
        layer->addChild(marker, 300);
        // The head node is not one of the chain's balls: it carries the tail marker, and first()
        // starts after it.
        lm->chain->head->ball = marker;
        marker->setCurrentPositionInCurve(n - c.fromEnd);
        lm->finishing = true;
        for (int i = 0; i < 100 && lm->gameState == kGameStatePlaying; ++i) {
            // The manager's update is called directly, so the sweep runs without the other
            // scheduled work of a frame.
            lm->update(1.0f / 60.0f);
        }
        EXPECT_EQ(lm->gameState, kGameStateLevelFinished) << c.fromEnd;
        // 100 points for every 6 moves of 10 samples.
        EXPECT_EQ(layer->score, c.score) << c.fromEnd;
        // The head lets go of the marker before the layer does. Removing it may destroy it, and
        // the purge below would otherwise find a dangling pointer in the chain.
        lm->chain->head->ball = nullptr;
        marker->removeFromParent();
        LevelManager::purgeLevelManager();
    }
}

TEST_F(LevelManagerTest, AReplayRebuildsTheSameTrackAndCounts)
{
    LevelManager* lm = startLevel(52);
    // This has to be a copy: replayLevel fills curvePoints again, and a reference would compare
    // the new track with itself.
    const std::vector<CurvePoint> track = lm->curvePoints;
    frames(static_cast<int>(track.size()) / 15 + 120);
    ASSERT_GT(lm->chain->GetLength(), 1);
    lm->replayLevel();
    ASSERT_EQ(lm->curvePoints.size(), track.size());
    for (std::size_t i = 0; i < track.size(); ++i) {
        ASSERT_EQ(lm->curvePoints[i].position, track[i].position) << "sample " << i;
    }
    EXPECT_EQ(lm->chain->GetLength(), 1);
    EXPECT_EQ(lm->ballsLeftToEnter, 160);
    EXPECT_EQ(lm->rollInBallsLeft, 35);
    EXPECT_EQ(lm->sameColorRunMax, 3);
    EXPECT_EQ(lm->gameState, kGameStatePlaying);
    // The roll-in update from the first run must be gone, since the replay waits for the guide
    // again.
    EXPECT_FALSE(scheduled(lm, "moveBallFastUpdate"));
    // Only the new chain's ball, the launcher's queue and the pool are on the track layer as balls.
    int balls = 0;
    const Shooter* shooter = lm->shooter;
    for (const auto& child : layer->getChildren()) {
        auto* ball = dynamic_cast<Ball*>(child.get());
        if (ball && (ball == shooter->spareBall || ball == shooter->nextBall || ball == shooter->currentBall)) {
            continue;
        }
        // Pooled balls are still children of the layer but have alive at 0, so this flag separates
        // them from the ball on the track.
        if (ball && ball->alive == 1.0f) {
            ++balls;
        }
    }
    EXPECT_EQ(balls, 1);
}

TEST_F(LevelManagerTest, PurgingTakesEverythingOffTheLayer)
{
    LevelManager* lm = startLevel(3);
    frames(static_cast<int>(lm->curvePoints.size()) / 15 + 60);
    ASSERT_GT(lm->chain->GetLength(), 1);
    LevelManager::purgeLevelManager();
    // lm points to a destroyed object from here on, so the test asks for the existing manager and
    // does not touch the old pointer.
    EXPECT_EQ(LevelManager::existingLevelManager(), nullptr);
    EXPECT_TRUE(logged("~LevelManager called"));
    for (const auto& child : layer->getChildren()) {
        EXPECT_EQ(dynamic_cast<Ball*>(child.get()), nullptr);
        EXPECT_EQ(dynamic_cast<Shooter*>(child.get()), nullptr);
        EXPECT_EQ(dynamic_cast<engine::ParticleSystem*>(child.get()), nullptr);
    }
}

TEST_F(LevelManagerTest, ALevelLeftAloneRollsInAdvancesAndIsLost)
{
    LevelManager* lm = startLevel(1);
    const int n = static_cast<int>(lm->curvePoints.size());
    int frame = 0;
    bool rollingOut = false;
    // The limit is 90 seconds at 60 frames a second, so a level that never ends fails on the state
    // check below and does not hang.
    for (; frame < 60 * 90 && lm->gameState == kGameStatePlaying; ++frame) {
        // The local counter hides the fixture's method of the same name, so the call needs the
        // class name.
        GameplayFixture::frame();
        // Once the roll-out has been seen the flag stays set, even if that update is no longer
        // scheduled later.
        rollingOut = rollingOut || scheduled(lm, "ballRollingOut");
        if (rollingOut) {
            continue;
        }
        // Until the roll-out, balls never overlap and every one is on the layer and in play.
        int previous = -1000;
        for (MyNode* node = lm->chain->first(); node; node = node->next) {
            Ball* ball = node->ball;
            // Walking from the rear forward, each ball must be at least one diameter of 28 samples
            // ahead of the one before. Wider gaps are allowed, and the start value of -1000 lets
            // the first ball pass.
            ASSERT_GE(ball->positionInCurve - previous, 28) << "frame " << frame;
            ASSERT_LT(ball->positionInCurve, n);
            ASSERT_EQ(ball->getParent(), layer.get()) << "frame " << frame;
            ASSERT_EQ(ball->alive, 1.0f) << "frame " << frame;
            previous = ball->positionInCurve;
        }
    }
    EXPECT_EQ(lm->gameState, kGameStateGameOver);
    EXPECT_TRUE(lm->chain->isEmpty());
    // 80 balls do not fit on level 1's track, so some never entered.
    EXPECT_GT(lm->ballsLeftToEnter, 0);
    EXPECT_NE(lm->dangerMask, nullptr);
    // About half a minute: the guide, the roll-in, then 96 units a second.
    EXPECT_GT(frame, 60 * 15);
    EXPECT_LT(frame, 60 * 40);
}
