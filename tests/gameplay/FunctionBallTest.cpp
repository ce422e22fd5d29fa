/*
 * Checks what special balls, those carrying a functionType, do to a running board. A typical case
 * lays out a chain at known curve positions, turns one of its balls into a function ball, and sets
 * the effect off either by calling onFunctionBall directly or by firing a ball with fireAt. It
 * then steps the headless host and compares chain contents, launcher state, timers, sounds or log
 * lines with worked-out values. Cases that wait for an effect to end sample just before and just
 * after the expected moment, so the waits depend on each other and on the order of the calls.
 */
#include "BoardFixture.h"

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

#include <cmath>

namespace {

constexpr BallType R = kBallTypeRed;
constexpr BallType B = kBallTypeBlue;
constexpr BallType G = kBallTypeGreen;

class FunctionBallTest : public BoardFixture {
protected:
    // A chain of `count` balls one diameter apart from position 100, colours from `colours`
    // in turn.
    LevelManager* evenChain(int count, const std::vector<BallType>& colours)
    {
        std::vector<int> at;
        std::vector<BallType> types;
        for (int i = 0; i < count; ++i) {
            // The spacing makes expected positions easy to work out: index 5 sits at 100 + 140 =
            // 240 and index 10 at 380.
            at.push_back(100 + 28 * i);
            // The colours wrap around, so the list must not be empty; with red, blue and green,
            // index 3 is red again.
            types.push_back(colours[static_cast<std::size_t>(i) % colours.size()]);
        }
        return withChain(1, at, types);
    }
    static Ball* ballAt(LevelManager* lm, int index)
    {
        // Walks the links from the first node, so the index has to be below the chain length: the
        // loop does not stop at the end of the list.
        MyNode* node = lm->chain->first();
        for (int i = 0; i < index; ++i) {
            node = node->next;
        }
        return node->ball;
    }
    // The normal chain tick running, as after the roll-in.
    static void rolling(LevelManager* lm) { lm->moveBallFastUpdate(1.0f / 60.0f); }
};

}  // namespace

TEST_F(FunctionBallTest, PausesAddUpAndHoldTheChain)
{
    LevelManager* lm = evenChain(3, {R, B, G});
    Ball* pause = withFunction(lm, 1, kBallTypePause);
    // With null as the first argument no fired ball is involved, and the function ball itself goes
    // second. When a shot sets the effect off, the fired ball goes first and the struck one
    // second.
    lm->onFunctionBall(nullptr, pause);
    lm->onFunctionBall(nullptr, pause);
    // Each call adds 7 seconds, so the second pause extends the first one instead of replacing it.
    EXPECT_FLOAT_EQ(lm->pauseTimeLeft, 14.0f);
    expectSound("sound/fbpause.mp3");
    rolling(lm);
    const std::vector<int> before = positions(lm->chain.get());
    // The chain must still be in place 13.5 seconds into the 14. The further second carries the
    // run to 14.5, past the end of the pause, so the positions must differ by then.
    host->runFor(13.5f);
    EXPECT_EQ(positions(lm->chain.get()), before);
    host->runFor(1.0f);
    EXPECT_NE(positions(lm->chain.get()), before);
}

TEST_F(FunctionBallTest, AFiredBombExplodesEveryChainBallWithin280UnitsTheStruckFunctionBallAmongThem)
{
    // Forty balls reach from 100 to 100 + 28 * 39 = 1192, with the struck one at 660, so the chain
    // is long enough to leave balls outside the blast.
    LevelManager* lm = evenChain(40, {R, B, G});
    Ball* struck = withFunction(lm, 20, kBallTypeSlowDown);
    // The centre is copied and the chain is sorted by distance before the shot, because the
    // explosion removes the struck ball and its neighbours. Distance is measured in a straight
    // line between positions, not along the curve, and exactly 280 counts as inside.
    const engine::Vec2 centre = struck->getPosition();
    std::vector<Ball*> near;
    std::vector<Ball*> far;
    for (MyNode* node = lm->chain->first(); node; node = node->next) {
        (node->ball->getPosition().distance(centre) <= 280.0f ? near : far).push_back(node->ball);
    }
    ASSERT_FALSE(far.empty());
    fireAt(lm, struck->positionInCurve, kBallTypeNone, kBallTypeBomb);
    // An exact length also proves that the fired bomb was not inserted into the chain.
    EXPECT_EQ(lm->chain->GetLength(), static_cast<int>(far.size()));
    for (Ball* ball : far) {
        EXPECT_NE(lm->chain->GetNode(ball), nullptr);
    }
    // The struck ball was a slow-down; without this timer running, its own effect was not started
    // by being blown up.
    EXPECT_FALSE(lm->isTicking("restoreRollingSpeed"));
    EXPECT_EQ(checkBallInvariants(*lm), "");
}

