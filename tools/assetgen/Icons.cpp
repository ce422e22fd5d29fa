#include "tools/assetgen/Icons.h"

#include <cmath>

#include "tools/assetgen/Text.h"

namespace assetgen {
namespace {

// A ring as a closed outline, for winding-rule fills.
void ringPath(cairo_t* cr, double cx, double cy, double outer, double inner, double from, double to)
{
    // Without a new sub-path cairo would draw a line from the previous point to the start of the
    // arc. The outer arc runs forwards and the inner one back, so closing the path gives a band
    // with flat ends.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, outer, from, to);
    cairo_arc_negative(cr, cx, cy, inner, to, from);
    cairo_close_path(cr);
}

// Outline of each icon in a unit square centred on the origin (y down).
void iconPath(cairo_t* cr, Icon icon)
{
    switch (icon) {
        case Icon::Play:
            polygonPath(cr, {{-0.3, -0.42}, {0.42, 0.0}, {-0.3, 0.42}});
            break;
        case Icon::Pause:
            roundedRect(cr, -0.32, -0.38, 0.23, 0.76, 0.06);
            roundedRect(cr, 0.09, -0.38, 0.23, 0.76, 0.06);
            break;
        case Icon::Restart:
            ringPath(cr, 0, 0.02, 0.4, 0.22, -M_PI * 0.35, M_PI * 1.35);
            polygonPath(cr, {{0.08, -0.5}, {0.46, -0.3}, {0.1, -0.05}});
            break;
        case Icon::Menu:
            // A little house: home is the menu.
            polygonPath(cr, {{0.0, -0.44},
                             {0.46, -0.02},
                             {0.32, -0.02},
                             {0.32, 0.4},
                             {0.1, 0.4},
                             {0.1, 0.12},
                             {-0.1, 0.12},
                             {-0.1, 0.4},
                             {-0.32, 0.4},
                             {-0.32, -0.02},
                             {-0.46, -0.02}});
            break;
        case Icon::Themes:
            for (const double x : {-0.4, 0.04}) {
                for (const double y : {-0.4, 0.04}) {
                    roundedRect(cr, x, y, 0.36, 0.36, 0.07);
                }
            }
            break;
        case Icon::Shop:
            // A basket with a handle.
            polygonPath(cr, {{-0.46, -0.08}, {0.46, -0.08}, {0.34, 0.42}, {-0.34, 0.42}});
            ringPath(cr, 0, -0.08, 0.3, 0.19, M_PI, 2 * M_PI);
            break;
        case Icon::Speaker:
            polygonPath(cr, {{-0.44, -0.15}, {-0.22, -0.15}, {0.04, -0.4}, {0.04, 0.4}, {-0.22, 0.15}, {-0.44, 0.15}});
            ringPath(cr, 0.04, 0, 0.26, 0.17, -M_PI / 4, M_PI / 4);
            ringPath(cr, 0.04, 0, 0.44, 0.35, -M_PI / 4, M_PI / 4);
            break;
        case Icon::Note:
            circlePath(cr, -0.22, 0.28, 0.16);
            circlePath(cr, 0.26, 0.18, 0.16);
            polygonPath(cr, {{-0.1, 0.28},
                             {-0.1, -0.3},
                             {0.38, -0.44},
                             {0.38, 0.18},
                             {0.3, 0.18},
                             {0.3, -0.24},
                             {-0.02, -0.15},
                             {-0.02, 0.28}});
            break;
        case Icon::ArrowLeft:
            polygonPath(
                cr, {{-0.42, 0.0}, {0.1, -0.44}, {0.1, -0.16}, {0.42, -0.16}, {0.42, 0.16}, {0.1, 0.16}, {0.1, 0.44}});
            break;
        case Icon::ArrowRight:
            polygonPath(
                cr,
                {{0.42, 0.0}, {-0.1, -0.44}, {-0.1, -0.16}, {-0.42, -0.16}, {-0.42, 0.16}, {-0.1, 0.16}, {-0.1, 0.44}});
            break;
        case Icon::Back:
            // A U-turn arrow.
            ringPath(cr, 0.05, 0.05, 0.36, 0.18, -M_PI / 2, M_PI / 2);
            cairo_rectangle(cr, -0.1, 0.23, 0.15, 0.18);
            polygonPath(cr, {{-0.42, -0.22}, {-0.02, -0.5}, {-0.02, 0.06}});
            cairo_rectangle(cr, -0.04, -0.31, 0.1, 0.18);
            break;
        case Icon::Close:
            cairo_save(cr);
            cairo_rotate(cr, M_PI / 4);
            roundedRect(cr, -0.11, -0.46, 0.22, 0.92, 0.06);
            roundedRect(cr, -0.46, -0.11, 0.92, 0.22, 0.06);
            cairo_restore(cr);
            break;
        case Icon::Trophy:
            cairo_new_sub_path(cr);
            cairo_move_to(cr, -0.3, -0.42);
            cairo_line_to(cr, 0.3, -0.42);
            cairo_curve_to(cr, 0.3, -0.05, 0.16, 0.08, 0.07, 0.1);
            cairo_line_to(cr, 0.07, 0.24);
            cairo_line_to(cr, 0.22, 0.3);
            cairo_line_to(cr, 0.22, 0.42);
            cairo_line_to(cr, -0.22, 0.42);
            cairo_line_to(cr, -0.22, 0.3);
            cairo_line_to(cr, -0.07, 0.24);
            cairo_line_to(cr, -0.07, 0.1);
            cairo_curve_to(cr, -0.16, 0.08, -0.3, -0.05, -0.3, -0.42);
            cairo_close_path(cr);
            ringPath(cr, -0.3, -0.24, 0.16, 0.07, M_PI / 2, 3 * M_PI / 2);
            ringPath(cr, 0.3, -0.24, 0.16, 0.07, -M_PI / 2, M_PI / 2);
            break;
        case Icon::Invite:
            circlePath(cr, -0.12, -0.2, 0.17);
            cairo_new_sub_path(cr);
            cairo_arc(cr, -0.12, 0.38, 0.32, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            cairo_rectangle(cr, 0.26, -0.14, 0.1, 0.36);
            cairo_rectangle(cr, 0.13, -0.01, 0.36, 0.1);
            break;
        case Icon::Lock:
            roundedRect(cr, -0.36, -0.06, 0.72, 0.52, 0.08);
            ringPath(cr, 0, -0.08, 0.27, 0.15, M_PI, 2 * M_PI);
            cairo_rectangle(cr, -0.27, -0.08, 0.12, 0.04);
            cairo_rectangle(cr, 0.15, -0.08, 0.12, 0.04);
            break;
        case Icon::Star:
            starPath(cr, 0, 0.04, 5, 0.5, 0.21);
            break;
        case Icon::MoreGames:
            // Four tiles.
            roundedRect(cr, -0.42, -0.42, 0.38, 0.38, 0.08);
            roundedRect(cr, 0.04, -0.42, 0.38, 0.38, 0.08);
            roundedRect(cr, -0.42, 0.04, 0.38, 0.38, 0.08);
            circlePath(cr, 0.23, 0.23, 0.2);
            break;
        case Icon::Gear: {
            // Eight teeth around a hole that winds the other way.
            constexpr int kTeeth = 8;
            for (int i = 0; i < kTeeth * 4; ++i) {
                const double angle = 2 * M_PI * (i - 0.5) / (kTeeth * 4);
                const double r = (i % 4 == 0 || i % 4 == 1) ? 0.5 : 0.36;
                if (i == 0) {
                    cairo_move_to(cr, r * std::cos(angle), r * std::sin(angle));
                } else {
                    cairo_line_to(cr, r * std::cos(angle), r * std::sin(angle));
                }
            }
            cairo_close_path(cr);
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, 0, 0, 0.15, 2 * M_PI, 0);
            cairo_close_path(cr);
            break;
        }
    }
}

}  // namespace

void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size, Rgb fill, Rgb outline, double outlineWidth)
{
    // The icon is captured by value, and the outline is built in unit coordinates and scaled to
    // size by unitShapePath.
    unitShapePath(cr, cx, cy, size, [icon](cairo_t* c) { iconPath(c, icon); });
    // Outlining comes first so that the fill covers the part of the line inside the shape. The
    // path has to survive this call for the fill to use it.
    outlinePath(cr, outline, outlineWidth);
    fillVertical(cr, cy - size / 2, fill, cy + size / 2, darker(fill, 0.12));
    // Clears the path so that the caller's next shape does not include the icon.
    cairo_new_path(cr);
}

