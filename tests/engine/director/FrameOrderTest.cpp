/*
 * Fixes the order of work within one director frame by letting each stage append a word to the
 * same local string. Actions, updates, timers, queued functions, drawing and the autorelease drain
 * each have a probe.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/actions/InstantActions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/director/SceneRenderer.h"
#include "engine/nodes/Node.h"
#include "engine/scheduler/Scheduler.h"

namespace {

struct RecordingRenderer : engine::SceneRenderer {
    explicit RecordingRenderer(std::string* order) : order_(order) {}
    void drawScene(engine::Scene*) override { *order_ += "draw "; }
    std::string* order_;
};

struct Noisy : engine::Ref {
    explicit Noisy(std::string* order) : order_(order) {}
    ~Noisy() override { *order_ += "drain "; }
    std::string* order_;
};

TEST(FrameOrder, ActionsThenUpdatesThenTimersThenQueueThenDrawThenDrain)
{
    engine::Director* director = engine::Director::getInstance();
    engine::Scheduler* scheduler = director->getScheduler();
    std::string order;
    RecordingRenderer renderer(&order);
    director->setRenderer(&renderer);
    int target = 0;
    // Registration runs timer, update, queue, action, so the expected string cannot come from the
    // order of registration. The address of target serves as the key for removal.
    scheduler->schedule([&](float) { order += "timer "; }, &target, 0.0f, false, "timer");
    scheduler->scheduleUpdate(&target, 0, [&](float) {
        order += "update ";
        (new Noisy(&order))->autorelease();
    });
    scheduler->performFunctionInMainThread([&] { order += "queue "; });
    engine::RefPtr<engine::Node> node = engine::Node::create();
    // The node belongs to no scene, so the test enters it by hand and calls onExit() to match.
    node->onEnter();
    node->runAction(engine::CallFunc::create([&] { order += "action "; }));

    director->mainLoop(1.0f / 60);

    EXPECT_EQ(order, "action update timer queue draw drain ");
    node->onExit();
    // The callbacks capture locals by reference and must be gone before the test returns.
    scheduler->unscheduleAllForTarget(&target);
    director->setRenderer(nullptr);
}

}  // namespace