TEST_F(FunctionBallTest, BackwardEndsAPauseAndRollsBack448StepsOnceTheGapsHaveClosed)
{
    // The jump from 328 to 420 is 92 units where touching balls are 28 apart, so there is a gap
    // that has to close before the chain can roll back.
    LevelManager* lm = withChain(1, {300, 328, 420, 448}, {R, B, G, R});
    lm->pauseTimeLeft = 5.0f;
    Ball* backward = withFunction(lm, 0, kBallTypeBackward);
    lm->onFunctionBall(nullptr, backward);
    EXPECT_EQ(lm->pauseTimeLeft, 0.0f);
    EXPECT_EQ(lm->chain->GetNode(backward), nullptr);
    // The roll-back is only noted at first. The flag stays set while the gap closes, and the step
    // count is checked after it has cleared.
    EXPECT_TRUE(lm->backwardPending);
    host->step(60);
    EXPECT_FALSE(lm->backwardPending);
    EXPECT_EQ(lm->moveBackwardSteps, 448);
    rolling(lm);
    host->step(2);
    // Four of the 448 steps must be used up by the end of the rolling tick and these two frames,
    // which shows that the roll-back is really running.
    EXPECT_TRUE(logged("moveBackwardSteps = 444"));
}

TEST_F(FunctionBallTest, MatchAllTakesThreeBallsEachSideAndItself)
{
    LevelManager* lm = evenChain(11, {R, B, G});
    Ball* matchAll = withFunction(lm, 5, kBallTypeMatchAll);
    fireAt(lm, matchAll->positionInCurve, R);
    // The struck ball is index 5 at 240. Three on each side make indexes 2 to 8, positions 156 to
    // 324, so the two outermost balls at either end remain and the red shot is not inserted.
    EXPECT_EQ(positions(lm->chain.get()), (std::vector<int>{100, 128, 352, 380}));
    expectSound("sound/fbmatchall.mp3");
    // Cleared inside a run it only plays its sound.
    lm->explodeBallIgnoreType(matchAll, 6);
    // The four balls left from the shot are still there, so this path removed no neighbours.
    EXPECT_EQ(lm->chain->GetLength(), 4);
}

TEST_F(FunctionBallTest, AColourBallIntoADyeBallRecoloursAlongItsLineAndReloadsTheLauncher)
{
    // No ball of the chain is red, so red found later can only have come from the shot.
    LevelManager* lm = evenChain(6, {B, G});
    Ball* dye = withFunction(lm, 2, kBallTypeDye);
    fireAt(lm, dye->positionInCurve, R);
    EXPECT_NE(lm->chain->GetNode(dye), nullptr);
    // The dye ball is used up but stays in the chain as an ordinary red ball.
    EXPECT_EQ(dye->functionType, kBallTypeNone);
    EXPECT_EQ(dye->ballType, R);
    expectSound("sound/fbdye.mp3");
    // The wave's carrier has left the board by now and handed its colour to the launcher.
    host->step(120);
    EXPECT_EQ(lm->dyeBall, nullptr);
    EXPECT_EQ(lm->shooter->currentBall->ballType, R);
    EXPECT_EQ(checkBallInvariants(*lm), "");
}

TEST_F(FunctionBallTest, TheDyeWaveLeavesAFunctionBallLoadedFromTheStockAsItIs)
{
    LevelManager* lm = evenChain(6, {B, G});
    // Loading takes a ball out of the stock, so one is added first to be sure that there is one to
    // take.
    orvgames::ORVIAPHelper::getInstance()->addFunctionBallNum(kBallTypeBomb, 1);
    ASSERT_TRUE(lm->loadFunctionBallFromInventory(kBallTypeBomb));
    Ball* loaded = lm->shooter->currentBall;
    Ball* dye = withFunction(lm, 2, kBallTypeDye);
    fireAt(lm, dye->positionInCurve, R);
    host->step(120);
    EXPECT_EQ(lm->dyeBall, nullptr);
    // Comparing the pointer shows that the launcher still holds the same ball. The type checks
    // below show that the wave's red was not written into it, which would have turned the bomb
    // into a coloured ball.
    EXPECT_EQ(lm->shooter->currentBall, loaded);
    EXPECT_EQ(loaded->functionType, kBallTypeBomb);
    EXPECT_EQ(loaded->ballType, kBallTypeNone);
    EXPECT_EQ(loaded->expires, 0.0f);
}

