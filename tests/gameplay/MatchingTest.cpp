/*
 * Lays out chains of balls at chosen positions on the level's curve, then shoots, clears or lets
 * frames pass, and compares the chain, score, gold, sounds and log with what is expected. The
 * positions given to withChain run from the rear of the chain to its front, with a ball type for
 * each. Neighbours 28 positions apart touch; a larger distance is a gap. Gaps close over several
 * frames, so the host is stepped before the results of a closing are read.
 */
#include "BoardFixture.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

namespace {

constexpr BallType R = kBallTypeRed;
constexpr BallType B = kBallTypeBlue;
constexpr BallType G = kBallTypeGreen;

using MatchingTest = BoardFixture;

}  // namespace

TEST_F(MatchingTest, ABallShotBetweenTwoOfItsColourClearsTheThreeAndScoresThirty)
{
    // The shot lands at 128, 28 away from the reds at 100 and 156, so it touches both. Three balls
    // at ten each make 30, and a clear made directly by a shot brings neither gold nor a combo.
    LevelManager* lm = withChain(1, {40, 100, 156, 300}, {B, R, R, G});
    Ball* shot = fireAt(lm, 128, R);
    EXPECT_EQ(types(lm), (std::vector<BallType>{B, G}));
    EXPECT_EQ(shot->alive, 0.0f);
    EXPECT_EQ(layer->score, 30);
    EXPECT_EQ(layer->gold, 0);
    EXPECT_TRUE(logged("NEED TO CLEAR***"));
    expectSound("sound/collision.mp3");
    expectSound("sound/clear.mp3");
    EXPECT_EQ(played("sound/combo"), 0u);
    EXPECT_EQ(lm->comboCount, 0);
    EXPECT_EQ(checkBallInvariants(*lm), "");
}

TEST_F(MatchingTest, ABallInATightChainPushesTheBallsAheadWhileItSlidesIn)
{
    // The chain has no gap and a green ball already sits at 128, so the shot fits in only if the
    // balls ahead move forward.
    LevelManager* lm = withChain(1, {100, 128, 156, 184}, {B, G, B, G});
    Ball* shot = fireAt(lm, 128, R);
    ASSERT_NE(lm->chain->GetNode(shot), nullptr);
    const std::vector<int> at = positions(lm->chain.get());
    ASSERT_EQ(at.size(), 5u);
    for (std::size_t i = 1; i < at.size(); ++i) {
        // The chain was laid out 28 apart; 27 leaves one position of slack after the slide.
        EXPECT_GE(at[i] - at[i - 1], 27) << i;
    }
    EXPECT_TRUE(logged("b1 index="));
    EXPECT_TRUE(lm->pushPairs.empty());
}

TEST_F(MatchingTest, AThirtyStepGapKeepsARunApartUntilItCloses)
{
    LevelManager* lm = withChain(1, {40, 100, 128, 158, 400}, {B, R, R, R, G});
    MyNode* rearRed = lm->chain->first()->next;
    // The red at 128 touches the one at 100, but the third is 30 further on. With true the run
    // ends at that gap and counts 2, too few to clear. With false the gap is ignored and the count
    // is 3, but nothing is removed, hence the length of 5 below.
    EXPECT_EQ(lm->clearCheck(rearRed, true), 2);
    EXPECT_EQ(lm->clearCheck(rearRed, false), 3);
    EXPECT_EQ(lm->chain->GetLength(), 5);
    lm->doAttractBallCheck();
    host->step(10);
    EXPECT_EQ(types(lm), (std::vector<BallType>{B, G}));
    EXPECT_EQ(layer->score, 30);
}

