// The desktop game in a real window on a virtual display of its own, without a window manager and
// under openbox: switched to fullscreen and back with F11 and Alt+Enter, the window shows exactly
// what a fresh start at the same size shows (nothing zoomed, stale or mixed), read back from the
// display as the player sees it; the settings panel's Fullscreen switch follows the window. Skips
// when Xvfb (or, for its case, openbox) cannot be started.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameApp.h"
#include "GameSession.h"
#include "engine/backends/sdl/SdlHost.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/MenuItemToggle.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/scene/GameLayer.h"
#include "screens/GameSceneLink.h"
#include "screens/LayerWelcome.h"
#include "screens/SceneSearch.h"
#include "screens/SettingsLayer.h"
#include "support/TempDirectory.h"
#include "support/WaitUntil.h"
#include "support/XvfbDisplay.h"

// Last: Xlib's macros (None, Bool, Status) would rename names in the headers above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "support/OpenboxSession.h"

// Mesa's compiled shaders and SDL's D-Bus connection hold memory for the life of the process,
// allocated from code whose stacks cannot be told apart; the headless tests check for leaks.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
// Long enough for the pause panel's entrance and the focus frame's pulse, in game time.
constexpr float kPauseSettleSeconds = 3.0f;
// Real time for one wait: a frame of a 1920x1080 window drawn in software on a loaded machine
// can take a good part of a second.
constexpr double kWaitSeconds = 300.0;
constexpr float kFrameSeconds = 1.0f / 60.0f;

// What a window shows on the display, as the X server holds it.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB, rows from the top

    bool operator==(const Picture& other) const = default;
};

