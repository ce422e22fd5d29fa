// What one screen costs to draw in the real window: the game launched as a player launches it
// (the loading screen run, so its sheets are loaded), the screen put on stage, then frames of the
// SDL host's own step (events, the frame, the present) paced as its loop paces them, on Mesa's
// software OpenGL with as many rasteriser threads as LP_NUM_THREADS says. One screen a process:
// run.sh pairs each run with the yardstick's (frame_yardstick) in turn.
//
// Usage: drawn_frames --screen NAME [--size WxH] [--frames N] [--autoplay] [--whole]
//                     [--screenshot FILE]   (under a display; run.sh starts one)
//   --autoplay lets the bot play a level's stop; --whole draws every quad whole, as before the
//   renderer left out hidden pixels; --screenshot writes the last frame.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "GameApp.h"
#include "PacedFrames.h"
#include "engine/backends/sdl/SdlHost.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "gameplay/players/AutoPlayer.h"
#include "screentour/ScreenTour.h"

namespace {

constexpr int kWarmUpFrames = 60;

struct Options {
    std::string screen;
    int width = 1280;
    int height = 720;
    int frames = 600;
    bool autoplay = false;
    bool whole = false;
    std::string screenshot;
};

std::optional<Options> parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool valued = i + 1 < argc;
        if (option == "--autoplay") {
            options.autoplay = true;
        } else if (option == "--whole") {
            options.whole = true;
        } else if (option == "--screen" && valued) {
            options.screen = argv[++i];
        } else if (option == "--frames" && valued) {
            options.frames = std::max(2, std::atoi(argv[++i]));
        } else if (option == "--screenshot" && valued) {
            options.screenshot = argv[++i];
        } else if (!(option == "--size" && valued &&
                     pacedframes::parseSize(argv[++i], options.width, options.height))) {
            return std::nullopt;
        }
    }
    if (options.screen.empty()) {
        return std::nullopt;
    }
    return options;
}

int measure(const Options& options)
{
    engine::setLogToStderr(false);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("glintrail-drawn-frames-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    screentour::prepareFiles(data.string() + "/");

    engine::SdlHost::Options hostOptions;
    hostOptions.title = "Glintrail frames";
    hostOptions.windowSize = {static_cast<float>(options.width), static_cast<float>(options.height)};
    hostOptions.mute = true;
    // The host writes its screenshot from the last frame it steps.
    hostOptions.maxFrames = static_cast<unsigned long>(kWarmUpFrames + options.frames);
    hostOptions.screenshotPath = options.screenshot;
    std::string error;
    std::unique_ptr<engine::SdlHost> host = engine::SdlHost::create(hostOptions, &error);
    if (!host || !host->isAccelerated()) {
        std::fprintf(stderr, "drawn_frames: no OpenGL window: %s\n", host ? "software renderer only" : error.c_str());
        return 1;
    }
    // As the game's own window does (GameRunner).
    engine::Texture2D::setReleasingAllPixelsOnceUploaded(true);
    GameLaunchSettings settings;
    settings.seed = screentour::kLevelSeed;
    GameApp app(settings);
    int status = 0;
    if (!host->start(app) || !screentour::passLoadingScreen()) {
        std::fprintf(stderr, "drawn_frames: the game did not reach its main menu\n");
        status = 1;
    } else if (!screentour::show(options.screen)) {
        std::fprintf(stderr, "drawn_frames: no screen \"%s\"\n", options.screen.c_str());
        status = 1;
    } else {
        host->getRenderer().setCuttingHiddenPixels(!options.whole);
        // Still frames too are drawn and presented: what is measured is what drawing a frame costs.
        host->getRenderer().setSkippingUnchangedFrames(false);
        std::optional<AutoPlayer> bot;
        if (options.autoplay && screentour::levelOf(options.screen) > 0) {
            bot.emplace();
        }
        const pacedframes::Figures figures =
            pacedframes::run(kWarmUpFrames, options.frames, [&] { return host->step(); });
        if (!host->screenshotOk()) {
            status = 1;
        }
        const bool played = bot.has_value();
        bot.reset();
        const engine::Renderer::Stats& stats = host->getRenderer().getStats();
        std::printf("last frame: %d quads, %d triangles, %d draw calls\n", stats.quads, stats.triangles,
                    stats.drawCalls);
        pacedframes::print(options.screen + (played ? "+bot" : "") + (options.whole ? "+whole" : ""), options.width,
                           options.height, figures);
    }
    host.reset();
    engine::UserDefault::destroyInstance();
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: drawn_frames --screen NAME [--size WxH] [--frames N] [--autoplay] [--whole] "
                     "[--screenshot FILE]\nscreens:");
        for (const std::string& name : screentour::stopNames()) {
            std::fprintf(stderr, " %s", name.c_str());
        }
        std::fprintf(stderr, "\n");
        return 2;
    }
    // The software rasteriser even where a GPU driver exists: that is the machine measured.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    return measure(*options);
}
