#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

namespace assetgen {

// A colour with channels in [0, 1].
struct Rgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

constexpr Rgb rgb255(int r, int g, int b)
{
    return {r / 255.0, g / 255.0, b / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);
inline Rgb lighter(Rgb c, double t)
{
    return mix(c, {1, 1, 1}, t);
}
inline Rgb darker(Rgb c, double t)
{
    return mix(c, {0, 0, 0}, t);
}

inline constexpr Rgb kWhite{1, 1, 1};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kGold = rgb255(255, 204, 60);
inline constexpr Rgb kInk = rgb255(40, 24, 60);

void setColor(cairo_t* cr, Rgb color, double alpha = 1.0);
void addStop(cairo_pattern_t* pattern, double offset, Rgb color, double alpha = 1.0);

// Paths (they replace nothing: call cairo_new_path first when needed).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void starPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double rotation = 0.0);
void circlePath(cairo_t* cr, double cx, double cy, double radius);
void polygonPath(cairo_t* cr, std::initializer_list<std::pair<double, double>> points);
// Replaces the path with what `shape` draws in a unit square centred on the origin, scaled to
// `size` and centred on (cx, cy); line widths stay in pixels.
void unitShapePath(cairo_t* cr, double cx, double cy, double size, const std::function<void(cairo_t*)>& shape);
// Strokes the current path with round joins, keeping it; `width` is how far the outline reaches
// outside the shape.
void outlinePath(cairo_t* cr, Rgb colour, double width);

// One Cairo pixel (premultiplied, native-endian ARGB) from straight colour channels in [0, 1].
std::uint32_t packPixel(double r, double g, double b, double a);

// A radial glow fading from `alpha` at the centre to nothing at `radius`.
void glow(cairo_t* cr, double cx, double cy, double radius, Rgb color, double alpha);

// Fills the current path with a vertical gradient between y0 and y1, keeping the path.
void fillVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom, double alpha = 1.0);

// The glossy rounded plate every button and panel is made of: a drop shadow, a border, a
// vertical gradient and a soft highlight over the upper half.
struct PanelStyle {
    Rgb top;
    Rgb bottom;
    Rgb border;
    double borderWidth = 3.0;
    double radius = 16.0;
    double gloss = 0.45;   // highlight strength, 0 for none
    double shadow = 0.35;  // drop-shadow strength, 0 for none
};
void drawPanel(cairo_t* cr, double x, double y, double w, double h, const PanelStyle& style);

// A shape's soft shadow: the current path filled several times, spread outwards, at low alpha.
// Consumes the path.
void softShadow(cairo_t* cr, double spread, double alpha, double dx = 0.0, double dy = 0.0);

}  // namespace assetgen
