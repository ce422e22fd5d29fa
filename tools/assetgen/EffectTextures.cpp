/*
 * Draws the pale textures that the fog, rain, ball, explosion and particle effects use, each on a
 * new Canvas that is returned to the caller. Fog and the streak are computed pixel by pixel, while
 * the others are built from cairo paths, gradients and glows. Sizes are in canvas units, and the
 * pixel loops convert to them through the canvas scale. Random layouts start from fixed seeds.
 */
#include "tools/assetgen/EffectTextures.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/Rng.h"
#include "tools/assetgen/Scenery.h"

namespace assetgen {
Canvas drawFog()
{
    constexpr int width = 720;
    constexpr int height = 360;
    Canvas canvas(width, height);
    const double unit = 1.0 / canvas.scale();
    // Cairo needs its pending drawing flushed before the pixels are written directly, and the
    // markDirty call after the loop tells it that they changed.
    canvas.flush();
    for (int py = 0; py < canvas.pixelHeight(); ++py) {
        std::uint32_t* row = canvas.row(py);
        // The band factor computed from y grows from 0.35 at the top to about 0.58 halfway down
        // and 1.0 at the bottom.
        const double y = py * unit;
        // Denser towards the bottom, thin at the top, and never opaque.
        const double band = 0.35 + 0.65 * std::pow(y / height, 1.5);
        for (int px = 0; px < canvas.pixelWidth(); ++px) {
            const double x = px * unit;
            // Cross-fading into the copy one period to the left makes the right edge equal the
            // left one.
            const double t = static_cast<double>(x) / width;
            // Both samples need the same scales and seed for the edges to join: at x = 0 just a
            // counts, and at x = 720 just b, which then reads the noise at 0 too.
            const double a = fractalNoise(x / 150.0, y / 90.0, 4, 61);
            const double b = fractalNoise((x - width) / 150.0, y / 90.0, 4, 61);
            const double n = a * (1.0 - t) + b * t;
            // Noise under 0.42 becomes a clear gap, and noise above about 0.84 gives a full wisp.
            const double wisp = std::clamp((n - 0.42) * 2.4, 0.0, 1.0);
            row[px] = packPixel(1.0, 1.0, 1.0, wisp * band * 0.42);
        }
    }
    canvas.markDirty();
    return canvas;
}

Canvas drawRainDrop()
{
    Canvas canvas(8, 32);
    cairo_t* cr = canvas.cr();
    cairo_pattern_t* drop = cairo_pattern_create_linear(0, 0, 0, 32);
    addStop(drop, 0.0, kWhite, 0.0);
    // The brightest point sits at 80 percent of the height, so the streak has a head at the bottom
    // and a tail fading upwards.
    addStop(drop, 0.8, kWhite, 0.8);
    addStop(drop, 1.0, kWhite, 0.2);
    cairo_new_path(cr);
    roundedRect(cr, 2.5, 0, 3, 32, 1.5);
    cairo_set_source(cr, drop);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up ours; without it the
    // pattern would leak.
    cairo_pattern_destroy(drop);
    return canvas;
}

Canvas drawGuideBloom()
{
    Canvas canvas(32, 32);
    cairo_t* cr = canvas.cr();
    glow(cr, 16, 16, 16, kWhite, 0.9);
    cairo_new_path(cr);
    starPath(cr, 16, 16, 5, 10, 4.5);
    setColor(cr, kWhite);
    cairo_fill(cr);
    return canvas;
}

Canvas drawStreak()
{
    constexpr int size = 64;
    Canvas canvas(size, size);
    const double unit = 1.0 / canvas.scale();
    canvas.flush();
    for (int y = 0; y < canvas.pixelHeight(); ++y) {
        std::uint32_t* row = canvas.row(y);
        for (int x = 0; x < canvas.pixelWidth(); ++x) {
            // The half pixel samples pixel centres, which keeps the streak symmetric. The value d
            // runs from -1 at the left edge to 1 at the right.
            const double d = ((x + 0.5) * unit - size / 2.0) / (size / 2.0);
            // The exponential alone would leave about 0.018 at the edges, a visible cut, so the
            // second factor brings it to zero there. At d = 0.5 the alpha is 0.37 * 0.75 = 0.28.
            row[x] = packPixel(1, 1, 1, std::exp(-d * d * 4.0) * (1.0 - d * d));
        }
    }
    canvas.markDirty();
    return canvas;
}

Canvas drawExplosionFrames()
{
    constexpr int cell = 64;
    Canvas canvas(cell * 4, cell * 4);
    cairo_t* cr = canvas.cr();
    for (int i = 0; i < 16; ++i) {
        const double t = i / 15.0;
        // Cells fill row by row: frame 6 is column 2 of row 1, with its centre at (160, 96).
        const double cx = (i % 4) * cell + cell / 2.0;
        const double cy = (i / 4) * cell + cell / 2.0;
        cairo_save(cr);
        // Late puffs can reach 19.6 + 19.6 = 39 units from the centre, more than the 32 a cell
        // has, so without the clip they would spill into the next frame.
        cairo_rectangle(cr, (i % 4) * cell, (i / 4) * cell, cell, cell);
        cairo_clip(cr);
        Rng rng(1200);  // the same puffs in every cell, so they grow instead of jumping
        // The square root makes the blast grow fast and then settle: radius 6 at the start, 17
        // after a quarter, 28 at the end.
        const double radius = 6 + 22 * std::sqrt(t);
        const Rgb fire = t < 0.5 ? mix(rgb255(255, 250, 200), rgb255(255, 140, 30), t * 2)
                                 : mix(rgb255(255, 140, 30), rgb255(90, 80, 80), (t - 0.5) * 2);
        // Full strength until t = 0.7, then down to 0.05 in the last frame.
        const double alpha = t < 0.7 ? 1.0 : 1.0 - (t - 0.7) / 0.3 * 0.95;
        for (int p = 0; p < 9; ++p) {
            const double a = rng.range(0, 2 * M_PI);
            const double d = rng.range(0.2, 0.7) * radius;
            glow(cr, cx + d * std::cos(a), cy + d * std::sin(a), radius * rng.range(0.45, 0.7), fire, alpha * 0.9);
        }
        // The white flash appears in frames 0 to 6 and weakens from 1.0 to 0.2.
        if (t < 0.45)
            glow(cr, cx, cy, radius * 0.7, kWhite, 1.0 - t * 2);
        cairo_restore(cr);
    }
    return canvas;
}

Canvas drawSparkle()
{
    Canvas canvas(32, 32);
    cairo_t* cr = canvas.cr();
    glow(cr, 16, 16, 12, kWhite, 0.6);
    cairo_new_path(cr);
    starPath(cr, 16, 16, 4, 15, 3.2);
    setColor(cr, kWhite);
    cairo_fill(cr);
    return canvas;
}

Canvas drawLeaf()
{
    // Light, so the particle colours tint it into greens and ambers.
    Canvas canvas(32, 32);
    cairo_t* cr = canvas.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 28);
    cairo_curve_to(cr, 4, 12, 14, 4, 28, 4);
    cairo_curve_to(cr, 28, 18, 20, 28, 4, 28);
    cairo_close_path(cr);
    // The outline stroke below reuses this path, so it depends on fillVertical leaving the path in
    // place.
    fillVertical(cr, 4, kWhite, 28, rgb255(215, 215, 215));
    setColor(cr, rgb255(150, 150, 150));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_move_to(cr, 4, 28);
    cairo_line_to(cr, 22, 10);
    cairo_stroke(cr);
    return canvas;
}

