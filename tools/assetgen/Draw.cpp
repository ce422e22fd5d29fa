/*
 * Shared colour, path and painting helpers on top of Cairo. Path helpers add to the context's
 * current path, and the painting helpers then use it up or keep it, which decides the order in
 * which they can be combined. Cairo does not keep the path in its saved state, so a save and
 * restore pair protects colours, line settings and clips but not a pending path.
 */
#include "tools/assetgen/Draw.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Rgb mix(Rgb a, Rgb b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void setColor(cairo_t* cr, Rgb color, double alpha)
{
    cairo_set_source_rgba(cr, color.r, color.g, color.b, alpha);
}

void addStop(cairo_pattern_t* pattern, double offset, Rgb color, double alpha)
{
    cairo_pattern_add_color_stop_rgba(pattern, offset, color.r, color.g, color.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // Limits the radius to half the shorter side, so corner arcs cannot overlap: a 48 x 14 plate
    // with radius 20 gets 7.
    const double r = std::fmin(radius, std::fmin(w, h) / 2.0);
    cairo_new_sub_path(cr);
    // Only the corners are given; Cairo joins each arc to the previous one with a straight edge.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double rotation)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner corners alternate, half a point apart: 36 degrees for five points. The
        // quarter turn subtracted puts the first point at the top when rotation is 0, since y
        // grows downwards.
        const double angle = rotation - M_PI / 2 + i * M_PI / points;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    cairo_close_path(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double radius)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void polygonPath(cairo_t* cr, std::initializer_list<std::pair<double, double>> points)
{
    cairo_new_sub_path(cr);
    // With no current point the first line_to acts as a move_to.
    for (const auto& [x, y] : points)
        cairo_line_to(cr, x, y);
    cairo_close_path(cr);
}

void unitShapePath(cairo_t* cr, double cx, double cy, double size, const std::function<void(cairo_t*)>& shape)
{
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    shape(cr);
    // Cairo transforms points as they are added, so the finished path keeps its size and place
    // after the restore, while later strokes are not scaled by `size`.
    cairo_restore(cr);
}

void outlinePath(cairo_t* cr, Rgb colour, double width)
{
    if (width <= 0.0)
        return;
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, colour);
    // A stroke is centred on the path, so half of it falls inside. Filling afterwards hides that
    // half and leaves `width` showing.
    cairo_set_line_width(cr, width * 2.0);
    cairo_stroke_preserve(cr);
    cairo_restore(cr);
}

std::uint32_t packPixel(double r, double g, double b, double a)
{
    const auto channel = [](double v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
    a = std::clamp(a, 0.0, 1.0);
    // Colour is multiplied by alpha as Cairo's format requires: pure red at alpha 0.5 stores 128
    // in both alpha and red.
    return (channel(a) << 24) | (channel(r * a) << 16) | (channel(g * a) << 8) | channel(b * a);
}

void glow(cairo_t* cr, double cx, double cy, double radius, Rgb color, double alpha)
{
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    addStop(pattern, 0.0, color, alpha);
    // Falling below half strength at 40% of the radius gives a bright core with a long faint edge.
    addStop(pattern, 0.4, color, alpha * 0.45);
    addStop(pattern, 1.0, color, 0.0);
    cairo_save(cr);
    cairo_set_source(cr, pattern);
    // Discards the caller's pending path, which would otherwise be filled with the glow as well.
    cairo_new_path(cr);
    circlePath(cr, cx, cy, radius);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
}

// The gradient stays set as the context's source afterwards, so set a colour before the next
// stroke. Parts of the path beyond y0 or y1 take the nearer end colour.
void fillVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom, double alpha)
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
    addStop(pattern, 0.0, top, alpha);
    addStop(pattern, 1.0, bottom, alpha);
    cairo_set_source(cr, pattern);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pattern);
}

void softShadow(cairo_t* cr, double spread, double alpha, double dx, double dy)
{
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const int steps = 6;
    // Goes from the widest pass to the narrowest, each at a sixth of the alpha. With spread 2 the
    // first reaches 2 units outside the shape and the last a third of a unit, so the passes pile
    // up towards the shape and fade outwards.
    for (int i = steps; i >= 1; --i) {
        cairo_append_path(cr, path);
        cairo_set_source_rgba(cr, 0, 0, 0, alpha / steps);
        cairo_set_line_width(cr, 2.0 * spread * i / steps);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    cairo_path_destroy(path);
    cairo_restore(cr);
}

void drawPanel(cairo_t* cr, double x, double y, double w, double h, const PanelStyle& style)
{
    cairo_save(cr);
    // Moving the path in by half the border keeps the stroke's outer edge on the given rectangle.
    const double inset = style.borderWidth / 2.0;
    if (style.shadow > 0.0) {
        cairo_new_path(cr);
        roundedRect(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, style.radius);
        softShadow(cr, 2.0, style.shadow, 0.0, std::fmin(4.0, h * 0.06));
    }
    cairo_new_path(cr);
    // The plate is built again because softShadow used up the first path.
    roundedRect(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, style.radius);
    fillVertical(cr, y, style.top, y + h, style.bottom);
    if (style.borderWidth > 0.0) {
        cairo_set_line_width(cr, style.borderWidth);
        setColor(cr, style.border);
        cairo_stroke_preserve(cr);
    }
    if (style.gloss > 0.0) {
        // Highlight clipped to the plate: a bright band over the upper half.
        cairo_clip(cr);
        // The clip limits the highlight to the plate and lasts until the restore at the end.
        cairo_new_path(cr);
        const double gx = x + style.borderWidth + 2;
        const double gw = w - 2 * (style.borderWidth + 2);
        const double gy = y + style.borderWidth + 1;
        // Just under half of the height inside the border; the band fades to 12% of its strength
        // at its lower edge.
        const double gh = (h - 2 * style.borderWidth) * 0.48;
        roundedRect(cr, gx, gy, gw, gh, std::fmax(2.0, style.radius - style.borderWidth - 1));
        cairo_pattern_t* pattern = cairo_pattern_create_linear(0, gy, 0, gy + gh);
        addStop(pattern, 0.0, kWhite, style.gloss);
        addStop(pattern, 1.0, kWhite, style.gloss * 0.12);
        cairo_set_source(cr, pattern);
        cairo_fill(cr);
        cairo_pattern_destroy(pattern);
    }
    // The fill and border strokes keep the path, so without gloss it would leak into the caller's
    // next drawing.
    cairo_new_path(cr);
    cairo_restore(cr);
}

}  // namespace assetgen
