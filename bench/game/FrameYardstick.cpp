// The yardstick a screen's frame cost is measured against: what a program that shows one picture
// would do, in a window of its own. Each frame clears, draws one full-screen blended 1280x720
// picture and presents, paced as the game's host paces. The renderer is made before anything
// sets a hint, so the picture is sampled as SDL samples by default (the nearest texel).
//
// Usage: frame_yardstick [--size WxH] [--frames N]   (under a display; LP_NUM_THREADS as set)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "PacedFrames.h"

namespace {

constexpr int kPictureWidth = 1280;
constexpr int kPictureHeight = 720;
constexpr int kWarmUpFrames = 60;

// Nowhere opaque, so every pixel is blended.
SDL_Texture* makePicture(SDL_Renderer* renderer)
{
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPictureWidth, kPictureHeight);
    if (!texture) {
        return nullptr;
    }
    std::vector<Uint32> pixels(static_cast<std::size_t>(kPictureWidth) * kPictureHeight);
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            const Uint32 alpha = 128 + static_cast<Uint32>((x + y) % 96);
            pixels[static_cast<std::size_t>(y) * kPictureWidth + x] =
                alpha << 24 | static_cast<Uint32>(x * 255 / kPictureWidth) << 16 |
                static_cast<Uint32>(y * 255 / kPictureHeight) << 8 | 0x80;
        }
    }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kPictureWidth * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace

int main(int argc, char** argv)
{
    int width = 1280;
    int height = 720;
    int frames = 600;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--size" && !pacedframes::parseSize(argv[i + 1], width, height)) {
            std::fprintf(stderr, "frame_yardstick: --size takes WxH\n");
            return 2;
        }
        if (option == "--frames") {
            frames = std::max(2, std::atoi(argv[i + 1]));
        }
    }
    // The software rasteriser even where a GPU driver exists: that is the machine measured.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "frame_yardstick: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("yardstick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_Texture* picture = renderer ? makePicture(renderer) : nullptr;
    if (!picture) {
        std::fprintf(stderr, "frame_yardstick: no OpenGL window: %s\n", SDL_GetError());
        return 1;
    }
    const pacedframes::Figures figures = pacedframes::run(kWarmUpFrames, frames, [&] {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {}
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        return true;
    });
    pacedframes::print("yardstick", width, height, figures);
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
