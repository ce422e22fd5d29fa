#include "GameRunner.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "DesktopEnvironment.h"
#include "engine/backends/headless/HeadlessHost.h"
#include "engine/backends/headless/HeadlessScreenshot.h"
#include "engine/backends/sdl/SdlHost.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"

namespace gamerunner {

int runHeadless(engine::ApplicationDelegate& app, const CommandLine& line)
{
    using Clock = std::chrono::steady_clock;
    engine::HeadlessHost::Options options;
    options.frameSize = line.windowSize;
    engine::HeadlessHost host(options);
    if (!host.launch(app)) {
        std::fprintf(stderr, "glintrail: the application did not start\n");
        return 1;
    }
    const unsigned long frames = line.frames > 0 ? line.frames : CommandLine::kDefaultHeadlessFrames;
    const auto frameTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    Clock::time_point next = Clock::now();
    // Counting stops one frame short because the last frame is stepped below, with or without a
    // screenshot: 60 frames are 59 steps here and one there. That final step also runs when the
    // director has ended early.
    for (unsigned long frame = 1; frame < frames && !engine::Director::getInstance()->hasEnded(); ++frame) {
        host.step();
        if (line.realtime) {
            // The deadline moves by a fixed amount instead of sleeping a fixed time after each
            // step, so a slow frame shortens the following sleeps and the average rate holds.
            next += frameTime;
            std::this_thread::sleep_until(next);
        }
    }
    if (line.screenshot.empty()) {
        host.step();
        return 0;
    }
    if (!engine::stepAndSaveScreenshot(host, line.screenshot)) {
        std::fprintf(stderr, "glintrail: cannot write %s\n", line.screenshot.c_str());
        return 1;
    }
    return 0;
}

namespace {

// The icon theme's picture in the pack, at a size window managers scale down well.
constexpr const char* kWindowIcon = "icons/hicolor/128x128/apps/glintrail.png";

// Taskbars and window switchers show this; without it they show a generic picture. A pack
// without the icon (the engine showcase has none) leaves the window as it is.
void setWindowIcon(SDL_Window* window)
{
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!files.isFileExist(kWindowIcon)) {
        return;
    }
    const engine::Data bytes = files.getDataFromFile(kWindowIcon);
    SDL_Surface* icon = IMG_Load_RW(SDL_RWFromConstMem(bytes.getBytes(), static_cast<int>(bytes.getSize())), 1);
    if (!icon) {
        engine::logWarning("desktop: cannot read the window icon %s: %s", kWindowIcon, IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

int runWindowed(engine::ApplicationDelegate& app, const CommandLine& line, bool rememberWindow)
{
    desktopgame::WindowState window{line.windowSize, line.fullscreen};
    if (rememberWindow && !line.windowSizeGiven) {
        window = desktopgame::rememberedWindow();
    }
    engine::SdlHost::Options options;
    options.title = "Glintrail";
    options.windowSize = window.size;
    options.fullscreen = window.fullscreen;
    options.mute = line.mute;
    options.maxFrames = line.frames;
    options.screenshotPath = line.screenshot;
    std::string error;
    std::unique_ptr<engine::SdlHost> host = engine::SdlHost::create(options, &error);
    if (!host) {
        std::fprintf(
            stderr, "glintrail: cannot open a window: %s; run with --headless (add --screenshot FILE to see a frame)\n",
            error.c_str());
        return 1;
    }
    setWindowIcon(host->getWindow());
    // The window's renderer is the only one that draws: a picture need not stay in memory beside it.
    engine::Texture2D::setReleasingAllPixelsOnceUploaded(true);
    const bool ran = host->run(app);
    if (rememberWindow) {
        // A fullscreen window's size is the display's: keep the windowed size from before.
        window.fullscreen = (SDL_GetWindowFlags(host->getWindow()) & SDL_WINDOW_FULLSCREEN) != 0;
        if (!window.fullscreen) {
            int width = 0;
            int height = 0;
            SDL_GetWindowSize(host->getWindow(), &width, &height);
            window.size = {static_cast<float>(width), static_cast<float>(height)};
        }
        desktopgame::rememberWindow(window);
    }
    return ran ? 0 : 1;
}

}  // namespace gamerunner
