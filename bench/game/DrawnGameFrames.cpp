// Frame times of the drawn game: level 100 with the bot playing, in a window with the
// accelerated renderer. Prints the median and the 99th percentile over the measured frames.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "GameApp.h"
#include "gameplay/AutoPlayer.h"

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneDrawer.h"

// Plays level 100 from a fixed seed and times every measured pass of host.step() plus the present,
// then prints the median and the 99th percentile in milliseconds. The headless host runs the game,
// and a SceneDrawer over the window's SDL renderer is handed to it as its renderer. The first 300
// passes run but leave no sample, so start-up work stays out of the figures.
int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int warmUp = 300;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Glintrail frames", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280,
                                          720, SDL_WINDOW_SHOWN);
    SDL_Renderer* sdlRenderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!sdlRenderer) {
        std::fprintf(stderr, "no accelerated renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(sdlRenderer, &info);
    {
        // This scope destroys the drawer and the engine renderer, which refer to sdlRenderer,
        // before SDL_DestroyRenderer runs below.
        engine::HeadlessHost::Options options;
        options.logToStderr = false;
        engine::HeadlessHost host(options);
        engine::Renderer renderer(sdlRenderer);
        engine::SceneDrawer drawer(renderer);
        GameLaunchSettings settings;
        settings.seed = 1;
        settings.startLevel = 100;
        GameApp app(settings);
        host.launch(app);
        drawer.fitToView(*engine::Director::getInstance()->getView());
        host.setRenderer(&drawer);
        AutoPlayer bot;

        std::vector<double> times;
        times.reserve(static_cast<std::size_t>(frames));
        for (int i = 0; i < warmUp + frames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            host.step();
            // The present is inside the timed span, so whatever time the driver spends there
            // counts as part of the frame.
            SDL_RenderPresent(sdlRenderer);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (i >= warmUp) {
                times.push_back(ms);
            }
        }
        // drawer is declared after host and so is destroyed first; the host must not keep a
        // pointer to it.
        host.setRenderer(nullptr);
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        // With 1000 samples the index is 1000 * 99 / 100 = 990, the 991st smallest time.
        const double p99 = times[std::min(times.size() - 1, times.size() * 99 / 100)];
        std::printf("renderer=%s frames=%d median=%.3fms p99=%.3fms\n", info.name, frames, median, p99);
    }
    SDL_DestroyRenderer(sdlRenderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