TEST_F(MatchingTest, MatchAllAndDyeBreakARunWhileABombOfTheColourBelongsToItAndFires)
{
    for (BallType breaker : {kBallTypeMatchAll, kBallTypeDye}) {
        LevelManager* lm = withChain(1, {100, 128, 156, 184, 212}, {R, R, R, R, R});
        withFunction(lm, 2, breaker);
        EXPECT_EQ(lm->clearCheck(lm->chain->first(), false), 2) << breaker;
        // The next round and the bomb case below start from a new manager, not from this chain.
        LevelManager::purgeLevelManager();
    }
    LevelManager* lm = withChain(1, {100, 128, 156, 184, 212, 700}, {R, R, R, G, B, G});
    Ball* bomb = withFunction(lm, 1, kBallTypeBomb);
    EXPECT_EQ(lm->clearCheck(lm->chain->first(), true), 3);
    EXPECT_EQ(bomb->alive, 0.0f);
    // The two balls beside the run went with the bomb; the far one is left.
    EXPECT_EQ(types(lm), (std::vector<BallType>{G}));
    // The three balls of the run pay ten each; the two that the bomb took add nothing.
    EXPECT_EQ(layer->score, 30);
}

TEST_F(MatchingTest, AClearThroughGapClosingIsACombo)
{
    // Removing the reds leaves blue balls at 128 and 240, 112 apart. They have to close up to 28
    // before the three blues form a run, so the second clear comes during the 40 frames below.
    LevelManager* lm = withChain(1, {100, 128, 156, 184, 212, 240, 900}, {B, B, R, R, R, B, G});
    EXPECT_EQ(lm->clearCheck(lm->chain->first()->next->next, true), 3);
    EXPECT_EQ(layer->gold, 0);
    expectSound("sound/clear.mp3");
    host->step(40);
    EXPECT_EQ(types(lm), (std::vector<BallType>{G}));
    EXPECT_EQ(layer->gold, 2);
    EXPECT_EQ(played("sound/combo.mp3"), 1u);
    EXPECT_TRUE(logged("combos = 2"));
    EXPECT_EQ(lm->comboCount, 0);
    // Ten a ball for both clears; the scene's combo display adds its own bonus.
    EXPECT_GE(layer->score, 60);
}

TEST_F(MatchingTest, ClearingTheWholeChainWinsOnlyOnceNoBallIsLeftToEnter)
{
    for (int left : {5, 0}) {
        LevelManager* lm = withChain(1, {100, 128, 156}, {R, R, R});
        lm->ballsLeftToEnter = left;
        // Set beforehand, so that a false afterwards comes from the clear.
        lm->shooter->canShoot = true;
        lm->clearCheck(lm->chain->first(), true);
        EXPECT_TRUE(lm->chain->isEmpty());
        EXPECT_EQ(lm->finishing, left == 0) << left;
        EXPECT_EQ(lm->shooter->canShoot, left != 0) << left;
        LevelManager::purgeLevelManager();
    }
}

TEST_F(MatchingTest, ABallWhoseTargetWasClearedDuringItsSlideStillJoinsTheChain)
{
    LevelManager* lm = withChain(1, {100, 128, 156, 500}, {R, R, R, G});
    Ball* shot = Ball::createWithType(B);
    layer->addChild(shot, 300);
    // Position 184 is 28 ahead of the red at 156. The shot is put among the flying balls by hand
    // and a single update turns it into a sliding one, so the test can step in before the slide
    // ends.
    shot->setPosition(lm->curvePoints[184].position);
    lm->flyingBalls->InsertNode(shot);
    lm->checkFlyingBallUpdate(1.0f / 60.0f);
    ASSERT_EQ(lm->slidingBalls.size(), 1u);
    host->step(3);
    // The reds go while the slide still runs. The shot has to finish at 184 all the same and
    // become the first ball, behind the green one.
    lm->clearCheck(lm->chain->first(), true);
    host->step(15);
    EXPECT_EQ(types(lm), (std::vector<BallType>{B, G}));
    EXPECT_EQ(lm->chain->first()->ball, shot);
    EXPECT_EQ(shot->positionInCurve, 184);
    EXPECT_EQ(checkBallInvariants(*lm), "");
}