TEST_F(FunctionBallTest, AFiredLightningBallThrowsThreeBoltsAndOneClearedFromTheChainLoadsOne)
{
    LevelManager* lm = evenChain(4, {R, B});
    // The launcher's rotation is minus the flight angle minus 90, so a shot at 40 degrees needs
    // -130. Both values are set to describe the same shot.
    lm->shooter->setRotation(-90.0f - 40.0f);
    Ball* fired = Ball::create();
    fired->resetBallType(kBallTypeLightning);
    fired->flightAngle = 40.0f;
    lm->onFunctionBall(fired, ballAt(lm, 1));
    ASSERT_NE(lm->lightningBalls[0], nullptr);
    // The first bolt keeps the angle of the shot, and the other two leave 30 degrees to either
    // side: 40 + 30 = 70 and 40 - 30 = 10.
    EXPECT_FLOAT_EQ(lm->lightningBalls[0]->flightAngle, 40.0f);
    EXPECT_FLOAT_EQ(lm->lightningBalls[1]->flightAngle, 70.0f);
    EXPECT_FLOAT_EQ(lm->lightningBalls[2]->flightAngle, 10.0f);
    EXPECT_EQ(played("sound/lightning.mp3"), 3u);
    host->step(120);
    // After 120 steps the bolts have finished and their slots are empty again, ready for the
    // second half of the test.
    for (const auto& carrier : lm->lightningBalls) {
        EXPECT_EQ(carrier, nullptr);
    }

    Ball* inChain = withFunction(lm, 0, kBallTypeLightning);
    lm->chain->DeleteNode(inChain);
    // With no fired ball there is no direction to throw bolts in, so the effect goes to the
    // launcher as a loaded lightning ball that has no colour and a zero expiry.
    lm->onFunctionBall(nullptr, inChain);
    EXPECT_EQ(lm->shooter->currentBall->functionType, kBallTypeLightning);
    EXPECT_EQ(lm->shooter->currentBall->ballType, kBallTypeNone);
    EXPECT_EQ(lm->shooter->currentBall->expires, 0.0f);
    EXPECT_EQ(checkBallInvariants(*lm), "");
}

TEST_F(FunctionBallTest, SameColourTakesEveryBallOfThatColourFunctionBallsIncluded)
{
    LevelManager* lm = evenChain(9, {R, B, G});
    withFunction(lm, 5, kBallTypePause);
    fireAt(lm, ballAt(lm, 3)->positionInCurve, kBallTypeNone, kBallTypeSameColor);
    // The chain starts as red, blue, green three times over. What is left is the same pattern
    // without its greens, indexes 2, 5 and 8, and index 5 was the pause ball.
    EXPECT_EQ(types(lm), (std::vector<BallType>{R, B, R, B, R, B}));
    // The pause ball was removed for its colour, without starting its pause.
    EXPECT_EQ(lm->pauseTimeLeft, 0.0f);
}

TEST_F(FunctionBallTest, SlowDownHalvesTheSpeedForSevenSecondsAndASecondDoesNotExtendIt)
{
    LevelManager* lm = withChain(1, {100}, {R});
    rolling(lm);
    Ball* slow = Ball::create();
    slow->resetBallType(kBallTypeSlowDown);
    lm->onFunctionBall(nullptr, slow);
    int start = lm->chain->first()->ball->positionInCurve;
    host->runFor(1.0f);
    // Half speed is 24 units a second against the normal 48. The tolerance of 1 allows for
    // positions being whole numbers.
    EXPECT_NEAR(lm->chain->first()->ball->positionInCurve - start, 24, 1);
    host->runFor(4.0f);
    // The second slow-down comes 5 seconds into the first. After another 2.5 seconds the time is
    // 7.5, past the first one's end at 7. Had the second call restarted the timer, the chain would
    // still be slow until 12 and the check for 48 would fail.
    lm->onFunctionBall(nullptr, slow);
    host->runFor(2.5f);
    start = lm->chain->first()->ball->positionInCurve;
    host->runFor(1.0f);
    EXPECT_NEAR(lm->chain->first()->ball->positionInCurve - start, 48, 1);
    expectSound("sound/fbslowdown.mp3");
}

