/*
 * Each test boots a small engine app inside a host that has no window, sends it input and steps it
 * frame by frame, then checks what the app logged, played or counted. The app's single layer turns
 * every callback into evidence: touches and keys become log lines, sounds become requests on the
 * recording backend, and update times go into a list. The host must launch the app before its
 * layer exists, and step at least once before the scene runs and can take input. The director is a
 * shared instance, so each host has to leave it usable for the next test.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/backends/headless/HeadlessHost.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Application.h"
#include "engine/scheduler/Scheduler.h"

namespace {

using namespace engine;
using Key = EventKeyboard::KeyCode;

struct BoardLayer : Layer {
    // Holds one entry for each update call, so its size counts the frames the layer saw and each
    // value is the time step it was given.
    std::vector<float> dts;

    bool init() override
    {
        if (!Layer::init()) {
            return false;
        }
        setTouchEnabled(true);
        setKeypadEnabled(true);
        scheduleUpdate();
        return true;
    }
    void onEnter() override
    {
        Layer::onEnter();
        // Asked for on entering the scene, not in init, so the request comes only once the scene
        // starts running.
        AudioEngine::getInstance().playBackgroundMusic("sound/bgm.mp3", true);
    }
    bool onTouchBegan(Touch* touch, Event*) override
    {
        // Began prints with %f and ended with %.0f, so the expected strings differ: 640.000000
        // here but 640 there.
        log("TOUCH POINT(%f,%f)", touch->getLocation().x, touch->getLocation().y);
        return true;
    }
    void onTouchMoved(Touch*, Event*) override { log("moved"); }
    void onTouchEnded(Touch* touch, Event*) override
    {
        log("ended at %.0f,%.0f", touch->getLocation().x, touch->getLocation().y);
        AudioEngine::getInstance().playEffect("sound/click.mp3");
    }
    void onKeyReleased(Key key, Event*) override { log("onKeyReleased! code=%d", static_cast<int>(key)); }
    void update(float dt) override { dts.push_back(dt); }
};

struct TestApp : ApplicationDelegate {
    // Null until launch has run. The layer belongs to the scene tree, so this pointer is good only
    // while that scene lives.
    BoardLayer* layer = nullptr;
    bool applicationDidFinishLaunching() override
    {
        Director* director = Director::getInstance();
        // NO_BORDER fills the frame and crops the overflow, so part of the 1280 x 720 design area
        // can lie outside the visible area.
        director->getView()->setDesignResolutionSize(1280, 720, ResolutionPolicy::NO_BORDER);
        Scene* scene = Scene::create();
        layer = createWithInit<BoardLayer>();
        scene->addChild(layer);
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override
    {
        Director::getInstance()->stopAnimation();
        log("background");
    }
    void applicationWillEnterForeground() override
    {
        Director::getInstance()->startAnimation();
        log("foreground");
    }
};

HeadlessHost::Options quietOptions(Size frame)
{
    HeadlessHost::Options options;
    options.frameSize = frame;
    // Keeps test output short. The host still captures the lines, which hasLogLine and
    // countLogLinesContaining read.
    options.logToStderr = false;
    return options;
}

TEST(HeadlessHost, TapsDragsAndKeysArriveInDesignUnits)
{
    HeadlessHost host(quietOptions({1440, 960}));
    TestApp app;
    ASSERT_TRUE(host.launch(app));
    host.step();
    // The scale is the larger of 1440/1280 = 1.125 and 960/720 = 1.333. The visible width is then
    // 1440/1.333 = 1080 of 1280 units, which cuts 100 from each side.
    EXPECT_EQ(Director::getInstance()->getVisibleOrigin(), (Vec2{100, 0}));

    host.tap({640, 360});
    EXPECT_TRUE(host.hasLogLine("TOUCH POINT(640.000000,360.000000)"));
    EXPECT_TRUE(host.hasLogLine("ended at 640,360"));

    // Drops the lines of the tap, so the counts below cover the drag alone.
    host.clearLog();
    host.drag({100, 100}, {300, 100}, 4);
    EXPECT_EQ(host.countLogLinesContaining("moved"), 4u);
    EXPECT_TRUE(host.hasLogLine("ended at 300,100"));

    host.pressKey(Key::KEY_BACK);
    host.pressKey(Key::KEY_MENU);
    EXPECT_TRUE(host.hasLogLine("onKeyReleased! code=6"));
    EXPECT_TRUE(host.hasLogLine("onKeyReleased! code=18"));
}

TEST(HeadlessHost, RecordsTheSoundsAskedFor)
{
    HeadlessHost host(quietOptions({1280, 720}));
    TestApp app;
    host.launch(app);
    host.step();
    host.tap({10, 10});
    host.tap({20, 10});
    // Two taps give two effects, but the music is requested once because the layer enters only
    // once.
    EXPECT_EQ(host.getAudio().pathsOf(AudioRequest::Kind::PlayMusic), (std::vector<std::string>{"sound/bgm.mp3"}));
    EXPECT_EQ(host.getAudio().countOf(AudioRequest::Kind::PlayEffect), 2u);
}

TEST(HeadlessHost, FixedStepsAndAZeroFrameAfterComingBack)
{
    HeadlessHost host(quietOptions({1280, 720}));
    TestApp app;
    host.launch(app);
    host.runFor(1.0f);
    EXPECT_EQ(host.getFrameCount(), 60u);
    EXPECT_EQ(app.layer->dts.size(), 59u);  // the scene starts in the first frame
    host.enterBackground();
    // The app stopped the director's animation on going to the background, so these five steps add
    // no updates: 59 + 0 + 2 = 61.
    host.step(5);
    host.enterForeground();
    host.step(2);
    EXPECT_EQ(app.layer->dts.size(), 61u);
    // The first update after the return gets zero, so time spent in the background never reaches
    // the game as one big jump. The next is a normal 1/60.
    EXPECT_EQ(app.layer->dts[59], 0.0f);
    EXPECT_FLOAT_EQ(app.layer->dts[60], 1.0f / 60);
    EXPECT_TRUE(host.hasLogLine("background"));
    EXPECT_TRUE(host.hasLogLine("foreground"));
}

TEST(HeadlessHost, CapturesLinesFromOtherThreadsAndRunsUntilAConditionHolds)
{
    HeadlessHost host(quietOptions({1280, 720}));
    TestApp app;
    host.launch(app);
    bool delivered = false;
    std::thread worker([&] {
        log("from a worker");
        Director::getInstance()->getScheduler()->performFunctionInMainThread([&] { delivered = true; });
    });
    // Joining first means the function is already queued when runUntil starts. It runs on this
    // thread, so the plain bool needs no lock.
    worker.join();
    EXPECT_TRUE(host.runUntil([&] { return delivered; }, 3));
    EXPECT_TRUE(host.hasLogLine("from a worker"));
    // A condition that never holds ends after the frame limit with false instead of hanging.
    EXPECT_FALSE(host.runUntil([] { return false; }, 3));
}

TEST(HeadlessHost, LeavesTheDirectorAsItFoundIt)
{
    {
        HeadlessHost host(quietOptions({1280, 720}));
        TestApp app;
        host.launch(app);
        host.step();
        // The host is destroyed while animation is stopped, so the isAnimating check below shows
        // that its cleanup turns animation back on.
        host.enterBackground();
    }
    Director* director = Director::getInstance();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getView(), nullptr);
    EXPECT_TRUE(director->isAnimating());
}

}  // namespace
