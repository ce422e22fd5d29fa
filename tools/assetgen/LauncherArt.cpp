/*
 * Draws the launcher, its base, the aim line and the lightning frames with cairo, each function
 * painting a transparent canvas of its own and returning it. Layers go down from back to front, so
 * the order of the steps decides what covers what. Cairo keeps the current path until it is
 * consumed or reset, which is why shapes begin with a new path and why the preserving fills and
 * strokes come before a last stroke on the same outline.
 */
#include "tools/assetgen/LauncherArt.h"

#include <cmath>
#include <vector>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/Rng.h"

namespace assetgen {
namespace {

constexpr int kLauncherW = 150;
constexpr int kLauncherH = 204;

}  // namespace

// Every height hangs off the pivot at the picture's centre: in the 150 by 204 canvas the pivot is
// at y = 102, the muzzle window at 152 and the spare window at 77. Moving one of these moves its
// window and its rim together, but the game expects the queued balls at the same offsets.
Canvas drawLauncher()
{
    Canvas canvas(kLauncherW, kLauncherH);
    cairo_t* cr = canvas.cr();
    const double cx = kLauncherW / 2.0;
    const double pivot = kLauncherH / 2.0;
    const double muzzle = pivot + 50;
    const double spare = pivot - 25;
    const Rgb metal = rgb255(40, 150, 170);
    const Rgb trim = rgb255(255, 200, 60);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    // Two wings at the pivot, behind the body.
    for (int side : {-1, 1}) {
        // The side factor mirrors each x offset about the centre line, so one outline serves both
        // wings. The outermost control points lie 74 from the centre, at x = 1 and x = 149, just
        // inside the canvas.
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * 30, pivot - 26);
        cairo_curve_to(cr, cx + side * 62, pivot - 40, cx + side * 74, pivot - 6, cx + side * 70, pivot + 22);
        cairo_curve_to(cr, cx + side * 58, pivot + 12, cx + side * 46, pivot + 14, cx + side * 34, pivot + 26);
        cairo_close_path(cr);
        outlinePath(cr, darker(trim, 0.55), 2.0);
        fillVertical(cr, pivot - 40, lighter(trim, 0.35), pivot + 26, darker(trim, 0.25));
        cairo_new_path(cr);
    }

    // The body: one capsule from behind the spare ball to past the loaded one.
    const double bodyTop = pivot - 62;
    // The body runs from y = 40 to y = 194. With a width of 84 and a corner radius of 42 its ends
    // are half circles, and the lower one is centred at 194 - 42 = 152, exactly on the muzzle.
    const double bodyBottom = muzzle + 42;
    const auto bodyPath = [&] {
        cairo_new_path(cr);
        roundedRect(cr, cx - 42, bodyTop, 84, bodyBottom - bodyTop, 42);
    };
    bodyPath();
    softShadow(cr, 3, 0.45, 0, 3);
    // The outline is laid out afresh, so the fill does not depend on what the shadow step leaves
    // as the current path.
    bodyPath();
    cairo_pattern_t* shade = cairo_pattern_create_linear(cx - 42, 0, cx + 42, 0);
    addStop(shade, 0.0, darker(metal, 0.4));
    addStop(shade, 0.28, lighter(metal, 0.4));
    addStop(shade, 0.55, metal);
    addStop(shade, 1.0, darker(metal, 0.55));
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern while it is the source, so this one can
    // be released straight after the fill.
    cairo_pattern_destroy(shade);
    setColor(cr, darker(metal, 0.7));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Gold bands round the body between the windows.
    for (double y : {pivot + 26.0, pivot - 38.0}) {
        // The bands are painted right across the body. The lower one, from y = 125 to 131, is cut
        // open afterwards where the channel and the muzzle window cross it.
        cairo_new_path(cr);
        cairo_rectangle(cr, cx - 41, y - 3, 82, 6);
        fillVertical(cr, y - 3, lighter(trim, 0.3), y + 3, darker(trim, 0.3));
    }

