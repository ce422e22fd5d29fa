#pragma once

// The desktop game in a real SDL window on a virtual X display of its own, stepped frame by frame
// with game time fixed at 1/60 s a frame; the test skips when Xvfb cannot be started.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "GameApp.h"
#include "GameSession.h"
#include "engine/backends/sdl/SdlHost.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "gameplay/board/LevelManager.h"
#include "screens/SceneSearch.h"
#include "support/TempDirectory.h"
#include "support/WaitUntil.h"
#include "support/XvfbDisplay.h"

class RealWindowGame : public ::testing::Test {
protected:
    explicit RealWindowGame(const char* screen = "1920x1080x24") : xvfb(screen) {}

    // `startLevel` 1..110 goes straight into that level after the loading screen.
    void startGame(int startLevel = 0)
    {
        if (xvfb.name().empty()) {
            GTEST_SKIP() << "Xvfb cannot be started";
        }
        xvfb.openSdlWindowsHere();
        gamesession::prepareEnvironment(data.path() + "/");
        engine::SdlHost::Options options;
        options.mute = true;
        // The loading screen and the fades take game time, not the machine's.
        options.fixedFrameDt = 1.0f / 60.0f;
        std::string error;
        host = engine::SdlHost::create(options, &error);
        ASSERT_NE(host, nullptr) << error;
        GameLaunchSettings settings;
        settings.seed = 1;
        settings.startLevel = startLevel;
        app = std::make_unique<GameApp>(settings);
        ASSERT_TRUE(host->start(*app));
    }
    void TearDown() override
    {
        LevelManager::purgeLevelManager();
        host.reset();
        app.reset();
        gamesession::tearDownEnvironment();
        unsetenv("SDL_AUDIODRIVER");
    }

    // Steps until the condition holds; false when the program stops first or a minute of real
    // time passes.
    bool stepUntil(const std::function<bool()>& condition)
    {
        bool running = true;
        return waitUntil([&] { return !running || condition(); }, 60.0, [&] { running = host->step(); }) && running;
    }
    template <typename T>
    bool showing()
    {
        return stepUntil([] { return scenesearch::find<T>() && !scenesearch::inTransition(); });
    }
    // A design point in the window's own coordinates, as the mouse reports it there.
    SDL_Point windowPoint(const engine::Vec2& at) const
    {
        const engine::View* view = engine::Director::getInstance()->getView();
        const engine::Rect viewport = view->getViewportRect();
        int windowWidth = 0;
        SDL_GetWindowSize(host->getWindow(), &windowWidth, nullptr);
        const float unitsPerPixel = static_cast<float>(windowWidth) / view->getFrameSize().width;
        return {static_cast<int>((viewport.getMinX() + at.x * view->getScale()) * unitsPerPixel),
                static_cast<int>((viewport.getMaxY() - at.y * view->getScale()) * unitsPerPixel)};
    }
    // Runs xdotool on the virtual display: input as the X server delivers it to any program.
    bool xdotool(const std::string& arguments) const
    {
        const std::string command = "DISPLAY=" + xvfb.name() + " xdotool " + arguments + " >/dev/null 2>&1";
        return std::system(command.c_str()) == 0;
    }

    XvfbDisplay xvfb;
    TempDirectory data;
    std::unique_ptr<engine::SdlHost> host;
    std::unique_ptr<GameApp> app;
};
