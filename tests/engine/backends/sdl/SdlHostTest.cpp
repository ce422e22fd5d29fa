#include <chrono>
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/actions/MoveActions.h"
#include "engine/backends/sdl/SdlHost.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/scheduler/Scheduler.h"

namespace {

// A layer that notes where its touches began.
class TouchRecorder : public engine::LayerColor {
public:
    // Opaque green stands out from the black bars, which lets the screenshot test tell the design
    // area from the rest.
    static TouchRecorder* create() { return engine::createWithInit<TouchRecorder>(engine::Color4B{0, 200, 0, 255}); }
    bool onTouchBegan(engine::Touch* touch, engine::Event*) override
    {
        // getLocation gives design coordinates, not window pixels, and that mapping is what the
        // first test checks.
        began.push_back(touch->getLocation());
        return true;
    }
    std::vector<engine::Vec2> began;
};

// Shows a green design area of 640 x 360 (show-all) and records touches.
class TestApp : public engine::ApplicationDelegate {
public:
    bool applicationDidFinishLaunching() override
    {
        engine::Director* director = engine::Director::getInstance();
        // SHOW_ALL uses the smaller scale. In a 640 x 480 window that is the lesser of 1 and
        // 1.333, so the area stays 640 x 360 and leaves (480 - 360) / 2 = 60 pixels above and
        // below.
        director->getView()->setDesignResolutionSize(640, 360, engine::ResolutionPolicy::SHOW_ALL);
        engine::Scene* scene = engine::Scene::create();
        recorder = TouchRecorder::create();
        // The recorder has to ask for touches, or the pushed mouse press would not reach it.
        recorder->setTouchEnabled(true);
        scene->addChild(recorder);
        director->runWithScene(scene);
        // Input sent once the scene runs, as a player's would be.
        director->getScheduler()->performFunctionInMainThread([] {
            SDL_Event down{};
            down.type = SDL_MOUSEBUTTONDOWN;
            down.button.button = SDL_BUTTON_LEFT;
            down.button.x = 320;
            down.button.y = 100;  // 40 pixels into the design area, whose top is at 60
            SDL_PushEvent(&down);
            // Queued after the press, so the touch begins before the app is told it went to the
            // background.
            SDL_Event focus{};
            focus.type = SDL_WINDOWEVENT;
            focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            SDL_PushEvent(&focus);
        });
        return true;
    }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }

    // Owned by the scene tree and null until launch, so tests check it before use.
    TouchRecorder* recorder = nullptr;
    int backgrounds = 0;
    int foregrounds = 0;
};

// A green layer that turns blue when touched, in a scene that is otherwise still.
class StillApp : public engine::ApplicationDelegate {
public:
    class Tinted : public engine::LayerColor {
    public:
        static Tinted* create() { return engine::createWithInit<Tinted>(engine::Color4B{0, 200, 0, 255}); }
        bool onTouchBegan(engine::Touch*, engine::Event*) override
        {
            setColor({0, 0, 200});
            return true;
        }
    };

    bool applicationDidFinishLaunching() override
    {
        engine::Director* director = engine::Director::getInstance();
        director->getView()->setDesignResolutionSize(320, 180, engine::ResolutionPolicy::SHOW_ALL);
        engine::Scene* scene = engine::Scene::create();
        layer = Tinted::create();
        layer->setTouchEnabled(true);
        scene->addChild(layer);
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    Tinted* layer = nullptr;
};

class SdlHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SDL reads these when a subsystem starts, so they must be set before a host is created.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override
    {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }
};