void drawOffSlash(cairo_t* cr, double cx, double cy, double size)
{
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx - size * 0.42, cy - size * 0.42);
    cairo_line_to(cr, cx + size * 0.42, cy + size * 0.42);
    cairo_set_line_width(cr, size * 0.2);
    setColor(cr, kWhite);
    // The wide white line goes under a narrower red one on the same path. At size 50 they are 10
    // and 6 wide, which leaves a white border of 2 on each side.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, size * 0.12);
    setColor(cr, rgb255(230, 30, 40));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawCoin(cairo_t* cr, double cx, double cy, double radius, double turn)
{
    // The turn counts full rotations: 0 is face on, 0.25 edge on and 0.5 the back. At 0.125 the
    // cosine is 0.71, so the coin is drawn at 71 percent of its width.
    const double squeeze = std::cos(2 * M_PI * turn);
    // The lower limit keeps an edge-on coin visible. It also keeps the scale away from zero, which
    // cairo cannot invert and answers by putting the context in an error state.
    const double width = std::fmax(0.14, std::fabs(squeeze));
    const bool front = squeeze >= 0.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The rim seen edge-on while the coin turns.
    const double rim = radius * 0.16 * std::sqrt(1.0 - squeeze * squeeze);
    // The darker rim disc is drawn first and shifted sideways, so the face covers all but a
    // crescent. The shift is zero face on, largest edge on, and changes side when the back shows.
    cairo_save(cr);
    cairo_translate(cr, squeeze >= 0 ? rim : -rim, 0);
    cairo_scale(cr, width, 1.0);
    cairo_new_path(cr);
    circlePath(cr, 0, 0, radius);
    cairo_restore(cr);
    setColor(cr, rgb255(170, 100, 10));
    cairo_fill(cr);

    cairo_save(cr);
    cairo_scale(cr, width, 1.0);
    cairo_new_path(cr);
    circlePath(cr, 0, 0, radius - 1);
    // The gradient is set up under the squeezed scale, so its highlight narrows together with the
    // face.
    cairo_pattern_t* face = cairo_pattern_create_radial(-radius * 0.3, -radius * 0.35, radius * 0.1, 0, 0, radius);
    addStop(face, 0.0, rgb255(255, 250, 190));
    addStop(face, 0.5, rgb255(255, 205, 50));
    addStop(face, 1.0, rgb255(225, 140, 15));
    cairo_set_source(cr, face);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
    setColor(cr, rgb255(160, 90, 5));
    cairo_set_line_width(cr, radius * 0.1);
    cairo_stroke(cr);
    circlePath(cr, 0, 0, radius * 0.7);
    setColor(cr, rgb255(205, 125, 10), 0.8);
    cairo_set_line_width(cr, radius * 0.07);
    cairo_stroke(cr);
    // The star belongs to the front alone; the back shows the plain rings, which tells the two
    // halves of the spin apart.
    if (front) {
        cairo_new_path(cr);
        starPath(cr, 0, radius * 0.04, 5, radius * 0.48, radius * 0.2);
        fillVertical(cr, -radius * 0.5, rgb255(255, 255, 220), radius * 0.5, rgb255(250, 180, 30));
        setColor(cr, rgb255(175, 100, 5));
        cairo_set_line_width(cr, radius * 0.06);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // Shine.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_scale(cr, width, 1.0);
    cairo_translate(cr, -radius * 0.32, -radius * 0.42);
    // A unit circle under this scale becomes a flat ellipse at the upper left, and the squeeze
    // above narrows it along with the coin.
    cairo_scale(cr, radius * 0.32, radius * 0.18);
    circlePath(cr, 0, 0, 1);
    cairo_restore(cr);
    setColor(cr, kWhite, 0.6);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace assetgen