// How two pictures differ, for a failure message.
std::string difference(const Picture& got, const Picture& expected)
{
    if (got.width != expected.width || got.height != expected.height) {
        return std::to_string(got.width) + "x" + std::to_string(got.height) + " against " +
               std::to_string(expected.width) + "x" + std::to_string(expected.height);
    }
    int count = 0;
    int left = got.width;
    int top = got.height;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < got.height; ++y) {
        for (int x = 0; x < got.width; ++x) {
            const std::size_t i =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(got.width) + static_cast<std::size_t>(x);
            if (got.pixels[i] != expected.pixels[i]) {
                ++count;
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    return std::to_string(count) + " pixels differ, within x " + std::to_string(left) + "-" + std::to_string(right) +
           ", y " + std::to_string(top) + "-" + std::to_string(bottom);
}

// The game as a desktop player starts it, in a window of the SdlHost on the display, its frames
// stepped by the test at a fixed game time each. Leaving it undoes what a process exit would.
class WindowGame {
public:
    WindowGame(const std::string& display, bool fullscreen)
    {
        gamesession::prepareEnvironment(_data.path() + "/");
        engine::SdlHost::Options options;
        options.mute = true;
        options.fullscreen = fullscreen;
        options.fixedFrameDt = kFrameSeconds;
        std::string error;
        _host = engine::SdlHost::create(options, &error);
        EXPECT_NE(_host, nullptr) << error;
        GameLaunchSettings settings;
        settings.seed = 1;
        _app = std::make_unique<GameApp>(settings);
        _started = _host && _host->start(*_app);
        _x = XOpenDisplay(display.c_str());
    }
    ~WindowGame()
    {
        if (_x) {
            XCloseDisplay(_x);
        }
        LevelManager::purgeLevelManager();
        _host.reset();
        _app.reset();
        gamesession::tearDownEnvironment();
    }
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    bool started() const { return _started && _x; }
    engine::SdlHost& host() { return *_host; }

    // Steps until the condition holds; false when the program stops first or the wait is over.
    bool stepUntil(const std::function<bool()>& condition)
    {
        bool running = true;
        return waitUntil([&] { return !running || condition(); }, kWaitSeconds, [&] { running = _host->step(); }) &&
               running;
    }
    void pressKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE)
    {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.sym = key;
            event.key.keysym.mod = modifiers;
            event.key.windowID = SDL_GetWindowID(_host->getWindow());
            SDL_PushEvent(&event);
        }
    }
    // Level 1 from the main menu, paused with the P key once it plays, and left until the pause
    // panel has settled: a screen that stands still, the same in every run.
    bool pauseLevelOne()
    {
        if (!stepUntil([] { return scenesearch::find<LayerWelcome>() && !scenesearch::inTransition(); })) {
            return false;
        }
        // How long the loading screen took (its pictures decode on threads) changes how many
        // draws the menu made: the level starts from the same seed in every run.
        engine::setRandomSeed(1);
        gamescene::setCurrentLevel(1);
        engine::Director::getInstance()->replaceScene(gamescene::createScene());
        if (!stepUntil([] { return scenesearch::find<GameLayer>() && !scenesearch::inTransition(); })) {
            return false;
        }
        pressKey(SDLK_p);
        if (!stepUntil([] { return LevelManager::sharedLevelManager()->gameState == kGameStatePaused; })) {
            return false;
        }
        const unsigned long pausedAt = engine::Director::getInstance()->getTotalFrames();
        return stepUntil([&] {
            const auto frames = static_cast<float>(engine::Director::getInstance()->getTotalFrames() - pausedAt);
            return frames * kFrameSeconds >= kPauseSettleSeconds;
        });
    }
    // Until the window's drawing area has the size, the view has re-fitted to it and the pictures
    // for it are in.
    bool reachesSize(int width, int height, float contentScale)
    {
        return stepUntil([&] {
            int w = 0;
            int h = 0;
            SDL_GetRendererOutputSize(_host->getSdlRenderer(), &w, &h);
            const engine::Director* director = engine::Director::getInstance();
            return w == width && h == height &&
                   director->getView()->getFrameSize() == engine::Size(static_cast<float>(w), static_cast<float>(h)) &&
                   director->getContentScaleFactor() == contentScale;
        });
    }
    // What the window shows on the display now.
    Picture capture()
    {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        Picture picture;
        if (!SDL_GetWindowWMInfo(_host->getWindow(), &info) || info.subsystem != SDL_SYSWM_X11) {
            return picture;
        }
        XSync(_x, False);
        XWindowAttributes attributes{};
        XGetWindowAttributes(_x, info.info.x11.window, &attributes);
        XImage* image = XGetImage(_x, info.info.x11.window, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (!image) {
            return picture;
        }
        picture.width = attributes.width;
        picture.height = attributes.height;
        picture.pixels.reserve(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
        // A 24-bit display holds 32-bit pixels in the server's byte order, read as they are.
        const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
        for (int y = 0; y < picture.height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line);
            for (int x = 0; x < picture.width; ++x) {
                const unsigned long pixel = direct ? row[x] : XGetPixel(image, x, y);
                picture.pixels.push_back(static_cast<std::uint32_t>(pixel & 0xFFFFFF));
            }
        }
        XDestroyImage(image);
        return picture;
    }
    // The picture once the window stands still: two captures in a row agree.
    Picture stillPicture()
    {
        Picture last = capture();
        Picture now;
        waitUntil(
            [&] {
                _host->step();
                now = capture();
                const bool same = now == last;
                last = now;
                return same;
            },
            kWaitSeconds);
        return now;
    }
    // Steps until the window shows `expected`; false, with how it differs, once the wait is over.
    ::testing::AssertionResult shows(const Picture& expected)
    {
        Picture got;
        if (waitUntil(
                [&] {
                    got = capture();
                    return got == expected;
                },
                kWaitSeconds, [&] { _host->step(); })) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << difference(got, expected);
    }

private:
    TempDirectory _data;
    std::unique_ptr<engine::SdlHost> _host;
    std::unique_ptr<GameApp> _app;
    Display* _x = nullptr;
    bool _started = false;
};

class WindowModeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (xvfb.name().empty()) {
            GTEST_SKIP() << "Xvfb cannot be started";
        }
        xvfb.openSdlWindowsHere();
        // The pointer in the display's corner, where no button is in any window mode: a button
        // under it shows its hover state, which would tell two runs apart.
        if (Display* x = XOpenDisplay(xvfb.name().c_str())) {
            XWarpPointer(x, None, DefaultRootWindow(x), 0, 0, 0, 0, 0, 0);
            XCloseDisplay(x);
        }
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    XvfbDisplay xvfb{"1920x1080x24"};
};

