/*
 * Pins down the frame on which actions start, hand over and finish. Tests step the director with
 * fixed frame times and record positions or the step numbers at which callbacks fire. The first
 * step counts as zero time, and time left over when one part ends goes to the next part or loop.
 * The later tests cover pausing, nodes that are not running, and callbacks that stop, remove or
 * start actions while a step is under way.
 */
#include <string>
#include <vector>

#include "ActionFixture.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"

namespace {

using namespace engine;

class ActionTiming : public ActionFixture {};

TEST_F(ActionTiming, FirstStepAdvancesByZeroAndTheStepReachingTheDurationFinishes)
{
    node->runAction(MoveBy::create(1.0f, {60.0f, 0.0f}));
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        frame(0.25f);
        xs.push_back(node->getPositionX());
    }
    // Five frames for four quarters: the first shows 0, and the one that reaches 1 second also
    // ends the action.
    EXPECT_EQ(xs, (std::vector<float>{0.0f, 15.0f, 30.0f, 45.0f, 60.0f}));
    EXPECT_FALSE(running(node));
}

TEST_F(ActionTiming, SixtyHertzSecondFinishesOnTheSixtyFirstFrame)
{
    node->runAction(DelayTime::create(1.0f));
    // The first of these adds nothing, so only 59/60 of a second has passed after the loop.
    for (int i = 0; i < 60; ++i) {
        frame(1.0f / 60);
    }
    EXPECT_TRUE(running(node));
    frame(1.0f / 60);
    EXPECT_FALSE(running(node));
}

TEST_F(ActionTiming, SequenceHandsOverInTheSameStepAndRunsInstantsOnce)
{
    std::string log;
    int step = 0;
    // The step is captured by reference and read when the callback fires, while the letter is
    // copied because the parameter is gone by then. The log thus shows when each mark ran.
    const auto mark = [&](char c) { return CallFunc::create([&, c] { log += std::to_string(step) + c; }); };
    node->runAction(Sequence::create(mark('a'), MoveBy::create(0.5f, {10.0f, 0.0f}), mark('b'),
                                     MoveBy::create(0.5f, {0.0f, 10.0f}), mark('c'), nullptr));
    std::vector<Vec2> positions;
    for (step = 1; step <= 7; ++step) {
        frame(0.25f);
        positions.push_back(node->getPosition());
    }
    // The first move ends at step 3, where b fires and the second move starts within the same
    // step. That move ends two steps later, at 5, together with c.
    EXPECT_EQ(log, "1a3b5c");
    EXPECT_EQ(positions, (std::vector<Vec2>{{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {10, 10}, {10, 10}}));
    EXPECT_FALSE(running(node));
}

TEST_F(ActionTiming, SequenceOfInstantsRunsEachOnceOnTheFirstStep)
{
    std::string log;
    // Without a timed part the sequence has no length, yet both callbacks must run, in order. The
    // second frame shows that they do not run again.
    node->runAction(Sequence::create(CallFunc::create([&] { log += 'x'; }), CallFunc::create([&] { log += 'y'; })));
    frame(0.1f);
    frame(0.1f);
    EXPECT_EQ(log, "xy");
    EXPECT_FALSE(running(node));
}

TEST_F(ActionTiming, SpawnRunsPartsSideBySideAndShortPartsStayAtTheirEnd)
{
    int calls = 0;
    node->runAction(Spawn::create(MoveBy::create(1.0f, {100.0f, 0.0f}), FadeTo::create(0.5f, 0),
                                  CallFunc::create([&] { ++calls; })));
    std::vector<int> opacities;
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        frame(0.25f);
        opacities.push_back(node->getOpacity());
        xs.push_back(node->getPositionX());
    }
    EXPECT_EQ(calls, 1);
    // The fade is over after 0.5 seconds, at the third frame, but the spawn lasts as long as its
    // longest part. The opacity has to hold at 0 while the move goes on.
    EXPECT_EQ(opacities, (std::vector<int>{255, 127, 0, 0, 0}));
    EXPECT_EQ(xs, (std::vector<float>{0.0f, 25.0f, 50.0f, 75.0f, 100.0f}));
    EXPECT_FALSE(running(node));
}

TEST_F(ActionTiming, RepeatRunsTheLoopsBackToBackWithoutLosingTime)
{
    std::vector<int> steps;
    int step = 0;
    node->runAction(
        Repeat::create(Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] { steps.push_back(step); })), 3));
    for (step = 1; step <= 9; ++step) {
        frame(0.1f);
    }
    // A loop is 0.2 seconds, or two frames, after the starting one. The next loop begins in the
    // frame that ends the last, otherwise the gaps would be three frames.
    EXPECT_EQ(steps, (std::vector<int>{3, 5, 7}));
    EXPECT_FALSE(running(node));
}

TEST_F(ActionTiming, RepeatForeverRestartsInTheStepTheLoopEnds)
{
    std::vector<int> steps;
    int step = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] { steps.push_back(step); }))));
    for (step = 1; step <= 9; ++step) {
        frame(0.1f);
    }
    EXPECT_EQ(steps, (std::vector<int>{3, 5, 7, 9}));
    EXPECT_TRUE(running(node));
}

TEST_F(ActionTiming, RepeatForeverCarriesTheOverrunIntoTheNextLoop)
{
    int calls = 0;
    node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] { ++calls; }))));
    frame(0.0f);  // the start
    for (int i = 0; i < 20; ++i) {
        frame(0.15f);
    }
    // If the overrun were dropped, every loop would need two frames of 0.15 seconds and only 10
    // calls would come.
    EXPECT_EQ(calls, 15);  // 3.0 s of 0.2 s loops
}