// Fired while the chain still rolls in fast, a slow-down acts from the moment normal motion
// starts, for the time it has left.
TEST_F(FunctionBallTest, ASlowDownDuringTheFastRollInSlowsNormalMotionForItsTimeLeft)
{
    LevelManager* lm = withChain(1, {100}, {R});
    // Every ball enters in the roll-in, so normal motion only moves the chain on.
    lm->rollInBallsLeft = 2;
    lm->ballsLeftToEnter = 2;
    lm->ballRollingIn();
    Ball* slow = Ball::create();
    slow->resetBallType(kBallTypeSlowDown);
    lm->onFunctionBall(nullptr, slow);
    ASSERT_TRUE(host->runUntil([lm] { return lm->isTicking("moveBallNormalUpdate"); }, 300));
    const float rolledIn = lm->slowdownElapsed;
    // The slowed second measured next must fit into what is left of the 7 seconds; this bound
    // leaves more than two.
    ASSERT_LT(rolledIn, 5.0f);
    Ball* rear = lm->chain->first()->ball;
    int start = rear->positionInCurve;
    host->runFor(1.0f);
    EXPECT_NEAR(rear->positionInCurve - start, 24, 1);
    // Whatever the roll-in used up, this wait ends 8 seconds after the slow-down began. With 2
    // seconds rolled in, 2 + 1 + 5 = 8, one second past its end, so full speed must be back.
    host->runFor(7.0f - rolledIn);
    start = rear->positionInCurve;
    host->runFor(1.0f);
    EXPECT_NEAR(rear->positionInCurve - start, 48, 1);
}

TEST_F(FunctionBallTest, AimGivesFourteenSecondsAndArrowsFromTheChainMakeSixArrows)
{
    LevelManager* lm = evenChain(3, {R, B, G});
    Ball* aim = withFunction(lm, 0, kBallTypeAim);
    lm->onFunctionBall(nullptr, aim);
    EXPECT_FLOAT_EQ(lm->shooter->aimTimeLeft, 14.0f);
    Ball* arrow = withFunction(lm, 1, kBallTypeArrow);
    lm->onFunctionBall(nullptr, arrow);
    // Six arrows are one already loaded in the launcher plus five still to come.
    EXPECT_EQ(lm->shooter->arrowShotsLeft, 5.0f);
    EXPECT_EQ(lm->shooter->currentBall->functionType, kBallTypeArrow);
}

TEST_F(FunctionBallTest, StruckFunctionBalls)
{
    // A colour ball into a pause ball is inserted; the pause waits to be cleared.
    LevelManager* lm = evenChain(3, {B, G, B});
    Ball* pause = withFunction(lm, 0, kBallTypePause);
    // The balls sit at 100, 128 and 156, so 184 is one diameter past the last. Red matches none of
    // them, so the shot cannot complete a run and has to stay in the chain.
    Ball* shot = fireAt(lm, 184, R);
    EXPECT_NE(lm->chain->GetNode(shot), nullptr);
    EXPECT_NE(lm->chain->GetNode(pause), nullptr);
    EXPECT_EQ(lm->pauseTimeLeft, 0.0f);
    // A fired arrow takes exactly the ball it hits, a function ball without its effect.
    const int before = lm->chain->GetLength();
    fireAt(lm, pause->positionInCurve, kBallTypeNone, kBallTypeArrow);
    EXPECT_EQ(lm->chain->GetLength(), before - 1);
    EXPECT_EQ(lm->chain->GetNode(pause), nullptr);
    EXPECT_EQ(lm->pauseTimeLeft, 0.0f);
}

TEST_F(FunctionBallTest, RandomEventsNeedTenBallsOnTheTrack)
{
    for (int count : {9, 10}) {
        LevelManager* lm = evenChain(count, {R, B});
        int functions = 0;
        for (int i = 0; i < 40; ++i) {
            // Clearing the cooldown before each tick gives every one of the 40 ticks a chance of
            // an event, instead of waiting for it to run down.
            lm->functionBallCooldown = 0.0f;
            lm->moveBallNormalUpdate(1.0f / 48.0f);
            if (count == 9) {
                // With nine balls the tick still puts the cooldown back to 10 seconds, although no
                // function ball appears.
                EXPECT_FLOAT_EQ(lm->functionBallCooldown, 10.0f);
            }
        }
        for (MyNode* node = lm->chain->first(); node; node = node->next) {
            functions += Ball::isFunctionBall(node->ball) ? 1 : 0;
        }
        EXPECT_EQ(functions > 0, count == 10) << count;
        // The next count needs a board of its own. Gift boxes and their glow are children of the
        // layer, not of the level manager, so they are removed separately. The pointer lm is dead
        // after the purge.
        LevelManager::purgeLevelManager();
        layer->removeChildByTag(LevelManager::GiftBoxTag);
        layer->removeChildByTag(LevelManager::GiftGlowTag);
    }
}

