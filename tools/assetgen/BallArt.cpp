#include "tools/assetgen/BallArt.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/Rng.h"
#include "tools/assetgen/Symbols.h"

namespace assetgen {
namespace {

struct Vec3 {
    double x, y, z;
};

// The vector must not have zero length, as the division has no guard; the callers here pass fixed
// directions that are not zero.
Vec3 normalized(Vec3 v)
{
    const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / n, v.y / n, v.z / n};
}
double dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Eases from 0 at e0 to 1 at e1, which must differ. The edges may run downwards: with -0.975 and
// -0.985, an x of -0.98 gives t = 0.5 and a result of 0.5.
double smoothstep(double e0, double e1, double x)
{
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// What the sphere's surface looks like; the marking is fixed to the surface and rolls with it.
struct SphereLook {
    Rgb base;
    Rgb band;          // the broad stripe around the ball
    Rgb spot;          // the dots at the stripe's poles
    // Measured from the stripe's middle as the sine of the angle, so 0.2 reaches about 11.5
    // degrees to either side.
    double bandWidth;  // 0 for a plain ball
    double roll;       // radians the ball has turned towards the picture's bottom
    // Scales both the specular spot and the window highlight; at 0 neither shows.
    double gloss = 1.0;
};

// Per-pixel sphere: the marking is looked up on the unrotated surface, then lit from the upper
// left with a broad diffuse term, a tinted bounce light from below and a sharp specular spot.
Canvas renderSphere(const SphereLook& look)
{
    // Each pixel averages 4 x 4 = 16 sample points, which smooths the outline and the edges of the
    // marking.
    constexpr int kSamples = 4;
    const double radius = kBallSize / 2.0 - 0.5;
    const double centre = kBallSize / 2.0;
    // In these vectors x runs right, y runs down and z points at the viewer, so negative x and y
    // mean the upper left.
    const Vec3 light = normalized({-0.5, -0.7, 0.65});
    const Vec3 bounce = normalized({0.35, 0.8, 0.4});
    // Halfway between the light and the viewer at (0, 0, 1); the specular spot is brightest where
    // the surface faces this way.
    const Vec3 half = normalized({light.x, light.y, light.z + 1.0});
    // The axis the stripe runs around, not a point on the stripe. It leans 0.45 radians down from
    // the viewer, so at roll 0 the large dot shows a little below the centre.
    const Vec3 stripe = normalized({0.0, std::sin(0.45), std::cos(0.45)});
    const double c = std::cos(look.roll);
    const double s = std::sin(look.roll);

    Canvas canvas(kBallSize, kBallSize);
    // Turns pixels into design units. At a scale of 2, the first sample of pixel 10 lies at 10.125
    // * 0.5 = 5.0625.
    const double unit = 1.0 / canvas.scale();
    // Cairo wants its pending drawing finished before pixels are written directly, and has to be
    // told of the change before it draws again; markDirty below is the other half of this pair.
    canvas.flush();
    for (int py = 0; py < canvas.pixelHeight(); ++py) {
        std::uint32_t* row = canvas.row(py);
        for (int px = 0; px < canvas.pixelWidth(); ++px) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double nx = ((px + (sx + 0.5) / kSamples) * unit - centre) / radius;
                    const double ny = ((py + (sy + 0.5) / kSamples) * unit - centre) / radius;
                    const double r2 = nx * nx + ny * ny;
                    // A sample outside the disc adds nothing, not even alpha, and this is what
                    // makes the outline fade.
                    if (r2 > 1.0)
                        continue;
                    // The surface normal at this sample, of unit length by construction. Lighting
                    // uses n and the marking uses the turned q, so the highlights stay in place
                    // while the stripe rolls beneath them.
                    const Vec3 n{nx, ny, std::sqrt(1.0 - r2)};
                    // Undo the roll: the view turns the top of the surface to the front, then down.
                    const Vec3 q{n.x, n.y * c - n.z * s, n.y * s + n.z * c};

                    Rgb albedo = look.base;
                    // A plain ball skips the dots as well as the stripe.
                    if (look.bandWidth > 0.0) {
                        // Cosine of the angle to the stripe's axis: 0 along the middle of the
                        // stripe, 1 at the large dot and -1 at the small one.
                        const double d = dot(q, stripe);
                        // With a width of 0.2 the stripe is solid up to 0.15 and gone at 0.25, a
                        // soft edge instead of a hard step.
                        const double band =
                            1.0 - smoothstep(look.bandWidth - 0.05, look.bandWidth + 0.05, std::fabs(d));
                        // A thin dark line along both borders of the stripe. For a width of 0.2 it
                        // rises from 0.18 to 0.23, holds to 0.25 and is gone at 0.31.
                        const double edge =
                            smoothstep(look.bandWidth - 0.02, look.bandWidth + 0.03, std::fabs(d)) *
                            (1.0 - smoothstep(look.bandWidth + 0.05, look.bandWidth + 0.11, std::fabs(d)));
                        albedo = mix(albedo, look.band, band);
                        albedo = mix(albedo, darker(look.base, 0.45), edge * 0.8);
                        // Two dots mark the stripe's poles, a large and a small one, so the
                        // turn reads one way only.
                        const double pole = d;
                        // The large dot is solid within about 14 degrees of its pole, the small
                        // one within about 10.
                        albedo = mix(albedo, look.spot, smoothstep(0.955, 0.97, pole));
                        albedo = mix(albedo, look.spot, smoothstep(-0.975, -0.985, pole));
                    }

                    const double diffuse = std::max(0.0, dot(n, light));
                    const double fill = std::pow(std::max(0.0, dot(n, bounce)), 2.0);
                    // 0 at the centre and 1 at the outline, where it brings the shade below down
                    // to 0.55 and makes the ball look round.
                    const double rim = std::pow(1.0 - n.z, 3.0);
                    double lr = albedo.r * (0.42 + 0.7 * diffuse) + lighter(albedo, 0.5).r * fill * 0.35;
                    double lg = albedo.g * (0.42 + 0.7 * diffuse) + lighter(albedo, 0.5).g * fill * 0.35;
                    double lb = albedo.b * (0.42 + 0.7 * diffuse) + lighter(albedo, 0.5).b * fill * 0.35;
                    const double shade = 1.0 - 0.45 * rim;
                    // The power of 90 gives the small sharp spot, the power of 9 a wide faint
                    // sheen around it.
                    const double specular = look.gloss * (0.95 * std::pow(std::max(0.0, dot(n, half)), 90.0) +
                                                          0.18 * std::pow(std::max(0.0, dot(n, half)), 9.0));
                    // Each sample is capped before averaging. A sum above 1 would make a channel
                    // larger than its alpha, or spill into the next channel's bits when packed.
                    r += std::min(1.0, lr * shade + specular);
                    g += std::min(1.0, lg * shade + specular);
                    b += std::min(1.0, lb * shade + specular);
                    a += 1.0;
                }
            }
            // Dividing by all 16 samples, not just those that hit, gives the premultiplied colour
            // cairo expects. A white edge pixel with 8 hits gets 128 in alpha and in each colour.
            const double count = kSamples * kSamples;
            const auto channel = [&](double v) { return static_cast<std::uint32_t>(std::lround(v / count * 255.0)); };
            row[px] = (channel(a) << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
        }
    }
    canvas.markDirty();