Canvas drawBubble()
{
    Canvas canvas(32, 32);
    cairo_t* cr = canvas.cr();
    // Inside radius 6 the first stop applies, and outside 15 the bubble is clear. The densest ring
    // lies at 6 + 0.8 * 9 = 13.2, just under the rim line drawn at 13.
    cairo_pattern_t* body = cairo_pattern_create_radial(16, 16, 6, 16, 16, 15);
    addStop(body, 0.0, kWhite, 0.05);
    addStop(body, 0.8, kWhite, 0.3);
    addStop(body, 1.0, kWhite, 0.0);
    cairo_set_source(cr, body);
    cairo_paint(cr);
    cairo_pattern_destroy(body);
    cairo_new_path(cr);
    circlePath(cr, 16, 16, 13);
    setColor(cr, kWhite, 0.85);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    glow(cr, 11, 11, 5, kWhite, 0.95);
    return canvas;
}

Canvas drawSnowflake()
{
    Canvas canvas(32, 32);
    cairo_t* cr = canvas.cr();
    glow(cr, 16, 16, 10, kWhite, 0.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kWhite, 0.95);
    cairo_set_line_width(cr, 1.8);
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        cairo_new_path(cr);
        cairo_move_to(cr, 16, 16);
        cairo_line_to(cr, 16 + 13 * std::cos(a), 16 + 13 * std::sin(a));
        cairo_stroke(cr);
    }
    return canvas;
}

Canvas drawPuff()
{
    Canvas canvas(64, 64);
    cairo_t* cr = canvas.cr();
    Rng rng(77);
    for (int i = 0; i < 6; ++i) {
        // The largest offset plus the largest radius is 8 + 24 = 32, half the canvas, so no puff
        // is cut off at an edge.
        glow(cr, 32 + rng.range(-8, 8), 32 + rng.range(-8, 8), rng.range(16, 24), kWhite, 0.35);
    }
    return canvas;
}

Canvas drawDot()
{
    Canvas canvas(16, 16);
    glow(canvas.cr(), 8, 8, 8, kWhite, 1.0);
    return canvas;
}

Canvas drawSpark()
{
    Canvas canvas(32, 32);
    cairo_t* cr = canvas.cr();
    glow(cr, 16, 16, 9, kWhite, 0.9);
    cairo_new_path(cr);
    starPath(cr, 16, 16, 4, 16, 2.2, M_PI / 4);
    setColor(cr, kWhite, 0.95);
    cairo_fill(cr);
    return canvas;
}

}  // namespace assetgen