TEST_F(FunctionBallTest, AGiftBoxLastsFourteenAndAHalfSecondsAndATapAddsOneToTheStock)
{
    LevelManager* lm = playing(1);
    // A long pause holds the chain still, so the board does not change under the box during the
    // waits.
    lm->pauseTimeLeft = 100.0f;
    lm->dropFunctionBall(kBallTypeBomb, {640.0f, 360.0f});
    expectSound("sound/dropbox.mp3");
    // The waits of 14.4 and 14.6 seconds in total lie on either side of the 14.5 second lifetime.
    host->runFor(14.4f);
    EXPECT_NE(layer->getChildByTag(LevelManager::GiftBoxTag), nullptr);
    host->runFor(0.2f);
    EXPECT_EQ(layer->getChildByTag(LevelManager::GiftBoxTag), nullptr);
    EXPECT_EQ(layer->getChildByTag(LevelManager::GiftGlowTag), nullptr);

    auto* stock = orvgames::ORVIAPHelper::getInstance();
    // The test compares with the count read here rather than with a fixed number, so it does not
    // depend on the starting stock.
    const int owned = stock->getFunctionBallNum(kBallTypeBomb);
    lm->dropFunctionBall(kBallTypeBomb, {900.0f, 200.0f});
    host->runFor(1.2f);
    auto* box = static_cast<engine::Menu*>(layer->getChildByTag(LevelManager::GiftBoxTag));
    ASSERT_NE(box, nullptr);
    const int flying = lm->flyingBalls->GetLength();
    // The box is a menu whose first child is the item to tap. That child's position is relative to
    // the menu and has to be converted to world space for the host.
    host->tap(box->convertToWorldSpace(box->getChildren().front()->getPosition()));
    EXPECT_EQ(stock->getFunctionBallNum(kBallTypeBomb), owned + 1);
    EXPECT_EQ(layer->getChildByTag(LevelManager::GiftBoxTag), nullptr);
    // An unchanged number of flying balls shows that the tap was taken by the box and did not also
    // fire the launcher.
    EXPECT_EQ(lm->flyingBalls->GetLength(), flying);
    expectSound("sound/collectdropbox.mp3");
}

TEST_F(FunctionBallTest, LoadingFromTheStockGivesBackTheLoadedFunctionBall)
{
    LevelManager* lm = playing(1);
    auto* stock = orvgames::ORVIAPHelper::getInstance();
    const int bombs = stock->getFunctionBallNum(kBallTypeBomb);
    const int aims = stock->getFunctionBallNum(kBallTypeAim);
    // An empty stock must refuse to load. The check is conditional because the starting count is
    // read, not set, by this test.
    if (bombs == 0) {
        EXPECT_FALSE(lm->loadFunctionBallFromInventory(kBallTypeBomb));
    }
    stock->addFunctionBallNum(kBallTypeBomb, 1);
    stock->addFunctionBallNum(kBallTypeAim, 1);
    ASSERT_TRUE(lm->loadFunctionBallFromInventory(kBallTypeBomb));
    EXPECT_EQ(lm->shooter->currentBall->functionType, kBallTypeBomb);
    EXPECT_EQ(lm->shooter->currentBall->expires, 0.0f);
    ASSERT_TRUE(lm->loadFunctionBallFromInventory(kBallTypeAim));
    EXPECT_EQ(lm->shooter->currentBall->functionType, kBallTypeAim);
    // The bomb goes in (+1), is loaded (-1) and comes back when the aim ball replaces it (+1),
    // which leaves one more than at the start. The aim ball is added and loaded, so its count is
    // unchanged.
    EXPECT_EQ(stock->getFunctionBallNum(kBallTypeBomb), bombs + 1);
    EXPECT_EQ(stock->getFunctionBallNum(kBallTypeAim), aims);
}
