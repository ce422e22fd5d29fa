#pragma once

#include <cairo.h>

#include <cstdint>

namespace assetgen {

// Pictures are drawn in design units; a pack drawn at scale 2 has twice the pixels on each axis
// and the same sizes in design units. Set once, before any drawing.
void setDrawingScale(int scale);
int drawingScale();

// A 32-bit picture (Cairo's premultiplied ARGB) with a drawing context on it. Move-only. Sizes and
// drawing are in design units; the surface has `scale()` pixels per unit.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    int scale() const { return _scale; }
    int pixelWidth() const { return _width * _scale; }
    int pixelHeight() const { return _height * _scale; }
    cairo_t* cr() const { return _cr; }
    cairo_surface_t* surface() const { return _surface; }

    // Direct pixel access (rows of pixelWidth() pixels, pixelHeight() of them); call flush()
    // before and markDirty() after writing pixels.
    std::uint32_t* row(int y);
    const std::uint32_t* row(int y) const;
    void flush() const;
    void markDirty() const;

    // Draws `source` scaled by `scale` with its top-left corner at (x, y).
    void paint(const Canvas& source, double x, double y, double scale = 1.0, double alpha = 1.0) const;
    // A copy scaled to fit inside width × height, keeping the aspect ratio.
    Canvas thumbnail(int maxWidth, int maxHeight) const;

private:
    void destroy();

    int _width = 0;
    int _height = 0;
    int _scale = 1;
    cairo_surface_t* _surface = nullptr;
    cairo_t* _cr = nullptr;
};

}  // namespace assetgen
