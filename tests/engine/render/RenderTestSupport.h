/*
 * Shared helpers for the render tests: they capture log output, build PNG pictures in memory,
 * compare colours with some tolerance, and draw a scene in software so that its pixels can be read
 * back. SceneCanvas ties the canvas, its renderer, the drawer and the Director's window size
 * together, so a test only has to add nodes, draw and look at pixels. The log settings, the window
 * size and the autorelease pool are process-wide, which is why the destructors clean up after
 * themselves.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Color.h"
#include "engine/base/Data.h"
#include "engine/base/Log.h"

namespace enginetest {

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture()
    {
        // Lines go to the sink alone while this object lives, so expected errors do not clutter
        // the test output.
        engine::setLogToStderr(false);
        // The sink keeps a pointer to this object, which therefore has to stay where it is. The
        // mutex member already rules out copying and moving.
        _id = engine::addLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(_mutex);
            _lines.push_back(line);
        });
    }
    ~LogCapture()
    {
        // The sink goes first, so that no later line is written into members being destroyed.
        // Output to stderr is then switched on whatever it was before, so when captures are nested
        // the inner one ends the silence for both.
        engine::removeLogSink(_id);
        engine::setLogToStderr(true);
    }
    std::vector<std::string> lines() const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // A copy made under the lock, so the caller can walk it while further lines arrive.
        return _lines;
    }
    std::size_t count() const { return lines().size(); }
    void clear()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _lines.clear();
    }

private:
    int _id = 0;
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
};

using PixelFunction = std::function<engine::Color4B(int x, int y)>;

// A PNG file's bytes, pixel (x, y) counted from the top left.
inline engine::Data makePng(int width, int height, const PixelFunction& pixel)
{
    // RGBA32 names the byte order in memory, red first on any machine, which is what the byte
    // offsets below rely on.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by pitch, since SDL may pad a row beyond width * 4 bytes.
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            const engine::Color4B c = pixel(x, y);
            row[x * 4 + 0] = c.r;
            row[x * 4 + 1] = c.g;
            row[x * 4 + 2] = c.b;
            row[x * 4 + 3] = c.a;
        }
    }
    // The memory stream cannot grow, so the buffer allows for uncompressed pixels plus 4096 bytes
    // for the rest of the file: 4160 bytes for a 4 x 4 picture.
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(width) * height * 4 + 4096);
    SDL_RWops* stream = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The 0 keeps the stream open, because its position is still needed to learn how much was
    // written.
    IMG_SavePNG_RW(surface, stream, 0);
    buffer.resize(static_cast<std::size_t>(SDL_RWtell(stream)));
    SDL_RWclose(stream);
    SDL_FreeSurface(surface);
    return engine::Data(std::move(buffer));
}

inline engine::Data makeSolidPng(int width, int height, engine::Color4B color)
{
    return makePng(width, height, [color](int, int) { return color; });
}

// Channels within `tolerance` of each other (the software rasteriser rounds).
inline bool near(const engine::Color4B& a, const engine::Color4B& b, int tolerance = 6)
{
    auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

inline std::string describe(const engine::Color4B& c)
{
    // A stream, not string concatenation: GCC 12 warns falsely (-Wrestrict) on "(" + std::string.
    std::ostringstream text;
    // The casts make the stream print numbers; 8-bit channels would come out as characters.
    text << '(' << int(c.r) << ',' << int(c.g) << ',' << int(c.b) << ',' << int(c.a) << ')';
    return text.str();
}

}  // namespace enginetest

// On failure both arguments are evaluated a second time for the message, so they should have no
// side effects.
#define EXPECT_COLOR_NEAR(actual, expected)             \
    EXPECT_TRUE(enginetest::near((actual), (expected))) \
        << "expected " << enginetest::describe(expected) << ", got " << enginetest::describe(actual)

#include <memory>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SoftwareCanvas.h"

namespace enginetest {

// A scene drawn by the software renderer onto a canvas whose pixels are design units.
class SceneCanvas {
public:
    SceneCanvas(int width, int height)
        : _canvas(engine::SoftwareCanvas::create(width, height)), _drawer(_canvas->getRenderer())
    {
        const engine::Size size(static_cast<float>(width), static_cast<float>(height));
        engine::Director::getInstance()->setWinSize(size);
        // Design and target have the same size and the scale is 1, so the transform only turns y
        // over.
        _canvas->getRenderer().setViewTransform(engine::Renderer::makeViewTransform(size, size, 1.0f));
        _scene = engine::Scene::create();
    }
    ~SceneCanvas()
    {
        // The scene is let go before the drain, so that nodes and textures kept by the pool are
        // freed while the canvas and its renderer still exist.
        _scene.reset();
        engine::AutoreleasePool::getInstance().drain();
    }

    engine::Scene* scene() const { return _scene.get(); }
    engine::SoftwareCanvas& canvas() { return *_canvas; }
    engine::Renderer& renderer() { return _canvas->getRenderer(); }
    void draw() { _drawer.drawScene(_scene.get()); }
    // The pixel under design point (x, y), y up.
    engine::Color4B at(float x, float y) const
    {
        // Fractions are cut off: on a canvas 64 high, (10.7, 0) reads pixel (10, 63), the bottom
        // row.
        return _canvas->readPixel(static_cast<int>(x), _canvas->getHeight() - 1 - static_cast<int>(y));
    }

private:
    // Declared before the drawer, which is constructed with this canvas's renderer.
    std::unique_ptr<engine::SoftwareCanvas> _canvas;
    engine::SceneDrawer _drawer;
    engine::RefPtr<engine::Scene> _scene;
};

}  // namespace enginetest
