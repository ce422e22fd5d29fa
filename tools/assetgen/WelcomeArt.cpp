#include "tools/assetgen/WelcomeArt.h"

#include <cmath>

#include "tools/assetgen/BallArt.h"
#include "tools/assetgen/Rng.h"
#include "tools/assetgen/Scenery.h"
#include "tools/assetgen/ScreenArt.h"

namespace assetgen {
namespace {

constexpr int kWidth = kDesignWidth;
constexpr int kHeight = kDesignHeight;
// The rim's balls above this sine of their angle (y down) would stand under the title.
constexpr double kUnderTitle = -0.62;

// Merges seven overlapping circles into one path and shades it as a single shape. A call takes 31
// numbers from `rng`, three for each puff and two for each of the five highlights, so changing
// either count moves whatever is drawn later from the same generator.
void bush(cairo_t* cr, Rng& rng, double x, double y, double size, Rgb light, Rgb dark)
{
    cairo_new_path(cr);
    for (int i = 0; i < 7; ++i) {
        circlePath(cr, x + rng.range(-0.6, 0.6) * size, y + rng.range(-0.35, 0.15) * size,
                   size * rng.range(0.35, 0.55));
    }
    // The outline and fill need the puffs again after the shadow, and building them anew would
    // take fresh random numbers and give another shape. The copy is ours to destroy.
    cairo_path_t* path = cairo_copy_path(cr);
    softShadow(cr, 4, 0.35, 0, 6);
    // Outline first and fill over it, so only the outer edge of the puffs shows.
    cairo_append_path(cr, path);
    setColor(cr, darker(dark, 0.45), 0.9);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    fillVertical(cr, y - size * 0.8, light, y + size * 0.5, dark);
    cairo_new_path(cr);
    // Leafy highlights.
    for (int i = 0; i < 5; ++i) {
        glow(cr, x + rng.range(-0.5, 0.3) * size, y + rng.range(-0.6, -0.2) * size, size * 0.25, lighter(light, 0.4),
             0.35);
    }
    cairo_path_destroy(path);
}

// The trunk tapers to a point at the full height, and the crown is painted afterwards to hide the
// tip. With size 430 on ground 700 the tip is at y = 270 and the crown is centred at 291.5 with
// size 236.5.
void tree(cairo_t* cr, Rng& rng, double x, double groundY, double size)
{
    cairo_new_path(cr);
    cairo_move_to(cr, x - size * 0.08, groundY);
    cairo_curve_to(cr, x - size * 0.05, groundY - size * 0.5, x - size * 0.1, groundY - size * 0.8, x, groundY - size);
    cairo_curve_to(cr, x + size * 0.1, groundY - size * 0.8, x + size * 0.05, groundY - size * 0.5, x + size * 0.08,
                   groundY);
    cairo_close_path(cr);
    fillVertical(cr, groundY - size, rgb255(160, 100, 50), groundY, rgb255(100, 60, 30));
    setColor(cr, rgb255(60, 35, 15));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    bush(cr, rng, x, groundY - size * 0.95, size * 0.55, rgb255(150, 225, 80), rgb255(40, 130, 40));
}

}  // namespace

Canvas drawMenuBack()
{
    // Scenery only, so mirrored copies continue it; a bleed would not fit the sheet beside the
    // front layer's, and the front layer's bank covers the land below the design area.
    Canvas canvas(kWidth, kHeight);
    paintLandscape(canvas, kThemes[0], 2024);
    cairo_t* cr = canvas.cr();
    for (int i = 0; i < 14; ++i) {
        // Cairo's angles grow clockwise on screen, so adding M_PI sweeps the rays over the upper
        // half from left to right. The half step keeps the first and last ray equally far from the
        // horizontal.
        const double a = M_PI * (i + 0.5) / 14;
        cairo_new_path(cr);
        cairo_move_to(cr, kWidth / 2.0, kHeight * 0.45);
        cairo_arc(cr, kWidth / 2.0, kHeight * 0.45, 1400, M_PI + a - 0.05, M_PI + a + 0.05);
        cairo_close_path(cr);
        setColor(cr, kWhite, 0.1);
        cairo_fill(cr);
    }
    return canvas;
}

Canvas drawMenuPortal()
{
    constexpr int size = 680;
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0;
    // A glowing swirl inside the ring.
    cairo_pattern_t* vortex = cairo_pattern_create_radial(c, c, 10, c, c, 270);
    addStop(vortex, 0.0, rgb255(255, 255, 230), 1.0);
    addStop(vortex, 0.35, rgb255(170, 230, 255), 0.95);
    addStop(vortex, 0.75, rgb255(90, 120, 230), 0.9);
    addStop(vortex, 1.0, rgb255(60, 50, 160), 0.95);
    cairo_new_path(cr);
    circlePath(cr, c, c, 272);
    cairo_set_source(cr, vortex);
    cairo_fill(cr);
    cairo_pattern_destroy(vortex);
    for (int arm = 0; arm < 5; ++arm) {
        cairo_new_path(cr);
        for (int i = 0; i <= 60; ++i) {
            const double t = i / 60.0;
            const double a = arm * 2 * M_PI / 5 + t * 3.2;
            const double r = 20 + t * 250;
            cairo_line_to(cr, c + r * std::cos(a), c + r * std::sin(a));
        }
        setColor(cr, kWhite, 0.22);
        cairo_set_line_width(cr, 18);
        cairo_stroke(cr);
    }
    // Balls rolling round the rim, but for the top, where the main menu's title stands.
    for (int i = 0; i < 26; ++i) {
        const double a = 2 * M_PI * i / 26;
        if (std::sin(a) < kUnderTitle) {
            continue;
        }
        const Canvas ball = drawColourBall(kBallColours[static_cast<std::size_t>(i * 3) % kBallColours.size()], i);
        cairo_save(cr);
        cairo_translate(cr, c + 252 * std::cos(a), c + 252 * std::sin(a));
        cairo_rotate(cr, a);
        // The ball's own pixels: several to a unit in the sharp pack.
        cairo_scale(cr, 0.85 / ball.scale(), 0.85 / ball.scale());
        cairo_set_source_surface(cr, ball.surface(), -kBallSize * ball.scale() / 2.0, -kBallSize * ball.scale() / 2.0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    // The stone ring.
    cairo_new_path(cr);
    cairo_arc(cr, c, c, 334, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, c, c, 282, 2 * M_PI, 0);
    cairo_path_t* ring = cairo_copy_path(cr);
    cairo_pattern_t* stone = cairo_pattern_create_linear(0, 0, 0, size);
    addStop(stone, 0.0, rgb255(245, 225, 180));
    addStop(stone, 1.0, rgb255(170, 120, 70));
    cairo_set_source(cr, stone);
    cairo_fill(cr);
    cairo_pattern_destroy(stone);
    for (int i = 0; i < 24; ++i) {
        const double a = 2 * M_PI * i / 24;
        cairo_new_path(cr);
        cairo_move_to(cr, c + 284 * std::cos(a), c + 284 * std::sin(a));
        cairo_line_to(cr, c + 332 * std::cos(a), c + 332 * std::sin(a));
        setColor(cr, rgb255(120, 80, 40), 0.7);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_append_path(cr, ring);
    setColor(cr, rgb255(100, 60, 30));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_path_destroy(ring);
    // Gems at the four quarters.
    for (int i = 0; i < 4; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 2;
        const double x = c + 308 * std::cos(a);
        const double y = c + 308 * std::sin(a);
        cairo_new_path(cr);
        starPath(cr, x, y, 4, 24, 12, a);
        fillVertical(cr, y - 24, kBallColours[static_cast<std::size_t>(i * 2)].tint, y + 24,
                     darker(kBallColours[static_cast<std::size_t>(i * 2)].tint, 0.4));
        setColor(cr, rgb255(90, 50, 20));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        glow(cr, x - 5, y - 6, 7, kWhite, 0.9);
    }
    return canvas;
}

Canvas drawMenuFront()
{
    Canvas canvas(kScreenPictureWidth, kScreenPictureHeight);
    cairo_t* cr = canvas.cr();
    // From here on coordinates are those of the design area, and the bleed lies at negative values
    // and beyond kWidth and kHeight.
    cairo_translate(cr, kBleedX, kBleedY);
    Rng rng(77);
    const Theme& meadow = kThemes[0];
    // Trees framing the sides, then a grassy bank along the bottom; the bank and more bushes
    // carry on into the bleed, the sky above is the back layer's.
    tree(cr, rng, 90, 700, 430);
    tree(cr, rng, 1200, 700, 470);
    bush(cr, rng, 250, 650, 110, rgb255(160, 230, 90), rgb255(50, 140, 40));
    bush(cr, rng, 1040, 655, 120, rgb255(160, 230, 90), rgb255(50, 140, 40));
    // The bleed has its own generator, so changing its plants does not move those placed with
    // `rng`.
    Rng bleed(78);
    bush(cr, bleed, -95, 640, 135, rgb255(160, 230, 90), rgb255(50, 140, 40));
    bush(cr, bleed, kWidth + 95, 645, 130, rgb255(160, 230, 90), rgb255(50, 140, 40));
    const double floor = kHeight + kBleedY;
    cairo_new_path(cr);
    cairo_move_to(cr, -kBleedX, floor);
    for (int x = -kBleedX; x <= kWidth + kBleedX; x += 10) {
        // The two waves keep the crest between y = 608 and 672. The trees stand at 700, so the
        // bank, painted after them, hides the feet of their trunks.
        cairo_line_to(cr, x, 640 - 22 * std::sin(x * 0.008 + 1.0) - 10 * std::sin(x * 0.031));
    }
    cairo_line_to(cr, kWidth + kBleedX, floor);
    cairo_close_path(cr);
    fillVertical(cr, 600, meadow.groundLight, kHeight, meadow.groundDark);
    setColor(cr, darker(meadow.groundDark, 0.4));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 0; i < 22; ++i) {
        // below(3) * 3 selects theme entries 0, 3 or 6, which gives the flowers three colour
        // schemes.
        drawMotif(cr, Motif::Flower, rng.range(20, kWidth - 20), rng.range(665, 712), rng.range(26, 40),
                  rng.range(0, 6), kThemes[static_cast<std::size_t>(rng.below(3)) * 3 % kThemes.size()]);
    }
    // Flowers on the bank's sides and on down below the design area.
    for (int i = 0; i < 36; ++i) {
        // The first eight flowers go beside the design area, odd ones right and even ones left, at
        // the same height as the flowers above. The other 28 spread over the full width below it.
        const bool side = i < 8;
        const double x = side ? (i % 2 ? kWidth + bleed.range(15, kBleedX - 15) : -bleed.range(15, kBleedX - 15))
                              : bleed.range(-kBleedX + 15, kWidth + kBleedX - 15);
        const double y = side ? bleed.range(665, 712) : bleed.range(732, floor - 12);
        drawMotif(cr, Motif::Flower, x, y, bleed.range(26, 40), bleed.range(0, 6),
                  kThemes[static_cast<std::size_t>(bleed.below(3)) * 3 % kThemes.size()]);
    }
    // The portal behind already rolls balls round its rim.
    drawTitle(cr, kWidth / 2.0, 100, 124, false);
    return canvas;
}

}  // namespace assetgen
