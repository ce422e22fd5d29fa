#include <cstdio>
#include <memory>
#include <string>

#include "CommandLine.h"
#include "EngineDemo.h"
#include "GlintrailSettings.h"
#include "engine/backends/headless/HeadlessHost.h"
#include "engine/backends/sdl/SdlHost.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SoftwareCanvas.h"
#include "gameplay/LevelLauncher.h"

namespace {

// Fixed-step frames without a window; with a screenshot, only the last frame is drawn, by
// SDL's software renderer into memory.
int runHeadless(engine::ApplicationDelegate& app, const CommandLine& line)
{
    engine::HeadlessHost::Options options;
    options.frameSize = line.windowSize;
    engine::HeadlessHost host(options);
    if (!host.launch(app)) {
        std::fprintf(stderr, "glintrail: the application did not start\n");
        return 1;
    }
    const unsigned long frames = line.frames > 0 ? line.frames : CommandLine::kDefaultHeadlessFrames;
    if (frames > 1) {
        host.step(static_cast<int>(frames - 1));
    }
    if (line.screenshot.empty()) {
        host.step();
        return 0;
    }
    std::unique_ptr<engine::SoftwareCanvas> canvas = engine::SoftwareCanvas::create(
        static_cast<int>(line.windowSize.width), static_cast<int>(line.windowSize.height));
    if (!canvas) {
        return 1;
    }
    engine::SceneDrawer drawer(canvas->getRenderer());
    drawer.fitToView(*host.getView());
    host.setRenderer(&drawer);
    host.step();
    host.setRenderer(nullptr);
    return canvas->savePng(line.screenshot) ? 0 : 1;
}

int runWindowed(engine::ApplicationDelegate& app, const CommandLine& line)
{
    engine::SdlHost::Options options;
    options.title = "Glintrail";
    options.windowSize = line.windowSize;
    options.fullscreen = line.fullscreen;
    options.mute = line.mute;
    options.maxFrames = line.frames;
    options.screenshotPath = line.screenshot;
    std::string error;
    std::unique_ptr<engine::SdlHost> host = engine::SdlHost::create(options, &error);
    if (!host) {
        std::fprintf(stderr, "glintrail: cannot open a window: %s; run with --headless (add --screenshot FILE to see a frame)\n",
                     error.c_str());
        return 1;
    }
    return host->run(app) ? 0 : 1;
}

int runShowcase(const CommandLine& line)
{
    EngineDemo demo;
    return line.headless ? runHeadless(demo, line) : runWindowed(demo, line);
}

int playLevel(const CommandLine& line)
{
    LevelRunOptions run;
    run.level = line.level.value_or(1);
    run.seed = line.seed;
    run.autoplay = line.autoplay;
    run.headless = line.headless;
    run.realtime = line.realtime;
    run.frames = line.frames;
    run.mute = line.mute;
    const std::optional<LevelRunResult> result = runLevel(run);
    if (!result) {
        std::fprintf(stderr, "glintrail: no display to open a window on; run with --headless\n");
        return 1;
    }
    if (run.headless) {
        printLevelRunResult(*result);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string error;
    const std::optional<CommandLine> line = CommandLine::parse(argc, argv, &error);
    if (!line) {
        std::fprintf(stderr, "glintrail: %s (try --help)\n", error.c_str());
        return 2;
    }
    if (line->help) {
        std::fputs(CommandLine::usage(), stdout);
        return 0;
    }
    if (line->version) {
        std::printf("glintrail %s\n", glintrail::settings::kVersion);
        return 0;
    }
    if (line->engineDemo) {
        return runShowcase(*line);
    }
    if (line->level || line->headless || line->autoplay) {
        return playLevel(*line);
    }
    std::printf("glintrail %s\n", glintrail::settings::kVersion);
    return 0;
}
