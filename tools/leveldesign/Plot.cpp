#include "Plot.h"

#include "gameplay/GameShape.h"

#include <cstdio>

namespace {

constexpr int kWidth = 1200;
constexpr double kLeft = 60.0;
constexpr double kRight = 20.0;

}  // namespace

Plot::Plot(int height)
    : _height(height),
      _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, height), cairo_surface_destroy),
      _context(cairo_create(_surface.get()), cairo_destroy)
{
    cairo_t* cr = context();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
}

double Plot::x(double level) const
{
    return kLeft + (level - 0.5) / shape::kLevelCount * (kWidth - kLeft - kRight);
}

double Plot::left() const
{
    return kLeft;
}

double Plot::right() const
{
    return kWidth - kRight;
}

void Plot::themeBands(double top, double height)
{
    cairo_t* cr = context();
    cairo_set_font_size(cr, 12);
    for (int t = 0; t < shape::kThemeCount; ++t) {
        const double from = x(t * shape::kLevelsPerTheme + 0.5);
        const double to = x((t + 1) * shape::kLevelsPerTheme + 0.5);
        if (t % 2 == 0) {
            cairo_set_source_rgb(cr, 0.95, 0.95, 0.97);
            cairo_rectangle(cr, from, top, to - from, height);
            cairo_fill(cr);
        }
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        char label[32];
        std::snprintf(label, sizeof label, "theme %d", t + 1);
        cairo_move_to(cr, from + 6, _height - 18);
        cairo_show_text(cr, label);
    }
}

void Plot::gridLine(double y, const char* label, bool strong)
{
    cairo_t* cr = context();
    const double grey = strong ? 0.6 : 0.85;
    cairo_set_source_rgb(cr, grey, grey, grey);
    cairo_set_line_width(cr, strong ? 1.2 : 0.6);
    cairo_move_to(cr, kLeft, y);
    cairo_line_to(cr, right(), y);
    cairo_stroke(cr);
    cairo_set_font_size(cr, 12);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    cairo_move_to(cr, 12, y + 4);
    cairo_show_text(cr, label);
}

void Plot::series(std::size_t count, const std::function<std::pair<double, double>(std::size_t)>& at, double r,
                  double g, double b, bool dots)
{
    cairo_t* cr = context();
    cairo_set_source_rgb(cr, r, g, b);
    cairo_set_line_width(cr, 1.8);
    for (std::size_t i = 0; i < count; ++i) {
        const auto [px, py] = at(i);
        i == 0 ? cairo_move_to(cr, px, py) : cairo_line_to(cr, px, py);
    }
    cairo_stroke(cr);
    for (std::size_t i = 0; dots && i < count; ++i) {
        const auto [px, py] = at(i);
        cairo_arc(cr, px, py, 2.5, 0, 2 * 3.1415926);
        cairo_fill(cr);
    }
}

void Plot::legend(double y, std::initializer_list<Key> keys)
{
    cairo_t* cr = context();
    cairo_set_font_size(cr, 14);
    double at = kLeft;
    for (const Key& key : keys) {
        cairo_set_source_rgb(cr, key.r, key.g, key.b);
        cairo_move_to(cr, at, y);
        cairo_show_text(cr, key.text);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, key.text, &extents);
        at += extents.x_advance + 12;
    }
}

bool Plot::write(const std::string& path)
{
    cairo_surface_flush(_surface.get());
    return cairo_surface_write_to_png(_surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}