    // The glossy window highlight and a thin dark rim that keeps neighbours apart in a chain.
    cairo_t* cr = canvas.cr();
    // The unit circle becomes a tilted ellipse through the scaling, and the gradient from -1 to 1
    // follows it. The restore keeps the rim's line below from being stretched too.
    cairo_save(cr);
    cairo_translate(cr, centre - radius * 0.33, centre - radius * 0.46);
    cairo_rotate(cr, -0.5);
    cairo_scale(cr, radius * 0.42, radius * 0.24);
    cairo_pattern_t* highlight = cairo_pattern_create_linear(0, -1, 0, 1);
    addStop(highlight, 0.0, kWhite, 0.9 * look.gloss);
    addStop(highlight, 1.0, kWhite, 0.08 * look.gloss);
    cairo_set_source(cr, highlight);
    circlePath(cr, 0, 0, 1.0);
    cairo_fill(cr);
    cairo_pattern_destroy(highlight);
    cairo_restore(cr);

    cairo_new_path(cr);
    // Half a unit inside the radius, so the outer edge of the line, 1 unit wide, ends exactly on
    // the sphere's outline.
    circlePath(cr, centre, centre, radius - 0.5);
    cairo_set_line_width(cr, 1.0);
    setColor(cr, darker(look.base, 0.55), 0.55);
    cairo_stroke(cr);
    return canvas;
}

SphereLook colourLook(const BallColour& colour, double roll)
{
    return {colour.tint, lighter(colour.tint, 0.62), kWhite, 0.2, roll};
}

