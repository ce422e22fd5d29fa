#pragma once

#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/render/Renderer.h"

namespace engine {

// An offscreen picture drawn by SDL's software renderer: needs no display, so headless runs and
// tests can draw real frames, read pixels back and save screenshots.
class SoftwareCanvas {
public:
    // Null, with one log line, when the surface or its renderer cannot be made.
    static std::unique_ptr<SoftwareCanvas> create(int width, int height);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    Renderer& getRenderer() { return *_renderer; }
    int getWidth() const;
    int getHeight() const;
    Size getSize() const { return {static_cast<float>(getWidth()), static_cast<float>(getHeight())}; }

    // x from the left, y from the top, in pixels; transparent black outside.
    Color4B readPixel(int x, int y) const;
    // Writes the picture as PNG; false, with one log line, on failure.
    bool savePng(const std::string& path) const;

private:
    // The picture and the software renderer that draws into it.
    struct Surface;

    explicit SoftwareCanvas(std::unique_ptr<Surface> surface);

    std::unique_ptr<Surface> _surface;
    std::unique_ptr<Renderer> _renderer;
};

}  // namespace engine
