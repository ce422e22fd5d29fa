/*
 * Follows scenes through replacement, a fade and the end of the director by reading one log of
 * lifecycle and touch notes. A note is the scene's name, a mark and the frame number: + entered, !
 * transition finished, - exited, t touched, so A-@2 means A left on frame 2. Scene changes asked
 * of the director happen in the next frame(), so the tests run one before reading the log. Scenes
 * reach the fixture's log and counter by pointer, so both must outlive them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"

namespace {

using namespace engine;

// A scene whose layer logs its life and the touches it hears, with the frame number.
struct LoggedScene : Scene {
    std::string name;
    std::string* log = nullptr;
    const unsigned long* frame = nullptr;

    void note(const std::string& what) { *log += name + what + "@" + std::to_string(*frame) + " "; }
    void onEnter() override
    {
        Scene::onEnter();
        note("+");
    }
    void onEnterTransitionDidFinish() override
    {
        Scene::onEnterTransitionDidFinish();
        note("!");
    }
    void onExit() override
    {
        // Noted before the base call, the reverse of onEnter(), so both marks fall within the time
        // the base class has the scene entered.
        note("-");
        Scene::onExit();
    }
};

struct TouchCounter : Layer {
    LoggedScene* owner = nullptr;
    bool onTouchBegan(Touch*, Event*) override
    {
        owner->note("t");
        return true;
    }
};

class SceneChange : public testing::Test {
protected:
    void TearDown() override
    {
        // Scenes may still write exit notes here, so this belongs in TearDown(), while log and
        // frameNumber exist.
        Director::getInstance()->purge();
        AutoreleasePool::getInstance().drain();
    }

    LoggedScene* make(const std::string& name)
    {
        auto* scene = createWithInit<LoggedScene>();
        scene->name = name;
        scene->log = &log;
        scene->frame = &frameNumber;
        auto* layer = createWithInit<TouchCounter>();
        layer->owner = scene;
        scene->addChild(layer);
        layer->setTouchEnabled(true);
        return scene;
    }

    void frame()
    {
        // Counted before the loop runs, so notes from the first frame read @1.
        ++frameNumber;
        Director::getInstance()->mainLoop(1.0f / 60);
    }

    void tapDuringNextFrame()
    {
        Director::getInstance()->getEventDispatcher()->queueTouch(EventTouch::EventCode::BEGAN, 1, {5, 5});
        Director::getInstance()->getEventDispatcher()->queueTouch(EventTouch::EventCode::ENDED, 1, {5, 5});
    }

    std::string log;
    unsigned long frameNumber = 0;
};

TEST_F(SceneChange, ReplacingSwapsScenesInTheSameFrame)
{
    Director* director = Director::getInstance();
    LoggedScene* first = make("A");
    director->runWithScene(first);
    EXPECT_EQ(director->getRunningScene(), nullptr);
    frame();
    EXPECT_EQ(director->getRunningScene(), first);
    director->replaceScene(make("B"));
    frame();
    EXPECT_EQ(log, "A+@1 A!@1 A-@2 B+@2 B!@2 ");
}

TEST_F(SceneChange, FadeHandsOverAtItsEndWithNoInputMeanwhile)
{
    Director* director = Director::getInstance();
    // Held by RefPtr because the test still asks about A after the director has given it up.
    const RefPtr<LoggedScene> a = make("A");
    director->runWithScene(a);
    frame();
    tapDuringNextFrame();
    frame();
    EXPECT_EQ(log, "A+@1 A!@1 At@2 ");
    log.clear();

    const RefPtr<LoggedScene> b = make("B");
    director->replaceScene(TransitionFade::create(1.0f, b));
    frame();  // frame 3: the transition starts and B enters
    EXPECT_EQ(log, "B+@3 ");
    // Both scenes are entered during the fade, but the new one stays hidden until the half.
    EXPECT_TRUE(a->isRunning());
    EXPECT_FALSE(b->isVisible());

    // One second of 60 Hz frames after the first (zero) step: the end comes on frame 3 + 61.
    for (int i = 0; i < 60; ++i) {
        tapDuringNextFrame();
        frame();
        // Frame 4 is the zero step, so frame 33 has played 29/60 of a second and frame 34 reaches
        // 30/60, the half.
        if (frameNumber == 3 + 30) {
            EXPECT_TRUE(a->isVisible());
            EXPECT_FALSE(b->isVisible());
        }
        if (frameNumber == 3 + 31) {  // half-way: the old scene is black, the new one shows
            EXPECT_FALSE(a->isVisible());
            EXPECT_TRUE(b->isVisible());
        }
    }
    EXPECT_EQ(log, "B+@3 ");
    EXPECT_TRUE(a->isRunning());
    // The loop ended at 59/60. This frame completes the second, and A leaves before B hears that
    // the transition is finished.
    frame();
    EXPECT_EQ(log, "B+@3 A-@64 B!@64 ");
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(director->getRunningScene(), b);

    log.clear();
    tapDuringNextFrame();
    frame();
    EXPECT_EQ(log, "Bt@65 ");
}

TEST_F(SceneChange, ReplacingAnUnfinishedTransitionCompletesItFirst)
{
    Director* director = Director::getInstance();
    director->runWithScene(make("A"));
    frame();
    director->replaceScene(TransitionFade::create(1.0f, make("B")));
    frame();
    frame();
    director->replaceScene(make("C"));
    frame();
    // On frame 4 the fade is finished at once: A exits and B gets its ! before B is exited in turn
    // and C enters, so B still sees its full sequence of calls.
    EXPECT_EQ(log, "A+@1 A!@1 B+@2 A-@4 B!@4 B-@4 C+@4 C!@4 ");
    tapDuringNextFrame();
    frame();
    EXPECT_EQ(log.substr(log.size() - 5), "Ct@5 ");
}

TEST_F(SceneChange, EndPurgesOnTheNextFrame)
{
    Director* director = Director::getInstance();
    director->runWithScene(make("A"));
    frame();
    // Only a request: hasEnded() stays false until the next frame has taken the scene down.
    director->end();
    EXPECT_FALSE(director->hasEnded());
    frame();
    EXPECT_TRUE(director->hasEnded());
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(log, "A+@1 A!@1 A-@2 ");
}

}  // namespace
