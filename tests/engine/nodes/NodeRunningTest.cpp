/*
 * Checks what happens to nodes as they start and stop running: the order of enter and exit calls,
 * the pausing of timers and actions, and who keeps a node alive. Logging nodes append a sign and
 * their name to one string, and the tests compare that string with the expected sequence. Tests
 * that need time advance the shared Director by hand with fixed steps, so nothing depends on the
 * real clock. A last test checks the default sizes of scenes and layers against the design
 * resolution.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/MoveActions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

namespace {

using namespace engine;

// Logs its running-state calls and can run a hook inside onEnter / onExit.
struct Logged : Node {
    // Must be set before the node enters or exits, since those calls write through it unchecked.
    // The string is owned by the test and has to outlive the node.
    std::string* log = nullptr;
    // Runs after Node::onEnter, when the node's own children have been entered but later siblings
    // have not.
    std::function<void()> onEnterHook;
    // Runs before Node::onExit, so tree changes made here happen while the parent is still walking
    // its children.
    std::function<void()> onExitHook;
    int updates = 0;
    int ticks = 0;

    void onEnter() override
    {
        *log += "+" + getName();
        Node::onEnter();
        if (onEnterHook) {
            onEnterHook();
        }
    }
    void onEnterTransitionDidFinish() override
    {
        *log += "!" + getName();
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override
    {
        *log += "-" + getName();
        if (onExitHook) {
            onExitHook();
        }
        Node::onExit();
    }
    void update(float) override { ++updates; }
    void tick(float) { ++ticks; }
};

RefPtr<Logged> logged(std::string* log, const std::string& name)
{
    RefPtr<Logged> node = createWithInit<Logged>();
    node->log = log;
    node->setName(name);
    return node;
}

void frame(float dt)
{
    Director::getInstance()->mainLoop(dt);
}

TEST(NodeRunning, EnteringAndExitingReachTheWholeSubtreeOnce)
{
    std::string log;
    RefPtr<Logged> root = logged(&log, "r");
    RefPtr<Logged> a = logged(&log, "a");
    root->addChild(a);
    a->addChild(logged(&log, "b"));
    root->onEnter();
    root->onEnterTransitionDidFinish();
    // Names are logged before the base call passes the event on, so parents come before children.
    // The second pass starts only after the whole subtree has entered.
    EXPECT_EQ(log, "+r+a+b!r!a!b");
    EXPECT_TRUE(a->getChildByName("b")->isRunning());

    log.clear();
    root->addChild(logged(&log, "c"));  // a running parent enters the child at once
    EXPECT_EQ(log, "+c!c");
    log.clear();
    root->onExit();
    EXPECT_EQ(log, "-r-a-b-c");
    EXPECT_FALSE(a->isRunning());
    root->cleanup();
    AutoreleasePool::getInstance().drain();
}

TEST(NodeRunning, TreeChangesInsideEnterAndExitSkipNoOneAndRepeatNoOne)
{
    std::string log;
    RefPtr<Logged> root = logged(&log, "r");
    RefPtr<Logged> a = logged(&log, "a");
    RefPtr<Logged> b = logged(&log, "b");
    RefPtr<Logged> c = logged(&log, "c");
    root->addChild(a);
    root->addChild(b);
    root->addChild(c);
    a->onEnterHook = [&] {
        root->removeChild(b);               // not yet entered: never enters
        root->addChild(logged(&log, "n"));  // enters once, through addChild
    };
    root->onEnter();
    // While a is entering, root already counts as running, so adding n enters it at once, ahead of
    // c. There is no "!n", because root's transition has not finished.
    EXPECT_EQ(log, "+r+a+n+c");

    log.clear();
    a->onExitHook = [&] { root->removeChild(c); };
    root->onExit();
    // The hook removes c while root is exiting its children, so c exits through removeChild,
    // before n, and must not exit again when the walk goes on.
    EXPECT_EQ(log, "-r-a-c-n");
    root->cleanup();
    AutoreleasePool::getInstance().drain();
}

TEST(NodeRunning, TimersAndUpdatesRunOnlyWhileRunningAndStopWithCleanup)
{
    std::string log;
    RefPtr<Logged> root = logged(&log, "r");
    RefPtr<Logged> node = logged(&log, "n");
    node->scheduleUpdate();
    node->schedule(&Logged::tick, 0.1f);
    frame(0.1f);
    EXPECT_EQ(node->updates, 0);  // not running yet
    root->addChild(node);
    root->onEnter();
    frame(0.1f);
    frame(0.1f);
    EXPECT_EQ(node->updates, 2);
    EXPECT_EQ(node->ticks, 2);

    node->schedule(&Logged::tick, 0.05f);  // the same function again: only the interval changes
    frame(0.1f);
    // One 0.1 s frame holds two intervals of 0.05 s, so the count goes from 2 to 4. A second,
    // separate timer would have added more.
    EXPECT_EQ(node->ticks, 4);
    EXPECT_TRUE(node->isScheduled(&Logged::tick));

    node->removeFromParent();
    frame(0.1f);
    // The third update came from the frame before the removal; removeFromParent also cleans up, so
    // the last frame adds none.
    EXPECT_EQ(node->updates, 3);
    EXPECT_FALSE(node->isScheduled(&Logged::tick));
    root->onExit();
    root->cleanup();
    AutoreleasePool::getInstance().drain();
}

TEST(NodeRunning, RemovingWithoutCleanupKeepsActionsAndTimersForLater)
{
    std::string log;
    RefPtr<Logged> root = logged(&log, "r");
    root->onEnter();
    RefPtr<Logged> node = logged(&log, "n");
    root->addChild(node);
    node->runAction(MoveBy::create(1.0f, {10.0f, 0.0f}));
    int onceCalls = 0;
    node->scheduleOnce([&](float) { ++onceCalls; }, 0.5f, "once");
    frame(0.25f);
    node->removeFromParentAndCleanup(false);
    frame(0.25f);
    frame(0.25f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // 0.75 s of frames have passed, more than the 0.5 s delay, but the node was running for only
    // 0.25 s of them.
    EXPECT_EQ(onceCalls, 0);
    root->addChild(node);
    frame(0.25f);
    frame(0.25f);
    EXPECT_EQ(onceCalls, 1);
    // The node ran for three frames of 0.25 s, of which two count towards the move: 0.5 s of 1 s
    // gives half of the 10 units.
    EXPECT_EQ(node->getPositionX(), 5.0f);
    root->onExit();
    root->cleanup();
    AutoreleasePool::getInstance().drain();
}

TEST(NodeRunning, RunningNodesAreKeptAliveByTheirActionsAndTimers)
{
    struct Probe : Node {
        bool* destroyed = nullptr;
        ~Probe() override { *destroyed = true; }
    };
    bool destroyed = false;
    auto* probe = new Probe();
    probe->destroyed = &destroyed;
    probe->runAction(MoveBy::create(1.0f, Vec2::ZERO));
    probe->scheduleOnce([](float) {}, 1.0f, "later");
    // Gives up the reference from new, leaving only those held by the action and the timer. Each
    // must hold its own, as the steps below drop them one by one.
    probe->release();
    EXPECT_FALSE(destroyed);
    probe->stopAllActions();
    EXPECT_FALSE(destroyed);
    probe->unscheduleAllCallbacks();
    // The probe is gone from here on and must not be touched; the flag can still be read because
    // it lives in the test.
    EXPECT_TRUE(destroyed);
    AutoreleasePool::getInstance().drain();
}

TEST(NodeRunning, SceneAndLayersCoverTheDesignArea)
{
    View* view = View::create("nodes", {640, 360});
    // The design size differs from the 640 × 360 of the view, so the checks below show which of
    // the two the nodes take.
    view->setDesignResolutionSize(1280, 720, ResolutionPolicy::SHOW_ALL);
    Director::getInstance()->setView(view);
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    LayerColor* shade = LayerColor::create({10, 20, 30, 40});
    LayerColor* strip = LayerColor::create({0, 0, 0, 255}, 100, 5);
    EXPECT_EQ(scene->getContentSize(), (Size{1280, 720}));
    EXPECT_EQ(layer->getContentSize(), (Size{1280, 720}));
    EXPECT_EQ(shade->getContentSize(), (Size{1280, 720}));
    EXPECT_EQ(shade->getColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(shade->getOpacity(), 40);
    EXPECT_EQ(strip->getContentSize(), (Size{100, 5}));
    layer->setPosition(5, 5);
    EXPECT_EQ(layer->getBoundingBox().origin, (Vec2{5, 5}));
    // The Director is shared by all tests in the process, so the view must not stay set for the
    // next one.
    Director::getInstance()->setView(nullptr);
    AutoreleasePool::getInstance().drain();
}

}  // namespace