TEST_F(WindowModeTest, WithoutAWindowManagerFullscreenAndBackShowsWhatAFreshStartShows)
{
    WindowGame game(xvfb.name(), false);
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.pauseLevelOne());
    const Picture fresh = game.stillPicture();
    ASSERT_EQ(fresh.width, 1280);

    for (const bool altEnter : {false, true}) {
        SCOPED_TRACE(altEnter ? "Alt+Enter" : "F11");
        const auto toggle = [&] { altEnter ? game.pressKey(SDLK_RETURN, KMOD_LALT) : game.pressKey(SDLK_F11); };
        toggle();
        ASSERT_TRUE(game.reachesSize(kScreenWidth, kScreenHeight, 2.0f));
        EXPECT_TRUE(game.host().isFullscreen());
        toggle();
        ASSERT_TRUE(game.reachesSize(1280, 720, 1.0f));
        EXPECT_FALSE(game.host().isFullscreen());
        EXPECT_TRUE(game.shows(fresh)) << "back in its window, the view is the fresh start's, not zoomed";
    }
}

// A window manager answers a switch of mode in its own time, with frames of the old size and the
// new one in between: once the window stands still, it shows what a start in that mode shows.
TEST_F(WindowModeTest, UnderOpenboxFullscreenAndBackShowsWhatAFreshStartShows)
{
    OpenboxSession openbox(xvfb.name());
    if (!openbox.running()) {
        GTEST_SKIP() << "openbox cannot be started";
    }
    Picture freshFullscreen;
    {
        WindowGame game(xvfb.name(), true);
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(game.reachesSize(kScreenWidth, kScreenHeight, 2.0f));
        ASSERT_TRUE(game.pauseLevelOne());
        freshFullscreen = game.stillPicture();
    }
    ASSERT_EQ(freshFullscreen.width, kScreenWidth);

    WindowGame game(xvfb.name(), false);
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.pauseLevelOne());
    const Picture freshWindow = game.stillPicture();
    ASSERT_EQ(freshWindow.width, 1280);

    game.pressKey(SDLK_F11);
    ASSERT_TRUE(game.reachesSize(kScreenWidth, kScreenHeight, 2.0f));
    EXPECT_TRUE(game.host().isFullscreen());
    EXPECT_TRUE(game.shows(freshFullscreen)) << "F11: the fresh fullscreen start's view, whole";
    game.pressKey(SDLK_RETURN, KMOD_LALT);
    ASSERT_TRUE(game.reachesSize(1280, 720, 1.0f));
    EXPECT_FALSE(game.host().isFullscreen());
    EXPECT_TRUE(game.shows(freshWindow)) << "Alt+Enter: back in its window as it started";
}

TEST_F(WindowModeTest, TheSettingsSwitchFollowsTheWindowWhileThePanelIsUp)
{
    WindowGame game(xvfb.name(), false);
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.stepUntil([] { return scenesearch::find<LayerWelcome>() && !scenesearch::inTransition(); }));
    SettingsLayer* settings = SettingsLayer::create();
    engine::Director::getInstance()->getRunningScene()->addChild(settings, SettingsLayer::kZOrder);
    engine::MenuItemToggle* fullscreen = settings->getFullscreenSwitch();
    ASSERT_EQ(fullscreen->getSelectedIndex(), 0u);

    game.pressKey(SDLK_F11);
    ASSERT_TRUE(game.reachesSize(kScreenWidth, kScreenHeight, 2.0f));
    EXPECT_EQ(fullscreen->getSelectedIndex(), 1u) << "F11 while the panel is up";
    game.pressKey(SDLK_F11);
    ASSERT_TRUE(game.reachesSize(1280, 720, 1.0f));
    EXPECT_EQ(fullscreen->getSelectedIndex(), 0u);

    fullscreen->activate();
    ASSERT_TRUE(game.reachesSize(kScreenWidth, kScreenHeight, 2.0f)) << "the switch itself";
    EXPECT_EQ(fullscreen->getSelectedIndex(), 1u);
    EXPECT_TRUE(game.host().isFullscreen());
}

}  // namespace