TEST_F(SdlHostTest, RunsFramesMapsInputAndWritesTheLastFrame)
{
    engine::SdlHost::Options options;
    options.windowSize = {640, 480};  // taller than 16:9: bars above and below
    options.maxFrames = 4;
    options.screenshotPath = ::testing::TempDir() + "sdl_host.png";
    std::unique_ptr<engine::SdlHost> host = engine::SdlHost::create(options);
    ASSERT_TRUE(host);

    TestApp app;
    ASSERT_TRUE(host->run(app));
    ASSERT_TRUE(app.recorder);
    ASSERT_EQ(app.recorder->began.size(), 1u);
    EXPECT_NEAR(app.recorder->began[0].x, 320.0f, 0.01f);
    // Design y grows upwards while window y grows downwards: 100 - 60 = 40 from the top of the
    // area becomes 360 - 40 = 320.
    EXPECT_NEAR(app.recorder->began[0].y, 320.0f, 0.01f);
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames() > 0, true);

    SDL_Surface* shot = IMG_Load(options.screenshotPath.c_str());
    ASSERT_TRUE(shot);
    // The picture has the size of the whole window, bars included, not that of the design area.
    EXPECT_EQ(shot->w, 640);
    EXPECT_EQ(shot->h, 480);
    auto pixel = [shot](int x, int y) {
        engine::Color4B c;
        // Rows are pitch bytes apart, which can be more than the visible width needs, so the
        // offset is worked out in bytes.
        const auto* row = static_cast<const std::uint8_t*>(shot->pixels) + y * shot->pitch;
        SDL_GetRGBA(*reinterpret_cast<const std::uint32_t*>(row + x * shot->format->BytesPerPixel), shot->format, &c.r,
                    &c.g, &c.b, &c.a);
        return c;
    };
    EXPECT_COLOR_NEAR(pixel(320, 240), engine::Color4B(0, 200, 0, 255));
    // Row 20 lies inside the upper bar, which covers rows 0 to 59.
    EXPECT_COLOR_NEAR(pixel(320, 20), engine::Color4B(0, 0, 0, 255)) << "the letterbox bar stays clear";
    SDL_FreeSurface(shot);
}

// A browser owns the loop and calls one frame at a time.
TEST_F(SdlHostTest, StepRunsOneFrameACallAndStopsAfterTheLast)
{
    engine::SdlHost::Options options;
    options.windowSize = {640, 360};
    options.maxFrames = 3;
    std::unique_ptr<engine::SdlHost> host = engine::SdlHost::create(options);
    ASSERT_TRUE(host);
    TestApp app;
    ASSERT_TRUE(host->start(app));
    engine::Director* director = engine::Director::getInstance();
    // The director is shared and its counter may already hold frames of earlier tests, so only
    // differences are compared. It is read after start, which draws no frame itself.
    const unsigned long before = director->getTotalFrames();
    EXPECT_TRUE(host->step());
    EXPECT_EQ(director->getTotalFrames(), before + 1);
    EXPECT_TRUE(host->step());
    // False means no more frames are wanted, yet this call still ran its frame, as the count of
    // before + 3 confirms.
    EXPECT_FALSE(host->step()) << "the third frame is the last";
    EXPECT_EQ(director->getTotalFrames(), before + 3);
    ASSERT_TRUE(app.recorder);
    EXPECT_EQ(app.recorder->began.size(), 1u) << "events are handled inside the step";
    EXPECT_TRUE(host->screenshotOk());
}

// The first frame shows before the audio device is looked for; a muted game, or one that stops
// after its first frame, never opens it.
TEST_F(SdlHostTest, TheAudioDeviceOpensOnceTheFirstFrameShows)
{
    const struct {
        const char* what;
        bool mute;
        unsigned long frames;
        bool opened;
    } cases[] = {
        {"with sound", false, 3, true},
        {"muted", true, 3, false},
        {"one frame only", false, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SdlHost::Options options;
        options.windowSize = {320, 180};
        options.mute = c.mute;
        options.maxFrames = c.frames;
        std::unique_ptr<engine::SdlHost> host = engine::SdlHost::create(options);
        ASSERT_TRUE(host);
        TestApp app;
        ASSERT_TRUE(host->start(app));
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "before the first frame";
        // step returns false with the last frame, so the frame limit ends this loop.
        while (host->step()) {}
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO) != 0, c.opened);
        // Destroyed by hand so that the shutdown can be checked, and so the next case begins with
        // audio closed.
        host.reset();
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "closed with the host";
    }
}

TEST_F(SdlHostTest, FramesFollowTheDirectorsAnimationInterval)
{
    // A display without a refresh rate (this one) is paced by sleeping to each deadline.
    engine::SdlHost::Options options;
    options.windowSize = {320, 180};
    options.maxFrames = 10;
    std::unique_ptr<engine::SdlHost> host = engine::SdlHost::create(options);
    ASSERT_TRUE(host);
    engine::Director* director = engine::Director::getInstance();
    // Set before the run, and twenty frames a second is slow enough to tell apart from the default
    // pace.
    director->setAnimationInterval(1.0 / 20.0);
    TestApp app;
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(host->run(app));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Puts the shared director back to the usual pace for the tests that follow.
    director->setAnimationInterval(1.0 / 60.0);
    EXPECT_FALSE(host->isVsyncPacing());
    // Nine waits of 50 ms between ten frames; at the default 1/60 they would take 150 ms.
    EXPECT_GE(seconds, 0.44) << "the host kept its own pace";
}

