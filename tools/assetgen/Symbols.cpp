#include "tools/assetgen/Symbols.h"

#include <cmath>

namespace assetgen {
namespace {

// A hole in a winding-rule fill.
void reverseCircle(cairo_t* cr, double cx, double cy, double r)
{
    // Keeps cairo from drawing a line from the previous shape's last point to the start of the
    // arc.
    cairo_new_sub_path(cr);
    // Runs from 2π down to 0, against the direction of a cairo_arc circle. Inside both circles the
    // windings cancel to 0, which leaves the area unfilled.
    cairo_arc_negative(cr, cx, cy, r, 2 * M_PI, 0);
    cairo_close_path(cr);
}

// The symbol's outline in a unit square centred on the origin (y down).
void symbolPath(cairo_t* cr, BallType power)
{
    switch (power) {
        case kBallTypePause:
            roundedRect(cr, -0.32, -0.36, 0.22, 0.72, 0.06);
            roundedRect(cr, 0.10, -0.36, 0.22, 0.72, 0.06);
            break;
        case kBallTypeBomb:
            circlePath(cr, -0.05, 0.1, 0.32);
            cairo_save(cr);
            cairo_translate(cr, 0.17, -0.17);
            cairo_rotate(cr, M_PI / 4);
            roundedRect(cr, -0.09, -0.08, 0.18, 0.16, 0.03);
            cairo_restore(cr);
            polygonPath(cr, {{0.2, -0.26}, {0.26, -0.31}, {0.31, -0.25}, {0.25, -0.2}});
            starPath(cr, 0.32, -0.34, 8, 0.16, 0.06);
            break;
        case kBallTypeBackward:
            polygonPath(cr, {{0.0, -0.46}, {0.36, -0.04}, {-0.36, -0.04}});
            polygonPath(cr, {{0.0, -0.04}, {0.36, 0.38}, {-0.36, 0.38}});
            break;
        case kBallTypeLightning:
            polygonPath(cr, {{0.12, -0.48}, {-0.28, 0.06}, {-0.03, 0.06}, {-0.14, 0.48}, {0.28, -0.1}, {0.03, -0.1}});
            break;
        case kBallTypeSameColor:
            circlePath(cr, 0.0, -0.2, 0.19);
            circlePath(cr, -0.22, 0.17, 0.19);
            circlePath(cr, 0.22, 0.17, 0.19);
            break;
        case kBallTypeSlowDown:
            polygonPath(cr, {{-0.3, -0.44},
                             {0.3, -0.44},
                             {0.3, -0.35},
                             {0.22, -0.35},
                             {0.05, 0.0},
                             {0.22, 0.35},
                             {0.3, 0.35},
                             {0.3, 0.44},
                             {-0.3, 0.44},
                             {-0.3, 0.35},
                             {-0.22, 0.35},
                             {-0.05, 0.0},
                             {-0.22, -0.35},
                             {-0.3, -0.35}});
            break;
        case kBallTypeAim:
            circlePath(cr, 0, 0, 0.33);
            reverseCircle(cr, 0, 0, 0.22);
            cairo_rectangle(cr, -0.06, -0.48, 0.12, 0.3);
            cairo_rectangle(cr, -0.06, 0.18, 0.12, 0.3);
            cairo_rectangle(cr, -0.48, -0.06, 0.3, 0.12);
            cairo_rectangle(cr, 0.18, -0.06, 0.3, 0.12);
            circlePath(cr, 0, 0, 0.08);
            break;
        case kBallTypeArrow:
            polygonPath(
                cr,
                {{-0.11, -0.46}, {0.11, -0.46}, {0.11, 0.02}, {0.34, 0.02}, {0.0, 0.47}, {-0.34, 0.02}, {-0.11, 0.02}});
            break;
        case kBallTypeMatchAll:
            starPath(cr, 0, 0.03, 5, 0.5, 0.22);
            break;
        case kBallTypeDye:
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 0.0, -0.48);
            cairo_curve_to(cr, 0.12, -0.25, 0.34, -0.05, 0.34, 0.14);
            cairo_curve_to(cr, 0.34, 0.33, 0.19, 0.46, 0.0, 0.46);
            cairo_curve_to(cr, -0.19, 0.46, -0.34, 0.33, -0.34, 0.14);
            cairo_curve_to(cr, -0.34, -0.05, -0.12, -0.25, 0.0, -0.48);
            cairo_close_path(cr);
            break;
        default:
            // A kind without a symbol of its own yet draws a plain ball.
            break;
    }
}

}  // namespace

void drawSymbol(cairo_t* cr, BallType power, double cx, double cy, double size, const SymbolStyle& style)
{
    unitShapePath(cr, cx, cy, size, [power](cairo_t* c) { symbolPath(c, power); });
    outlinePath(cr, style.outline, style.outlineWidth);
    cairo_save(cr);
    if (style.rainbow) {
        cairo_pattern_t* pattern =
            cairo_pattern_create_linear(cx - size / 2, cy - size / 2, cx + size / 2, cy + size / 2);
        for (std::size_t i = 0; i < kBallColours.size(); ++i) {
            addStop(pattern, static_cast<double>(i) / (kBallColours.size() - 1), lighter(kBallColours[i].tint, 0.1));
        }
        cairo_set_source(cr, pattern);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(pattern);
    } else {
        fillVertical(cr, cy - size / 2, style.top, cy + size / 2, style.bottom);
    }
    // A thin shine on the upper part keeps the symbols in the glossy style.
    cairo_clip(cr);
    cairo_pattern_t* shine = cairo_pattern_create_linear(0, cy - size / 2, 0, cy);
    addStop(shine, 0.0, kWhite, 0.45);
    addStop(shine, 1.0, kWhite, 0.0);
    cairo_set_source(cr, shine);
    cairo_paint(cr);
    cairo_pattern_destroy(shine);
    cairo_restore(cr);
    cairo_new_path(cr);
}

}  // namespace assetgen