// The chain moves on while a ball slides in (12 positions a tick in the fast roll-in): the
// ball goes in beside the ball it struck, never onto another, and the order holds every frame.
TEST_F(MatchingTest, ABallShotIntoTheMovingChainJoinsBesideTheBallItStruck)
{
    for (const bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "fast roll-in" : "normal motion");
        LevelManager* lm = withChain(1, {300, 328, 356, 384, 412}, {B, G, B, G, B});
        lm->rollInBallsLeft = fast ? 40 : 0;
        lm->ballsLeftToEnter = 60;
        lm->ballRollingIn();
        host->step();
        Ball* struck = lm->chain->first()->next->next->ball;
        Ball* shot = Ball::createWithType(R);
        layer->addChild(shot, 300);
        // Starting on the struck ball's own point brings the hit about at once, wherever the
        // moving chain has got to.
        shot->setPosition(lm->curvePoints[static_cast<std::size_t>(struck->positionInCurve)].position);
        shot->flightAngle = 90.0f;
        lm->flyingBalls->InsertNode(shot);
        for (int frame = 0; frame < 20; ++frame) {
            host->step();
            const std::vector<int> at = positions(lm->chain.get());
            for (std::size_t i = 1; i < at.size(); ++i) {
                ASSERT_GE(at[i] - at[i - 1], 28) << "frame " << frame << ", ball " << i;
            }
        }
        MyNode* node = lm->chain->GetNode(shot);
        ASSERT_NE(node, nullptr);
        // Either side of the struck ball will do, as long as no other ball lies between the two.
        EXPECT_TRUE(node->prev->ball == struck || (node->next && node->next->ball == struck));
        EXPECT_EQ(shot->getPosition(), lm->curvePoints[static_cast<std::size_t>(shot->positionInCurve)].position);
        LevelManager::purgeLevelManager();
    }
}

TEST_F(MatchingTest, ThePopUpForThreeBallsReadsPlusThirty)
{
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    engine::Texture2D* texture = engine::Texture2D::createWithRGBA(1, 1, pixel);
    auto* cache = engine::SpriteFrameCache::getInstance();
    // The digits are told apart below by their frame pointers, so one white pixel serves for all
    // three names.
    for (const char* name : {"number/default/plus.png", "number/default/3.png", "number/default/0.png"}) {
        cache->addSpriteFrame(engine::SpriteFrame::createWithTexture(texture, {0, 0, 1, 1}), name);
    }
    LevelManager* lm = withChain(1, {100}, {R});
    const std::size_t before = layer->getChildrenCount();
    lm->showClearBallScore(3, {300.0f, 300.0f});
    EXPECT_EQ(layer->score, 30);
    ASSERT_EQ(layer->getChildrenCount(), before + 1);
    engine::Node* popup = nullptr;
    for (const auto& child : layer->getChildren()) {
        if (child->getPosition() == engine::Vec2{300.0f, 300.0f}) {
            popup = child.get();
        }
    }
    ASSERT_NE(popup, nullptr);
    std::vector<std::pair<engine::SpriteFrame*, float>> digits;
    for (const auto& child : popup->getChildren()) {
        digits.emplace_back(static_cast<engine::Sprite*>(child.get())->getSpriteFrame(), child->getPositionX());
    }
    EXPECT_EQ(digits, (std::vector<std::pair<engine::SpriteFrame*, float>>{
                          {cache->getSpriteFrameByName("number/default/plus.png"), 0.0f},
                          {cache->getSpriteFrameByName("number/default/3.png"), 17.0f},
                          {cache->getSpriteFrameByName("number/default/0.png"), 34.0f}}));
    host->runFor(1.6f);
    EXPECT_EQ(layer->getChildrenCount(), before);
    // The cache is shared by the whole process; the made-up frames must not stay for later tests.
    cache->removeSpriteFrames();
}