TEST_F(ActionTiming, ElasticOutStartsAndEndsExactlyAndOvershootsBetween)
{
    EXPECT_EQ(EaseElasticOut::ease(0.0f, 0.3f), 0.0f);
    EXPECT_EQ(EaseElasticOut::ease(1.0f, 0.3f), 1.0f);
    float highest = 0.0f;
    // The two ends are left out because they are checked exactly above; only the values between
    // them may exceed 1.
    for (int i = 1; i < 100; ++i) {
        highest = std::max(highest, EaseElasticOut::ease(static_cast<float>(i) / 100, 0.3f));
    }
    EXPECT_GT(highest, 1.0f);

    node->setPosition(10.0f, 10.0f);
    node->runAction(EaseElasticOut::create(MoveTo::create(0.5f, {110.0f, 10.0f})));
    frame(0.1f);
    EXPECT_EQ(node->getPosition(), (Vec2{10.0f, 10.0f}));
    for (int i = 0; i < 5; ++i) {
        frame(0.1f);
    }
    EXPECT_EQ(node->getPosition(), (Vec2{110.0f, 10.0f}));
    EXPECT_FALSE(running(node));
}

TEST_F(ActionTiming, ReversedMoveByReturnsToTheStart)
{
    node->setPosition(40.0f, 50.0f);
    MoveBy* kick = MoveBy::create(0.1f, {0.0f, -20.0f});
    // The reverse is taken before the kick has run, so it can depend only on the kick's distance
    // and duration.
    MoveBy* back = kick->reverse();
    EXPECT_EQ(back->getDuration(), 0.1f);
    node->runAction(Sequence::create(kick, back, nullptr));
    frame(0.05f);
    frame(0.05f);
    // Half of the 0.1 second kick is done: 10 of the 20 units down.
    EXPECT_EQ(node->getPosition(), (Vec2{40.0f, 40.0f}));
    frame(0.05f);
    EXPECT_EQ(node->getPosition(), (Vec2{40.0f, 30.0f}));
    frame(0.05f);
    frame(0.05f);
    EXPECT_EQ(node->getPosition(), (Vec2{40.0f, 50.0f}));
    EXPECT_FALSE(running(node));
}

TEST_F(ActionTiming, PausedTargetKeepsItsActionsWhereTheyAre)
{
    node->runAction(MoveBy::create(1.0f, {100.0f, 0.0f}));
    frame(0.25f);
    frame(0.25f);
    node->pause();
    // These frames add up to 2.5 seconds, more than the whole move, so time counted during the
    // pause would show after the resume.
    for (int i = 0; i < 10; ++i) {
        frame(0.25f);
    }
    EXPECT_EQ(node->getPositionX(), 25.0f);
    node->resume();
    frame(0.25f);
    EXPECT_EQ(node->getPositionX(), 50.0f);
}

TEST_F(ActionTiming, ActionsOfANodeThatIsNotRunningWaitUntilItEnters)
{
    RefPtr<Node> loose = Node::create();
    loose->runAction(MoveBy::create(0.5f, {10.0f, 0.0f}));
    frame(0.25f);
    frame(0.25f);
    EXPECT_EQ(loose->getPositionX(), 0.0f);
    root->addChild(loose);
    frame(0.25f);
    frame(0.25f);
    // The waiting frames did not use up the starting step: the first frame after entering adds
    // zero and the second adds half of the 0.5 second move.
    EXPECT_EQ(loose->getPositionX(), 5.0f);
}

TEST_F(ActionTiming, ACallbackMayStopItsOwnSequence)
{
    std::string log;
    node->runAction(Sequence::create(CallFunc::create([&] {
                                         log += 'a';
                                         // This stops the very sequence that is calling, so the
                                         // action must survive until its callback returns and must
                                         // not go on to b.
                                         node->stopAllActions();
                                     }),
                                     CallFunc::create([&] { log += 'b'; }), nullptr));
    frame(0.1f);
    frame(0.1f);
    EXPECT_EQ(log, "a");
    EXPECT_FALSE(running(node));
}

TEST_F(ActionTiming, RemoveSelfInASequenceRemovesAndFreesTheNodeAfterTheStep)
{
    struct Probe : Node {
        bool* destroyed = nullptr;
        // Writes through the pointer, so it has to be set before the node can be destroyed.
        ~Probe() override { *destroyed = true; }
    };
    bool destroyed = false;
    auto* probe = new Probe();
    probe->destroyed = &destroyed;
    root->addChild(probe);
    // Gives up the reference from new. The parent now holds the node, and removing it can free it.
    probe->release();
    std::string log;
    probe->runAction(Sequence::create(FadeOut::create(0.1f),
                                      CallFuncN::create([&](Node* n) { log += n == probe ? 'n' : '?'; }),
                                      RemoveSelf::create(), CallFunc::create([&] { log += 'x'; }), nullptr));
    frame(0.1f);
    // This was the fade's zero step. The next frame ends the fade and runs the instants behind it.
    EXPECT_FALSE(destroyed);
    frame(0.1f);
    EXPECT_EQ(log, "n");  // the clean-up of remove-self stops the rest
    EXPECT_TRUE(destroyed);
    // The child that remains is the fixture's own node.
    EXPECT_EQ(root->getChildrenCount(), 1u);
}

TEST_F(ActionTiming, ActionsStartedDuringAStepWaitForTheNextFrame)
{
    node->runAction(CallFunc::create([&] { node->runAction(MoveBy::create(0.2f, {10.0f, 0.0f})); }));
    frame(0.1f);
    EXPECT_TRUE(running(node));
    frame(0.1f);  // the new move's first step, by 0
    EXPECT_EQ(node->getPositionX(), 0.0f);
    frame(0.1f);
    EXPECT_EQ(node->getPositionX(), 5.0f);
}

}  // namespace