// Every frame runs, but only one that changes what the window shows is presented; what moves,
// input and an uncovered window are shown in the frame they happen.
TEST_F(SdlHostTest, PresentsOnlyFramesThatChangeSomething)
{
    engine::SdlHost::Options options;
    options.windowSize = {320, 180};
    options.fixedFrameDt = 1.0f / 60.0f;
    std::unique_ptr<engine::SdlHost> host = engine::SdlHost::create(options);
    ASSERT_TRUE(host);
    StillApp app;
    ASSERT_TRUE(host->start(app));
    engine::Director* director = engine::Director::getInstance();
    auto presentsIn = [&](int steps) {
        const unsigned long presented = host->getFramesPresented();
        const unsigned long frames = director->getTotalFrames();
        for (int i = 0; i < steps; ++i) {
            host->step();
        }
        EXPECT_EQ(director->getTotalFrames(), frames + static_cast<unsigned long>(steps)) << "every frame runs";
        return host->getFramesPresented() - presented;
    };
    auto push = [](SDL_Event event) { SDL_PushEvent(&event); };

    EXPECT_EQ(presentsIn(1), 1u) << "the first frame";
    EXPECT_EQ(presentsIn(10), 0u) << "nothing moves";

    app.layer->runAction(engine::MoveBy::create(0.5f, {30, 0}));
    EXPECT_GE(presentsIn(20), 19u) << "an action moves the layer every frame but its first";
    presentsIn(20);
    EXPECT_EQ(presentsIn(10), 0u) << "the action is over";

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 160;
    down.button.y = 90;
    push(down);
    EXPECT_EQ(presentsIn(1), 1u) << "the touch turns the layer blue in the frame it arrives";
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    push(up);
    EXPECT_EQ(presentsIn(1), 0u) << "the release changes nothing";

    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    push(exposed);
    EXPECT_EQ(presentsIn(1), 1u) << "an uncovered window is drawn again";
    EXPECT_EQ(presentsIn(5), 0u);
}

// Reloading every picture for another pixel density takes long enough to be seen: after a resize
// the scene is shown at the new size with the pictures it has, and its own load once that is up.
TEST_F(SdlHostTest, ANewSizeIsShownBeforeItsPicturesLoad)
{
    engine::SdlHost::Options options;
    options.windowSize = {320, 180};
    options.fixedFrameDt = 1.0f / 60.0f;
    std::unique_ptr<engine::SdlHost> host = engine::SdlHost::create(options);
    ASSERT_TRUE(host);
    StillApp app;
    ASSERT_TRUE(host->start(app));
    engine::Director* director = engine::Director::getInstance();
    director->setContentScaleRule([](float pixelsPerUnit) { return pixelsPerUnit > 1.5f ? 2.0f : 1.0f; });
    float drawnWith = 0.0f;
    int token = 0;
    director->getScheduler()->scheduleUpdate(&token, 0, [&](float) { drawnWith = director->getContentScaleFactor(); });
    host->step();
    ASSERT_EQ(drawnWith, 1.0f);

    SDL_SetWindowSize(host->getWindow(), 640, 360);
    const unsigned long presented = host->getFramesPresented();
    host->step();
    EXPECT_EQ(host->getFramesPresented(), presented + 1) << "the new size shows in the frame the resize arrives";
    EXPECT_EQ(director->getView()->getFrameSize(), (engine::Size{640, 360}));
    EXPECT_EQ(drawnWith, 1.0f) << "with the pictures it had";
    EXPECT_EQ(director->getContentScaleFactor(), 2.0f) << "its own pictures load once that frame is up";
    host->step();
    EXPECT_EQ(drawnWith, 2.0f);
    director->getScheduler()->unscheduleUpdate(&token);
}

TEST_F(SdlHostTest, NoDisplayGivesOneLogLine)
{
    // Overrides the dummy driver from SetUp, so starting video fails.
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    enginetest::LogCapture log;
    EXPECT_EQ(engine::SdlHost::create({}), nullptr);
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find("no display"), std::string::npos) << log.lines()[0];
    // With a string to fill, the reason goes to the caller instead, and the log count stays at the
    // one line from before.
    std::string error;
    EXPECT_EQ(engine::SdlHost::create({}, &error), nullptr);
    EXPECT_EQ(log.count(), 1u) << "a caller that takes the reason gets no log line";
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
}

}  // namespace
