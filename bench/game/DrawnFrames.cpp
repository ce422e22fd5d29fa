// What each screen costs to draw in the real window: the SDL host's own frame step (events, the
// frame, the present) on Mesa's software OpenGL, against a yardstick drawn by the same renderer
// in the same run (clear, one full-screen blended picture, present), interleaved block by block
// so that a drifting machine moves both alike. Runs itself once per rasteriser thread count.
//
// Usage: drawn_frames [--frames N] [--threads N] [--whole] [--screens NAME,NAME...]
//   (under a display; run.sh starts one)
//   --whole draws every quad whole, as before the renderer left out hidden pixels; --screens
//   measures only the stops named.
#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameApp.h"
#include "engine/backends/sdl/SdlHost.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Renderer.h"
#include "screentour/ScreenTour.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Frames of one kind in a row before the other kind takes over.
constexpr int kBlock = 20;
constexpr int kWarmUpFrames = 20;

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Samples {
    std::vector<double> wallMs;
    double cpuSeconds = 0.0;

    double percentile(double p) const
    {
        std::vector<double> sorted = wallMs;
        std::sort(sorted.begin(), sorted.end());
        const auto index = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
        return sorted[index];
    }
    double cpuMsPerFrame() const { return cpuSeconds * 1000.0 / static_cast<double>(wallMs.size()); }
};

template <typename Frame>
void measure(Samples& into, int frames, Frame&& frame)
{
    const double cpuStart = cpuSeconds();
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        into.wallMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    into.cpuSeconds += cpuSeconds() - cpuStart;
}

// A full-screen picture that is nowhere opaque, so every pixel is blended.
SDL_Texture* makeYardstickPicture(SDL_Renderer* renderer)
{
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    if (!texture) {
        return nullptr;
    }
    std::vector<Uint32> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Uint32 alpha = 128 + static_cast<Uint32>((x + y) % 96);
            pixels[static_cast<std::size_t>(y) * kWidth + x] = alpha << 24 |
                                                               static_cast<Uint32>(x * 255 / kWidth) << 16 |
                                                               static_cast<Uint32>(y * 255 / kHeight) << 8 | 0x80;
        }
    }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kWidth * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

std::string glRendererName()
{
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "unknown";
}

int runWithThreads(int threads, int frames, bool whole, const std::string& only)
{
    engine::setLogToStderr(false);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("glintrail-drawn-frames-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    const std::string dataDirectory = data.string() + "/";
    screentour::prepareFiles(dataDirectory);

    engine::SdlHost::Options options;
    options.title = "Glintrail frames";
    options.windowSize = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
    options.mute = true;
    std::string error;
    std::unique_ptr<engine::SdlHost> host = engine::SdlHost::create(options, &error);
    if (!host || !host->isAccelerated()) {
        std::fprintf(stderr, "drawn_frames: no OpenGL window: %s\n", host ? "software renderer only" : error.c_str());
        return 1;
    }
    GameLaunchSettings settings;
    settings.seed = 1;
    GameApp app(settings);
    if (!host->start(app)) {
        std::fprintf(stderr, "drawn_frames: the game did not start\n");
        return 1;
    }
    host->getRenderer().setCuttingHiddenPixels(!whole);
    SDL_Renderer* renderer = host->getSdlRenderer();
    SDL_Texture* picture = makeYardstickPicture(renderer);
    auto yardstick = [&] {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    };
    auto gameFrame = [&] { host->step(); };

    std::printf("\n%s, LP_NUM_THREADS=%d, %dx%d window, %d frames a screen and as many yardstick frames%s\n",
                glRendererName().c_str(), threads, kWidth, kHeight, frames, whole ? ", every quad whole" : "");
    std::printf("%-16s %9s %9s %11s | %9s %9s %11s | %9s %9s\n", "screen", "median", "p99", "cpu/frame", "yard med",
                "yard p99", "yard cpu", "cpu ratio", "p99<16.7");
    for (const std::string& name : screentour::stopNames()) {
        if (!only.empty() && ("," + only + ",").find("," + name + ",") == std::string::npos) {
            continue;
        }
        if (!screentour::show(name)) {
            std::printf("%-16s did not build\n", name.c_str());
            continue;
        }
        Samples game;
        Samples stick;
        Samples discard;
        measure(discard, kWarmUpFrames, gameFrame);
        measure(discard, kWarmUpFrames, yardstick);
        for (int done = 0; done < frames; done += kBlock) {
            const int block = std::min(kBlock, frames - done);
            measure(game, block, gameFrame);
            measure(stick, block, yardstick);
        }
        std::printf("%-16s %7.2fms %7.2fms %9.2fms | %7.2fms %7.2fms %9.2fms | %8.2fx %9s\n", name.c_str(),
                    game.percentile(0.5), game.percentile(0.99), game.cpuMsPerFrame(), stick.percentile(0.5),
                    stick.percentile(0.99), stick.cpuMsPerFrame(), game.cpuMsPerFrame() / stick.cpuMsPerFrame(),
                    game.percentile(0.99) <= 1000.0 / 60.0 ? "yes" : "no");
        std::fflush(stdout);
    }
    SDL_DestroyTexture(picture);
    host.reset();
    engine::UserDefault::destroyInstance();
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    int frames = 240;
    int threads = 0;
    bool whole = false;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--whole") {
            whole = true;
        } else if (option == "--frames" && i + 1 < argc) {
            frames = std::max(kBlock, std::atoi(argv[++i]));
        } else if (option == "--threads" && i + 1 < argc) {
            threads = std::max(1, std::atoi(argv[++i]));
        } else if (option == "--screens" && i + 1 < argc) {
            only = argv[++i];
        }
    }
    // The software rasteriser even where a GPU driver exists: that is the machine measured.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    if (threads > 0) {
        setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
        return runWithThreads(threads, frames, whole, only);
    }
    // Mesa reads the thread count once per process, so each count gets a process of its own.
    int status = 0;
    for (int count : {1, 2}) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            setenv("LP_NUM_THREADS", std::to_string(count).c_str(), 1);
            const int code = runWithThreads(count, frames, whole, only);
            std::fflush(stdout);
            std::_Exit(code);
        }
        int childStatus = 1;
        if (child < 0 || waitpid(child, &childStatus, 0) != child || !WIFEXITED(childStatus) ||
            WEXITSTATUS(childStatus) != 0) {
            status = 1;
        }
    }
    return status;
}
