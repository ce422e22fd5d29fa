/*
 * Draws the effect pictures, each on its own canvas, from gradients, glows and simple paths. The
 * closed and the opening gift share one box routine, which takes the lid's lift, tilt and opacity
 * as arguments. Layers are painted back to front, so the order of calls within a picture matters.
 * Random placement uses constant seeds set inside each function.
 */
#include "tools/assetgen/EffectArt.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/Rng.h"

namespace assetgen {
namespace {

constexpr int kGiftSize = 80;

// The box itself with its lid raised by `lift` pixels and tilted by `tilt` radians.
void giftBox(cairo_t* cr, double lift, double tilt, double lidAlpha)
{
    const double c = kGiftSize / 2.0;
    const Rgb paper = rgb255(235, 50, 110);
    const Rgb ribbon = rgb255(255, 215, 60);
    // Box.
    cairo_new_path(cr);
    // With c = 40 the box spans 16 to 64 across and 34 to 70 down.
    roundedRect(cr, c - 24, c - 6, 48, 36, 5);
    fillVertical(cr, c - 6, lighter(paper, 0.15), c + 30, darker(paper, 0.3));
    setColor(cr, darker(paper, 0.6));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // One unit short of the box at top and bottom, so the ribbon leaves most of the dark outline
    // visible.
    cairo_rectangle(cr, c - 6, c - 5, 12, 34);
    fillVertical(cr, c - 6, lighter(ribbon, 0.3), c + 30, darker(ribbon, 0.2));
    cairo_new_path(cr);
    // Lid with bow.
    cairo_save(cr);
    // The lid has its own origin, so tilt turns it about a point near its middle. With no lift it
    // spans 24 to 38 down and overlaps the box by 4 units.
    cairo_translate(cr, c, c - 8 - lift);
    cairo_rotate(cr, tilt);
    // The lid is collected as one picture and faded as a whole. Fading its parts separately would
    // show the paper and outlines through the ribbon and bow.
    cairo_push_group(cr);
    cairo_new_path(cr);
    roundedRect(cr, -28, -8, 56, 14, 4);
    fillVertical(cr, -8, lighter(paper, 0.3), 6, darker(paper, 0.15));
    setColor(cr, darker(paper, 0.6));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, -6, -8, 12, 14);
    setColor(cr, ribbon);
    cairo_fill(cr);
    // Multiplying x by -1 or 1 mirrors one loop to both sides of the knot, which is drawn last to
    // cover where they meet.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -8);
        cairo_curve_to(cr, side * 10, -26, side * 24, -20, side * 14, -10);
        cairo_close_path(cr);
        fillVertical(cr, -24, lighter(ribbon, 0.35), -8, darker(ribbon, 0.15));
        setColor(cr, darker(ribbon, 0.5));
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    circlePath(cr, 0, -9, 4);
    setColor(cr, darker(ribbon, 0.2));
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, lidAlpha);
    cairo_restore(cr);
}

}  // namespace

Canvas drawExplodeWave()
{
    constexpr int size = 32;
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0;
    // Clear in the middle, brightest at 82% of the radius (about 13 of 16 units) and clear again
    // at the rim. The corners lie beyond the last stop and take its zero alpha, so the whole
    // canvas can be painted.
    cairo_pattern_t* ring = cairo_pattern_create_radial(c, c, 0, c, c, c);
    addStop(ring, 0.0, kWhite, 0.0);
    addStop(ring, 0.55, rgb255(190, 235, 255), 0.25);
    addStop(ring, 0.82, kWhite, 0.85);
    addStop(ring, 1.0, rgb255(150, 210, 255), 0.0);
    cairo_set_source(cr, ring);
    cairo_paint(cr);
    cairo_pattern_destroy(ring);
    return canvas;
}

Canvas drawSandCloud()
{
    constexpr int size = 64;
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    Rng rng(310);
    for (int i = 0; i < 14; ++i) {
        const double a = rng.range(0, 2 * M_PI);
        // A puff's centre is at most 16 from the middle and its radius at most 16, so it stays
        // within the 32 units to the edge. Overlapping puffs make the centre denser.
        const double d = rng.range(0, 16);
        glow(cr, size / 2.0 + d * std::cos(a), size / 2.0 + d * std::sin(a), rng.range(10, 16), kWhite, 0.35);
    }
    return canvas;
}

