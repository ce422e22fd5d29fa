#pragma once

#include <cairo.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

// A plot of something per level across the board's themes, drawn with Cairo and written as PNG.
class Plot {
public:
    explicit Plot(int height);

    cairo_t* context() const { return _context.get(); }
    double x(double level) const;
    double left() const;
    double right() const;
    // Every other theme shaded from `top` down `height`, the themes named under it.
    void themeBands(double top, double height);
    void gridLine(double y, const char* label, bool strong);
    // A line through `count` points, with a dot at each when asked.
    void series(std::size_t count, const std::function<std::pair<double, double>(std::size_t)>& at, double r, double g,
                double b, bool dots);
    struct Key {
        const char* text;
        double r;
        double g;
        double b;
    };
    // Words in a row from the left margin, each in its colour.
    void legend(double y, std::initializer_list<Key> keys);
    bool write(const std::string& path);

private:
    int _height;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> _surface;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> _context;
};