// Colourless balls are pearl white, so the symbol carries the colour.
constexpr Rgb kPearl = rgb255(226, 230, 240);

}  // namespace

// Frame 0 is the ball at rest and kRollFrames would be a full turn, the same picture again, so
// frames 0 to kRollFrames - 1 loop without a jump. Halfway through, the small dot sits where the
// large one started.
Canvas drawColourBall(const BallColour& colour, int frame)
{
    return renderSphere(colourLook(colour, 2.0 * M_PI * frame / kRollFrames));
}

Canvas drawColourPowerBall(const BallColour& colour, const PowerInfo& power)
{
    SphereLook look = colourLook(colour, 0.0);
    look.bandWidth = 0.0;
    Canvas canvas = renderSphere(look);
    const double centre = kBallSize / 2.0;
    glow(canvas.cr(), centre, centre, 22, kWhite, 0.55);
    SymbolStyle style;
    style.top = kWhite;
    style.bottom = lighter(colour.tint, 0.55);
    style.outline = darker(colour.tint, 0.6);
    style.outlineWidth = 1.6;
    drawSymbol(canvas.cr(), power.kind, centre, centre, 30, style);
    return canvas;
}

Canvas drawPowerBall(const PowerInfo& power)
{
    SphereLook look{kPearl, kPearl, kPearl, 0.0, 0.0};
    if (power.kind == kBallTypeDye)
        look.base = rgb255(246, 226, 240);
    Canvas canvas = renderSphere(look);
    const double centre = kBallSize / 2.0;
    cairo_t* cr = canvas.cr();
    if (power.kind == kBallTypeMatchAll) {
        // A ring of the seven colours around the star: it matches any of them.
        for (std::size_t i = 0; i < kBallColours.size(); ++i) {
            const double angle =
                -M_PI / 2 + 2 * M_PI * static_cast<double>(i) / static_cast<double>(kBallColours.size());
            cairo_new_path(cr);
            circlePath(cr, centre + 18 * std::cos(angle), centre + 18 * std::sin(angle), 4.2);
            setColor(cr, kBallColours[i].tint);
            cairo_fill_preserve(cr);
            setColor(cr, darker(kBallColours[i].tint, 0.5), 0.8);
            cairo_set_line_width(cr, 1.0);
            cairo_stroke(cr);
        }
        SymbolStyle style;
        style.rainbow = true;
        style.outline = kInk;
        style.outlineWidth = 1.4;
        drawSymbol(cr, power.kind, centre, centre, 25, style);
        return canvas;
    }
    if (power.kind == kBallTypeDye) {
        // Splashes of three colours under the drop.
        const int picks[3] = {4, 0, 3};
        const double spots[3][3] = {{-12, 12, 6}, {13, 10, 5}, {9, -14, 4}};
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            circlePath(cr, centre + spots[i][0], centre + spots[i][1], spots[i][2]);
            setColor(cr, kBallColours[picks[i]].tint, 0.9);
            cairo_fill(cr);
        }
    }
    SymbolStyle style;
    style.top = lighter(power.symbol, 0.3);
    style.bottom = darker(power.symbol, 0.25);
    style.outline = darker(power.symbol, 0.7);
    style.outlineWidth = 1.4;
    drawSymbol(cr, power.kind, centre, centre, 32, style);
    return canvas;
}

Canvas drawPowerIcon(const PowerInfo& power)
{
    Canvas canvas(kBallSize, kBallSize);
    SymbolStyle style;
    style.top = kWhite;
    style.bottom = rgb255(225, 225, 225);
    style.outline = rgb255(150, 150, 150);
    style.outlineWidth = 1.5;
    drawSymbol(canvas.cr(), power.kind, kBallSize / 2.0, kBallSize / 2.0, 40, style);
    return canvas;
}

Canvas drawTailMarker()
{
    // A golden star-gem that leads with its point towards the hole (the picture's bottom).
    Canvas canvas(kBallSize, kBallSize);
    cairo_t* cr = canvas.cr();
    const double c = kBallSize / 2.0;
    glow(cr, c, c, 27, rgb255(255, 230, 120), 0.7);
    cairo_new_path(cr);
    starPath(cr, c, c, 5, 24, 11, M_PI);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The outline goes first and the fill covers its inner half, leaving 1.5 of the 3 units
    // visible around the star.
    setColor(cr, rgb255(150, 80, 10));
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    fillVertical(cr, c - 24, rgb255(255, 250, 190), c + 24, rgb255(245, 160, 20));
    cairo_new_path(cr);
    glow(cr, c - 5, c - 6, 9, kWhite, 0.9);
    return canvas;
}

