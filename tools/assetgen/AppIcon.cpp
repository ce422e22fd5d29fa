#include <cairo.h>

#include <string>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/Jobs.h"

namespace assetgen {
namespace {

// The launcher icon's own grid: platform/desktop/glintrail.svg is the same picture.
constexpr double kGrid = 256.0;

struct Marble {
    double x;
    double y;
    double radius;
};

// The white highlight up and to the left of a marble.
void shine(cairo_t* cr, const Marble& marble)
{
    const double side = marble.radius * 2.0;
    const double cx = marble.x - marble.radius + 0.35 * side;
    const double cy = marble.y - marble.radius + 0.3 * side;
    cairo_pattern_t* light = cairo_pattern_create_radial(cx, cy, 0.0, cx, cy, 0.7 * side);
    addStop(light, 0.0, kWhite, 0.95);
    addStop(light, 0.25, kWhite, 0.0);
    cairo_new_path(cr);
    circlePath(cr, marble.x, marble.y, marble.radius);
    cairo_set_source(cr, light);
    cairo_fill(cr);
    cairo_pattern_destroy(light);
}

void track(cairo_t* cr, Rgb colour, double width)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 190);
    cairo_curve_to(cr, 70, 110, 130, 220, 170, 140);
    cairo_curve_to(cr, 210, 60, 220, 70, 216, 60);
    setColor(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

Canvas drawIcon(int size)
{
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    cairo_scale(cr, size / kGrid, size / kGrid);

    cairo_new_path(cr);
    roundedRect(cr, 8, 8, 240, 240, 48);
    fillVertical(cr, 8, rgb255(0x7f, 0xd3, 0xff), 248, rgb255(0x3f, 0x8f, 0xd9));
    track(cr, rgb255(0x6b, 0x4a, 0x2b), 34);
    track(cr, rgb255(0xa8, 0x7a, 0x4d), 24);

    const struct {
        Marble marble;
        Rgb colour;
    } chain[] = {
        {{52, 166, 17}, rgb255(0xff, 0x22, 0x77)},  {{84, 150, 17}, rgb255(0x27, 0xf1, 0x68)},
        {{117, 164, 17}, rgb255(0xee, 0xff, 0x1a)}, {{150, 160, 17}, rgb255(0x4e, 0xdc, 0xe3)},
        {{176, 128, 17}, rgb255(0xf3, 0x22, 0xff)}, {{200, 96, 17}, rgb255(0x1d, 0x42, 0xea)},
    };
    for (const auto& ball : chain) {
        cairo_new_path(cr);
        circlePath(cr, ball.marble.x, ball.marble.y, ball.marble.radius);
        setColor(cr, ball.colour);
        cairo_fill_preserve(cr);
        setColor(cr, kBlack, 0.2);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        shine(cr, ball.marble);
    }

    cairo_new_path(cr);
    circlePath(cr, 214, 58, 20);
    setColor(cr, rgb255(0x1b, 0x1b, 0x1b));
    cairo_fill(cr);

    const Marble loaded{92, 70, 30};
    cairo_new_path(cr);
    circlePath(cr, loaded.x, loaded.y, loaded.radius);
    setColor(cr, rgb255(0xe3, 0xab, 0x3e));
    cairo_fill_preserve(cr);
    setColor(cr, rgb255(0x7a, 0x4d, 0x10));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    shine(cr, loaded);
    return canvas;
}

}  // namespace

// The program's icon at the sizes of the icon theme, laid out as the theme's folders are so
// that they install as they stand; the window takes one of them as its own icon.
void buildAppIcons(Pack& pack)
{
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const std::string side = std::to_string(size);
        pack.addPicture("icons/hicolor/" + side + "x" + side + "/apps/glintrail.png", drawIcon(size));
    }
}

}  // namespace assetgen