Canvas drawCaveMask()
{
    constexpr int size = 112;
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0;
    glow(cr, c, c, 56, rgb255(255, 40, 30), 0.55);
    cairo_new_path(cr);
    circlePath(cr, c, c, 36);
    setColor(cr, rgb255(255, 60, 40), 0.95);
    cairo_set_line_width(cr, 7);
    // Keeps the circle for the thin bright line drawn along the middle of the wide red one.
    cairo_stroke_preserve(cr);
    setColor(cr, rgb255(255, 220, 120), 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Four arrows pointing in at the hole.
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, i * M_PI / 2);
        cairo_new_path(cr);
        // Drawn for the arrow above the hole, tip at 30 and tail at 54 units from the centre; the
        // rotation repeats it every quarter turn.
        cairo_move_to(cr, 0, -30);
        cairo_line_to(cr, 13, -46);
        cairo_line_to(cr, 5, -46);
        cairo_line_to(cr, 5, -54);
        cairo_line_to(cr, -5, -54);
        cairo_line_to(cr, -5, -46);
        cairo_line_to(cr, -13, -46);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, rgb255(120, 0, 0));
        cairo_set_line_width(cr, 3);
        cairo_stroke_preserve(cr);
        // The gradient follows the rotated axes, so in each arrow it runs from yellow at the tail
        // to red at the tip.
        fillVertical(cr, -54, rgb255(255, 230, 110), -30, rgb255(255, 70, 30));
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    return canvas;
}

Canvas drawGiftGlow()
{
    constexpr int size = 112;
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0;
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * M_PI * i / 12;
        cairo_new_path(cr);
        cairo_move_to(cr, c, c);
        // A ray is 0.22 radians wide, about 12.6 degrees of the 30 degrees between rays, which
        // leaves gaps. Starting at the centre makes it a wedge.
        cairo_arc(cr, c, c, 55, a - 0.11, a + 0.11);
        cairo_close_path(cr);
        cairo_pattern_t* ray = cairo_pattern_create_radial(c, c, 8, c, c, 55);
        addStop(ray, 0.0, rgb255(255, 250, 200), 0.9);
        addStop(ray, 1.0, rgb255(255, 200, 60), 0.0);
        cairo_set_source(cr, ray);
        cairo_fill(cr);
        cairo_pattern_destroy(ray);
    }
    // Painted last to cover the point where the wedges meet.
    glow(cr, c, c, 34, rgb255(255, 240, 150), 0.85);
    return canvas;
}

Canvas drawGiftBox()
{
    Canvas canvas(kGiftSize, kGiftSize);
    giftBox(canvas.cr(), 0.0, 0.0, 1.0);
    return canvas;
}

Canvas drawGiftBoxOpening(int frame)
{
    Canvas canvas(kGiftSize, kGiftSize);
    cairo_t* cr = canvas.cr();
    // Opening progress: 0 at frame 0 and 1 at frame 5.
    const double t = frame / 5.0;
    // Comes before the box so that the light appears behind it; its radius grows from 14 to 40.
    glow(cr, kGiftSize / 2.0, kGiftSize / 2.0 - 6, 14 + 26 * t, rgb255(255, 245, 180), 0.5 + 0.5 * t);
    // The lid rises from 4 to 22 units and tilts to -0.5 radians. It stays opaque up to frame 2,
    // then fades: about 0.73 at frame 3 and 0.2 at frame 5.
    giftBox(cr, 4 + 18 * t, -0.5 * t, 1.0 - 0.8 * std::max(0.0, t - 0.4) / 0.6);
    // Sparkles leaving the box.
    Rng rng(500);
    // The generator restarts with the same seed on each call, so a sparkle keeps its column and
    // its share of the rise from frame to frame. Adding or reordering draws in this loop would
    // move the sparkles.
    for (int i = 0; i < 7; ++i) {
        const double x = kGiftSize / 2.0 + rng.range(-22, 22);
        // At frame 5 a sparkle has risen 15 to 30 units from its start at y = 36.
        const double y = kGiftSize / 2.0 - 4 - 30 * t * rng.range(0.5, 1.0);
        cairo_new_path(cr);
        starPath(cr, x, y, 4, 5.5 * t + 1, 1.5);
        setColor(cr, kWhite, 0.9);
        cairo_fill(cr);
    }
    return canvas;
}

}  // namespace assetgen