Canvas drawHalo()
{
    constexpr int size = 84;
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0;
    // The gradient is brightest halfway, at radius 31.5, and clear at both ends. Cairo carries the
    // end colours on past the two circles, so painting the whole canvas leaves the middle and the
    // corners clear. The sparkles at radius 31 sit on the brightest part.
    cairo_pattern_t* ring = cairo_pattern_create_radial(c, c, 22, c, c, 41);
    addStop(ring, 0.0, rgb255(90, 190, 255), 0.0);
    addStop(ring, 0.3, rgb255(80, 170, 255), 0.85);
    addStop(ring, 0.5, rgb255(200, 240, 255), 0.95);
    addStop(ring, 0.7, rgb255(60, 140, 255), 0.6);
    addStop(ring, 1.0, rgb255(40, 110, 255), 0.0);
    cairo_set_source(cr, ring);
    cairo_paint(cr);
    cairo_pattern_destroy(ring);
    for (int i = 0; i < 4; ++i) {
        const double angle = i * M_PI / 2 + M_PI / 4;
        const double x = c + 31 * std::cos(angle);
        const double y = c + 31 * std::sin(angle);
        cairo_new_path(cr);
        starPath(cr, x, y, 4, 7, 1.8);
        setColor(cr, kWhite, 0.95);
        cairo_fill(cr);
    }
    return canvas;
}

// Frames count from 1 to 4, unlike the rolling frames, which start at 0. Over them t goes from 0
// to 1, the star's reach grows 12, 18, 24, 30 and the fade falls 1, 0.75, 0.5, 0.25.
Canvas drawBurst(int frame)
{
    // Four frames of a white-gold flash that opens and fades; drawn at scale 2 by the game.
    constexpr int size = 64;
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0;
    const double t = (frame - 1) / 3.0;
    const double reach = 12 + 18 * t;
    const double fade = 1.0 - 0.75 * t;
    glow(cr, c, c, reach + 6, rgb255(255, 240, 170), 0.9 * fade);
    cairo_new_path(cr);
    starPath(cr, c, c, 8, reach, reach * 0.38, frame * 0.2);
    setColor(cr, kWhite, 0.95 * fade);
    cairo_fill(cr);
    // Ring of sparks moving out.
    Rng rng(900 + frame);
    // The ten sparks are spread evenly and then nudged. As they move out they shrink, from radius
    // 2.6 in frame 1 to 1.3 in frame 4.
    for (int i = 0; i < 10; ++i) {
        const double angle = 2 * M_PI * i / 10 + rng.range(-0.2, 0.2);
        const double distance = 8 + 20 * t + rng.range(0, 4);
        cairo_new_path(cr);
        circlePath(cr, c + distance * std::cos(angle), c + distance * std::sin(angle), 2.6 * (1.0 - 0.5 * t));
        setColor(cr, rgb255(255, 245, 200), fade);
        cairo_fill(cr);
    }
    // The solid core does not follow the fade; it stays fully opaque for two frames and is then
    // left out.
    if (frame <= 2) {
        cairo_new_path(cr);
        circlePath(cr, c, c, 6 + 4 * t);
        setColor(cr, kWhite, 1.0);
        cairo_fill(cr);
    }
    return canvas;
}

Canvas drawFragment(const BallColour& colour)
{
    // A glossy chip of the ball's shell.
    constexpr int size = 22;
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 6);
    cairo_curve_to(cr, 9, 1, 17, 2, 19, 8);
    cairo_line_to(cr, 15, 19);
    cairo_curve_to(cr, 10, 20, 5, 16, 4, 6);
    cairo_close_path(cr);
    setColor(cr, darker(colour.tint, 0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke_preserve(cr);
    // Filling after the stroke hides the inner half of the dark line, so the chip keeps a thin
    // edge. The open curve drawn next is its shine.
    fillVertical(cr, 2, lighter(colour.tint, 0.35), 20, darker(colour.tint, 0.2));
    cairo_new_path(cr);
    cairo_move_to(cr, 7, 7);
    cairo_curve_to(cr, 10, 4, 14, 4, 16, 7);
    setColor(cr, kWhite, 0.85);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    return canvas;
}

}  // namespace assetgen
