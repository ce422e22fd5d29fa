/*
 * Owns a Cairo image surface and its context as a pair, and hides the pixel scale from drawing
 * code. A canvas copies the global scale when it is built, so a later change of that scale affects
 * only new canvases. Context and surface move together and are released together, and painting one
 * canvas on another allows for the scales of both.
 */
#include "tools/assetgen/Canvas.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace assetgen {

namespace {
int gDrawingScale = 1;
}  // namespace

void setDrawingScale(int scale)
{
    gDrawingScale = std::max(1, scale);
}
int drawingScale()
{
    return gDrawingScale;
}

// The surface size uses _scale, which works because members are initialised in declaration order
// and _scale is declared before _surface.
Canvas::Canvas(int width, int height)
    : _width(width),
      _height(height),
      _scale(gDrawingScale),
      _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * _scale, height * _scale)),
      _cr(cairo_create(_surface))
{
    assert(cairo_surface_status(_surface) == CAIRO_STATUS_SUCCESS && "picture too large");
    // From here on callers draw in design units; at scale 2 a line from 0 to 10 covers 20 pixels.
    cairo_scale(_cr, _scale, _scale);
}

Canvas::~Canvas()
{
    destroy();
}

Canvas::Canvas(Canvas&& other) noexcept
    : _width(other._width), _height(other._height), _scale(other._scale), _surface(other._surface), _cr(other._cr)
{
    // The emptied source keeps null handles, so its destructor releases nothing.
    other._surface = nullptr;
    other._cr = nullptr;
}

Canvas& Canvas::operator=(Canvas&& other) noexcept
{
    // Without this test a self-move would destroy the surface it is about to take.
    if (this != &other) {
        destroy();
        _width = other._width;
        _height = other._height;
        _scale = other._scale;
        _surface = std::exchange(other._surface, nullptr);
        _cr = std::exchange(other._cr, nullptr);
    }
    return *this;
}

void Canvas::destroy()
{
    if (_cr)
        cairo_destroy(_cr);
    if (_surface)
        cairo_surface_destroy(_surface);
    _cr = nullptr;
    _surface = nullptr;
}

std::uint32_t* Canvas::row(int y)
{
    // The stride counts bytes, so the offset is added before the cast to 32-bit pixels.
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(_surface) +
                                            static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(_surface));
}

const std::uint32_t* Canvas::row(int y) const
{
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(_surface) +
                                                  static_cast<std::ptrdiff_t>(y) *
                                                      cairo_image_surface_get_stride(_surface));
}

void Canvas::flush() const
{
    cairo_surface_flush(_surface);
}
void Canvas::markDirty() const
{
    cairo_surface_mark_dirty(_surface);
}

void Canvas::paint(const Canvas& source, double x, double y, double scale, double alpha) const
{
    cairo_save(_cr);
    cairo_translate(_cr, x, y);
    // The source's pixels are its own scale's: one design unit is source.scale() of them.
    cairo_scale(_cr, scale / source.scale(), scale / source.scale());
    cairo_set_source_surface(_cr, source.surface(), 0, 0);
    // Destination pixels per source pixel: a scale 2 source painted at 1.0 on a scale 2 canvas
    // gives 1, on a scale 1 canvas 0.5, which takes the shrinking filter.
    const double pixelRatio = scale * _scale / source.scale();
    cairo_pattern_set_filter(cairo_get_source(_cr), pixelRatio < 1.0 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR);
    cairo_paint_with_alpha(_cr, alpha);
    cairo_restore(_cr);
}

// The leading 1.0 prevents enlargement. A 300 x 150 picture in a 112 x 112 limit becomes 112 x 56,
// and a very thin one keeps at least one unit on each side.
Canvas Canvas::thumbnail(int maxWidth, int maxHeight) const
{
    const double scale =
        std::min({1.0, static_cast<double>(maxWidth) / _width, static_cast<double>(maxHeight) / _height});
    Canvas small(std::max(1, static_cast<int>(_width * scale + 0.5)),
                 std::max(1, static_cast<int>(_height * scale + 0.5)));
    small.paint(*this, 0, 0, scale);
    return small;
}

}  // namespace assetgen
