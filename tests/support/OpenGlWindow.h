#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/XvfbDisplay.h"

// A hidden window of `width` x `height` pixels with SDL's OpenGL renderer (Mesa's software
// rasteriser), pictures filtered as the game's host asks, on a virtual display of its own of
// `screen` ("WxHxD"). Without Xvfb or an OpenGL renderer, sdl() is null and whyNot() says why:
// the test skips. brokenVideo() is SDL's video failing on a display that runs: the test fails.
class OpenGlWindow {
public:
    OpenGlWindow(int width, int height, const char* screen) : _display(screen), _width(width), _height(height)
    {
        if (_display.name().empty()) {
            _whyNot = "Xvfb cannot be started";
            return;
        }
        setenv("DISPLAY", _display.name().c_str(), 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            _whyNot = SDL_GetError();
            _brokenVideo = true;
            return;
        }
        _window = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        _sdl = _window ? SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!_sdl) {
            _whyNot = std::string("no OpenGL renderer: ") + SDL_GetError();
            return;
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    }
    // Whoever drew with it releases its textures first (releaseSdlTextures).
    ~OpenGlWindow()
    {
        if (_sdl) {
            SDL_DestroyRenderer(_sdl);
        }
        if (_window) {
            SDL_DestroyWindow(_window);
        }
        if (!_display.name().empty() && !_brokenVideo) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    OpenGlWindow(const OpenGlWindow&) = delete;
    OpenGlWindow& operator=(const OpenGlWindow&) = delete;

    SDL_Renderer* sdl() const { return _sdl; }
    const std::string& whyNot() const { return _whyNot; }
    bool brokenVideo() const { return _brokenVideo; }

    // What the window shows, 32-bit ARGB, row by row from the top.
    std::vector<std::uint32_t> read() const
    {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(_width) * _height);
        EXPECT_EQ(SDL_RenderReadPixels(_sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), _width * 4), 0)
            << SDL_GetError();
        return pixels;
    }

private:
    XvfbDisplay _display;  // first made, last gone: the window lives on it
    int _width;
    int _height;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _sdl = nullptr;
    std::string _whyNot;
    bool _brokenVideo = false;
};
