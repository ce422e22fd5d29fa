/*
 * Drives the director by hand with chosen time steps and records the dt that a scene timer
 * receives. The fixture spends one frame entering an empty scene before it schedules the recorder,
 * so dts begins with the test's own frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/MoveActions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace {

using namespace engine;

class FrameLoop : public testing::Test {
protected:
    void SetUp() override
    {
        director->runWithScene(scene);
        director->mainLoop(0.0f);
        scene->schedule([this](float dt) { dts.push_back(dt); }, "record");
    }
    void TearDown() override
    {
        // Brings the shared director back to a running state, whatever state the test ended in.
        director->startAnimation();
        director->resume();
        director->purge();
        AutoreleasePool::getInstance().drain();
    }

    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    std::vector<float> dts;
};

TEST_F(FrameLoop, FirstFrameAfterARestartHasDtZero)
{
    director->mainLoop(0.1f);
    director->stopAnimation();
    // Stopped frames do not reach the timer at all, so these two calls leave no entries, not even
    // zeros.
    director->mainLoop(0.1f);
    director->mainLoop(0.1f);
    EXPECT_EQ(dts, (std::vector<float>{0.1f}));
    director->startAnimation();
    director->mainLoop(5.0f);  // the time spent stopped does not count
    director->mainLoop(0.1f);
    EXPECT_EQ(dts, (std::vector<float>{0.1f, 0.0f, 0.1f}));
}

TEST_F(FrameLoop, PauseFreezesActionsAndTimersButNotTheMainThreadQueue)
{
    scene->runAction(MoveBy::create(1.0f, {10.0f, 0.0f}));
    director->mainLoop(0.5f);
    director->pause();
    bool queued = false;
    director->getScheduler()->performFunctionInMainThread([&] { queued = true; });
    director->mainLoop(0.5f);
    director->mainLoop(0.5f);
    EXPECT_TRUE(queued);
    EXPECT_EQ(dts.size(), 1u);
    // The frame before the pause was the action's first step, which counts as zero. After resume()
    // one frame has dt 0, and the next covers half of the 10 unit move: 5.
    EXPECT_EQ(scene->getPositionX(), 0.0f);
    director->resume();
    director->mainLoop(0.5f);
    director->mainLoop(0.5f);
    EXPECT_EQ(scene->getPositionX(), 5.0f);
    EXPECT_EQ(dts, (std::vector<float>{0.5f, 0.0f, 0.5f}));
}

}  // namespace