    // The windows where the queued balls show, the channel between them and the mouth the
    // ball leaves by are see-through.
    cairo_save(cr);
    // This operator erases to transparent whatever the source colour is. It has to run after the
    // body and bands, which it cuts through, and before the rims, which must stay whole; the
    // restore brings normal painting back, without which the rims would erase too.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_new_path(cr);
    circlePath(cr, cx, pivot, 21);
    circlePath(cr, cx, muzzle, 29.5);
    circlePath(cr, cx, spare, 10);
    cairo_rectangle(cr, cx - 12, pivot, 24, 50);
    // The extra 2 takes the cut to y = 196. The body's outline, 3 wide, reaches 195.5, so the
    // mouth opens through the outline as well.
    cairo_rectangle(cr, cx - 17, muzzle, 34, bodyBottom - muzzle + 2);
    cairo_fill(cr);
    cairo_restore(cr);

    // Gold rims on the windows.
    for (const auto& [y, r] : {std::pair{pivot, 23.5}, std::pair{muzzle, 32.0}, std::pair{spare, 11.5}}) {
        cairo_new_path(cr);
        // Comparing doubles for equality works here because the value in the list is a plain copy
        // of the muzzle height.
        if (y == muzzle) {
            // Open at the mouth.
            cairo_arc(cr, cx, y, r, M_PI / 2 + 0.56, M_PI / 2 - 0.56 + 2 * M_PI);
        } else {
            circlePath(cr, cx, y, r);
        }
        setColor(cr, darker(trim, 0.5));
        cairo_set_line_width(cr, r > 15 ? 6 : 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The wide dark stroke keeps the path for the narrower gold one on top, leaving a dark
        // edge of 1.25 on either side of the large rims and 1 on the small one.
        cairo_stroke_preserve(cr);
        setColor(cr, trim);
        cairo_set_line_width(cr, r > 15 ? 3.5 : 2);
        cairo_stroke(cr);
    }
    // Studs beside the channel and a jewel at the back.
    for (int side : {-1, 1}) {
        for (int i = 0; i < 2; ++i) {
            cairo_new_path(cr);
            circlePath(cr, cx + side * 28, pivot + 8 + i * 24, 3.6);
            fillVertical(cr, pivot + 4 + i * 24, kWhite, pivot + 12 + i * 24, trim);
        }
    }
    cairo_new_path(cr);
    circlePath(cr, cx, bodyTop + 13, 7);
    fillVertical(cr, bodyTop + 6, rgb255(255, 160, 190), bodyTop + 20, rgb255(220, 20, 80));
    setColor(cr, darker(trim, 0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    glow(cr, cx - 2, bodyTop + 11, 4, kWhite, 0.9);
    return canvas;
}

// Concentric layers around (90, 90): a dark glow, the stone disc of radius 78, the ring of notches
// at 66 and the well of radius 54. The inner circle of the stone's gradient sits up and to the
// left of the centre, which puts the highlight there.
Canvas drawLauncherBase()
{
    constexpr int size = 180;
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0;
    glow(cr, c, c + 4, 88, kBlack, 0.45);
    cairo_new_path(cr);
    circlePath(cr, c, c, 78);
    cairo_pattern_t* stone = cairo_pattern_create_radial(c - 20, c - 25, 10, c, c, 80);
    addStop(stone, 0.0, rgb255(250, 235, 200));
    addStop(stone, 0.7, rgb255(200, 165, 115));
    addStop(stone, 1.0, rgb255(140, 100, 60));
    cairo_set_source(cr, stone);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(stone);
    setColor(cr, rgb255(95, 60, 30));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Notches round the rim, and a sunken well in the middle.
    for (int i = 0; i < 16; ++i) {
        // The notches cover radii 62 to 70, between the well and the rim. Their number is even, so
        // the two colours still alternate where the ring closes.
        const double a = 2 * M_PI * i / 16;
        cairo_new_path(cr);
        circlePath(cr, c + 66 * std::cos(a), c + 66 * std::sin(a), 4);
        setColor(cr, i % 2 ? rgb255(255, 205, 70) : rgb255(120, 200, 220));
        cairo_fill_preserve(cr);
        setColor(cr, rgb255(95, 60, 30), 0.8);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    circlePath(cr, c, c, 54);
    cairo_pattern_t* well = cairo_pattern_create_radial(c, c - 6, 10, c, c, 56);
    addStop(well, 0.0, rgb255(120, 85, 55));
    addStop(well, 1.0, rgb255(70, 45, 25));
    cairo_set_source(cr, well);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(well);
    setColor(cr, rgb255(255, 240, 205), 0.7);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    return canvas;
}

Canvas drawAimLine()
{
    constexpr int width = 24;
    constexpr int height = 180;
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    for (int i = 0; i < 12; ++i) {
        // The dots run from y = 9 to 9 + 11 * 14.5 = 168.5, which leaves room for the last glow of
        // radius 10 above the bottom edge at 180.
        const double y = 9 + i * 14.5;
        // Dividing by 13 keeps the last dot visible: its fade is 1 - 11/13, about 0.15, which
        // gives an opacity of about 0.2.
        const double fade = 1.0 - i / 13.0;
        glow(cr, width / 2.0, y, 10, kWhite, 0.5 * fade);
        cairo_new_path(cr);
        circlePath(cr, width / 2.0, y, 3.8);
        setColor(cr, kWhite, 0.95 * fade + 0.05);
        cairo_fill(cr);
    }
    return canvas;
}

Canvas drawLightning(int frame)
{
    constexpr int width = 256;
    constexpr int height = 56;
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    // Each frame number seeds its own generator, so a frame has a shape of its own that comes out
    // the same on each run. Adding or reordering draws below changes the bolts.
    Rng rng(700 + frame);
    std::vector<std::pair<double, double>> points;
    const double mid = height / 2.0;
    for (int i = 0; i <= 14; ++i) {
        const double x = i * (width - 6) / 14.0;
        // The first point has no spread, so the bolt leaves the left edge at mid height. The other
        // points may stray 16 either way, between y = 12 and y = 44 of the 56 high picture.
        const double spread = i == 0 ? 0.0 : 16.0;
        points.emplace_back(x, mid + rng.range(-spread, spread));
    }
    const auto path = [&] {
        // With no current point, cairo treats the first line as a move, so the loop needs no
        // special case for its first point.
        cairo_new_path(cr);
        for (const auto& [x, y] : points)
            cairo_line_to(cr, x, y);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The halo is built from the same path stroked ever narrower and more opaque. The solid core
    // is drawn after these so that it stays on top.
    for (const auto& [w, a] : {std::pair{14.0, 0.12}, std::pair{8.0, 0.25}, std::pair{4.5, 0.6}}) {
        path();
        cairo_set_line_width(cr, w);
        setColor(cr, kWhite, a);
        cairo_stroke(cr);
    }
    path();
    cairo_set_line_width(cr, 2.2);
    setColor(cr, kWhite);
    cairo_stroke(cr);
    // A couple of forks.
    for (int f = 0; f < 3; ++f) {
        // The forks start from points 3 or 4, 7 or 8, and 11 or 12, spread along the bolt and
        // inside the 15 points. Changing the number of points or forks means checking this index
        // again.
        const auto& [x0, y0] = points[3 + f * 4 + rng.below(2)];
        cairo_new_path(cr);
        cairo_move_to(cr, x0, y0);
        double x = x0;
        double y = y0;
        for (int k = 0; k < 3; ++k) {
            x += rng.range(10, 18);
            y += rng.range(-10, 10);
            // The limit applies to the drawn point alone; y itself wanders on, so a fork that
            // strays outside runs along the border until y comes back.
            cairo_line_to(cr, x, std::fmin(height - 3.0, std::fmax(3.0, y)));
        }
        cairo_set_line_width(cr, 4);
        setColor(cr, kWhite, 0.3);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 1.4);
        setColor(cr, kWhite, 0.9);
        cairo_stroke(cr);
    }
    return canvas;
}

}  // namespace assetgen
