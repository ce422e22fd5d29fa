/*
 * Draws one white symbol per ball colour, chosen by the colour's digit. The shapes are given as
 * paths around the origin in unit size; drawColourSymbol scales the chosen one, strokes its
 * outline and then fills it, so a new shape needs only a path.
 */
#include "tools/assetgen/ColourSymbols.h"

#include <cmath>

namespace assetgen {
namespace {

// Side of the square the shapes fit in: well inside the ball, clear of its rim.
constexpr double kSymbolSize = 24.0;
// Leaves 3 units around the 24-unit square, enough for the 2.2-unit outline.
constexpr int kSymbolCanvas = 30;

// Runs from the bottom tip up the left lobe to the notch at (0, -0.22), then mirrors the same
// curves on the right.
void heartPath(cairo_t* cr)
{
    cairo_move_to(cr, 0.0, 0.42);
    cairo_curve_to(cr, -0.62, 0.0, -0.56, -0.5, -0.25, -0.46);
    cairo_curve_to(cr, -0.1, -0.44, -0.02, -0.34, 0.0, -0.22);
    cairo_curve_to(cr, 0.02, -0.34, 0.1, -0.44, 0.25, -0.46);
    cairo_curve_to(cr, 0.56, -0.5, 0.62, 0.0, 0.0, 0.42);
    cairo_close_path(cr);
}

// The shape of colour digit 1..7 in a unit square centred on the origin, y down.
void symbolPath(cairo_t* cr, int digit)
{
    switch (digit) {
        case 1:  // a ring: the hole is cut by the even-odd rule
            cairo_arc(cr, 0, 0, 0.46, 0, 2 * M_PI);
            cairo_close_path(cr);
            // Drops the current point, otherwise the arc would be joined to the outer circle by a
            // line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 0.22, 0, 2 * M_PI);
            cairo_close_path(cr);
            break;
        case 2:
            polygonPath(cr, {{0.0, -0.46}, {0.48, 0.38}, {-0.48, 0.38}});
            break;
        case 3:
            polygonPath(cr, {{-0.38, -0.38}, {0.38, -0.38}, {0.38, 0.38}, {-0.38, 0.38}});
            break;
        case 4:
            starPath(cr, 0, 0, 5, 0.52, 0.22, M_PI);
            break;
        case 5: {
            const double a = 0.15;
            const double b = 0.46;
            polygonPath(cr, {{-a, -b},
                             {a, -b},
                             {a, -a},
                             {b, -a},
                             {b, a},
                             {a, a},
                             {a, b},
                             {-a, b},
                             {-a, a},
                             {-b, a},
                             {-b, -a},
                             {-a, -a}});
            break;
        }
        case 6:
            polygonPath(cr, {{0.0, -0.5}, {0.38, 0.0}, {0.0, 0.5}, {-0.38, 0.0}});
            break;
        // Digit 7 lands here, as does a digit outside 1 to 6.
        default:
            heartPath(cr);
            break;
    }
}

}  // namespace

Canvas drawColourSymbol(const BallColour& colour)
{
    Canvas canvas(kSymbolCanvas, kSymbolCanvas);
    cairo_t* cr = canvas.cr();
    const double centre = canvas.width() / 2.0;
    // Both circles of the ring run the same way, so the default winding rule would fill the hole.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    unitShapePath(cr, centre, centre, kSymbolSize, [&](cairo_t* c) { symbolPath(c, colour.digit); });
    // Must come before the fill, which covers the half of the stroke lying inside the shape. In
    // the ring the outline also narrows the hole, from a radius of 5.28 to 3.08.
    outlinePath(cr, darker(colour.tint, 0.75), 2.2);
    fillVertical(cr, centre - kSymbolSize / 2, kWhite, centre + kSymbolSize / 2, lighter(colour.tint, 0.7));
    return canvas;
}

}  // namespace assetgen
