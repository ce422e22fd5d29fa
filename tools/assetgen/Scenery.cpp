/*
 * Paints themed backdrops: a side-view landscape, a board's ground and loose props, on canvases or
 * contexts the caller owns. The ground takes its tones from hashed noise, sampled into a NoiseGrid
 * and written straight to the pixels; the rest is cairo drawing layered from back to front.
 * drawMotif turns the theme's motif into one prop and serves both paintLandscape and scatterProps.
 * Random numbers come from an Rng seeded per picture, or lent by the caller of scatterProps, and
 * each draw moves it on, so an added draw changes what later steps get.
 */
#include "tools/assetgen/Scenery.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "tools/assetgen/Draw.h"

namespace assetgen {
namespace {

// Hashes a grid point and a seed to a fixed value from 0 to 1, both included. The arithmetic is
// unsigned, so overflow wraps and negative coordinates are fine.
double lattice(int x, int y, std::uint32_t seed)
{
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / static_cast<double>(0xFFFFFF);
}

double valueNoise(double x, double y, std::uint32_t seed)
{
    // floor rather than a plain cast, so negative positions land in the right cell: x = -0.3 gives
    // cell -1 and fraction 0.7.
    const int xi = static_cast<int>(std::floor(x));
    const int yi = static_cast<int>(std::floor(y));
    const double fx = x - xi;
    const double fy = y - yi;
    // An S-curve with zero slope at 0 and 1, which hides the cell borders; a straight blend would
    // show creases along them.
    const double u = fx * fx * (3 - 2 * fx);
    const double v = fy * fy * (3 - 2 * fy);
    const double a = lattice(xi, yi, seed);
    const double b = lattice(xi + 1, yi, seed);
    const double c = lattice(xi, yi + 1, seed);
    const double d = lattice(xi + 1, yi + 1, seed);
    // A bilinear blend of the four corners, multiplied out: u = v = 0 leaves a, and u = v = 1
    // leaves d.
    return a + (b - a) * u + (c - a) * v + (a - b - c + d) * u * v;
}

void cloud(cairo_t* cr, double x, double y, double scale, double alpha)
{
    cairo_new_path(cr);
    // Offsets and radii of the puffs. The position passed in is the first puff's centre, so the
    // cloud reaches from 30 left of it to 98 right, times the scale.
    const double puffs[5][3] = {{0, 0, 30}, {34, -14, 36}, {70, 0, 28}, {18, 12, 26}, {52, 12, 26}};
    for (const auto& p : puffs)
        circlePath(cr, x + p[0] * scale, y + p[1] * scale, p[2] * scale);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, y - 50 * scale, 0, y + 40 * scale);
    addStop(shade, 0, kWhite, alpha);
    addStop(shade, 1, rgb255(215, 225, 245), alpha);
    cairo_set_source(cr, shade);
    // One fill for all the puffs together; filled singly, their overlaps would show through as
    // denser patches when alpha is below 1.
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
}

// A row of hills across x0..x1, shaded down to `height` and filled on down to `floor`.
void hills(cairo_t* cr, double x0, double x1, double height, double floor, double base, double amplitude, double phase,
           Rgb top, Rgb bottom)
{
    cairo_new_path(cr);
    cairo_move_to(cr, x0, floor);
    // The slack of 7.9 carries the steps of 8 up to or past x1: from 0 to 100 the last point is
    // 104, and from 0 to 96 it is 96.
    for (double x = x0; x <= x1 + 7.9; x += 8) {
        // The three weights add up to 1, so the crest stays within base ± amplitude and the
        // shading can start at base - amplitude.
        const double y =
            base - amplitude * (0.55 * std::sin(x * 0.006 + phase) + 0.3 * std::sin(x * 0.017 + phase * 2.3) +
                                0.15 * std::sin(x * 0.041 + phase * 0.7));
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, x1, floor);
    cairo_close_path(cr);
    fillVertical(cr, base - amplitude, top, height, bottom);
    cairo_new_path(cr);
}

void petals(cairo_t* cr, double cx, double cy, double size, int count, double length, Rgb petal, Rgb centre,
            double rotation)
{
    for (int i = 0; i < count; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, rotation + 2 * M_PI * i / count);
        // The ellipse starts at the flower's centre and reaches out by size * length: at size 100
        // and length 0.55 a petal is 55 long and 40 wide.
        cairo_translate(cr, 0, -size * length * 0.5);
        cairo_scale(cr, size * 0.2, size * length * 0.5);
        cairo_new_path(cr);
        circlePath(cr, 0, 0, 1);
        // Restoring before painting keeps the path but drops the stretch, so the outline has an
        // even width and the shading runs down the flower, not along the petal.
        cairo_restore(cr);
        fillVertical(cr, cy - size * 0.5, lighter(petal, 0.35), cy + size * 0.5, petal);
        setColor(cr, darker(petal, 0.35), 0.8);
        cairo_set_line_width(cr, std::max(1.0, size * 0.03));
        cairo_stroke(cr);
    }
    // The disc comes last to hide where the petals meet.
    cairo_new_path(cr);
    circlePath(cr, cx, cy, size * 0.14);
    fillVertical(cr, cy - size * 0.14, lighter(centre, 0.4), cy + size * 0.14, centre);
    cairo_new_path(cr);
}

}  // namespace

double fractalNoise(double x, double y, int octaves, std::uint32_t seed)
{
    double sum = 0.0;
    double amplitude = 0.5;
    double norm = 0.0;
    for (int i = 0; i < octaves; ++i) {
        // A seed of its own for each octave keeps the layers from repeating the same pattern at
        // different sizes.
        sum += amplitude * valueNoise(x, y, seed + static_cast<std::uint32_t>(i) * 1013u);
        norm += amplitude;
        // Slightly off 2, so the grid points of successive octaves do not fall on top of each
        // other.
        x *= 2.03;
        y *= 2.03;
        amplitude *= 0.5;
    }
    return sum / norm;
}

// Draws one prop centred near (cx, cy), with measures given as fractions of size. The pyramid,
// coral and mushroom stay upright and ignore the rotation. The context's settings are restored at
// the end, but the current path is discarded.
void drawMotif(cairo_t* cr, Motif motif, double cx, double cy, double size, double rotation, const Theme& theme)
{
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const Rgb prop = theme.prop;
    // At least one unit, so small props keep an outline: size 100 gives 4, and size 20 gives 1
    // instead of 0.8.
    const double line = std::max(1.0, size * 0.04);
    switch (motif) {
        case Motif::Flower:
            petals(cr, cx, cy, size, 5, 0.55, prop, rgb255(255, 210, 60), rotation);
            break;
        case Motif::Blossom:
            petals(cr, cx, cy, size, 5, 0.5, prop, rgb255(255, 120, 160), rotation);
            break;
        case Motif::Leaf: {
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, rotation);
            cairo_new_path(cr);
            // A maple leaf: a five-lobed star with a stem.
            starPath(cr, 0, 0, 5, size * 0.5, size * 0.24);
            fillVertical(cr, -size * 0.5, lighter(prop, 0.25), size * 0.5, darker(prop, 0.2));
            setColor(cr, darker(prop, 0.5));
            cairo_set_line_width(cr, line);
            cairo_stroke(cr);
            // The stroke before has emptied the path, so the stem is a separate line, running from
            // the centre to just past the lobes' radius.
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 0, size * 0.55);
            cairo_stroke(cr);
            break;
        }
        case Motif::Shell: {
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, rotation);
            cairo_new_path(cr);
            cairo_move_to(cr, 0, size * 0.4);
            // The arc sweeps over the top, as y points down, and cairo joins its start to the
            // point set before, which forms the fan's hinge.
            cairo_arc(cr, 0, size * 0.05, size * 0.45, M_PI * 1.1, M_PI * 1.9);
            cairo_close_path(cr);
            fillVertical(cr, -size * 0.4, lighter(prop, 0.4), size * 0.4, prop);
            setColor(cr, darker(prop, 0.45));
            cairo_set_line_width(cr, line);
            cairo_stroke(cr);
            for (int i = -2; i <= 2; ++i) {
                cairo_move_to(cr, 0, size * 0.38);
                // The outer ribs end lower to follow the rounded edge: the middle one at -0.28 of
                // the size, the outermost at -0.28 + 0.16 = -0.12.
                cairo_line_to(cr, size * 0.2 * i, -size * 0.28 + std::abs(i) * size * 0.08);
            }
            cairo_stroke(cr);
            break;
        }
        case Motif::Pyramid: {
            cairo_new_path(cr);
            cairo_move_to(cr, cx, cy - size * 0.45);
            cairo_line_to(cr, cx + size * 0.5, cy + size * 0.35);
            cairo_line_to(cr, cx - size * 0.5, cy + size * 0.35);
            cairo_close_path(cr);
            fillVertical(cr, cy - size * 0.45, lighter(prop, 0.35), cy + size * 0.35, darker(prop, 0.1));
            setColor(cr, darker(prop, 0.5));
            cairo_set_line_width(cr, line);
            cairo_stroke(cr);
            cairo_move_to(cr, cx, cy - size * 0.45);
            // A line from the tip to a point right of the base's middle splits the front into two
            // faces.
            cairo_line_to(cr, cx + size * 0.1, cy + size * 0.35);
            cairo_stroke(cr);
            for (int i = 1; i < 4; ++i) {
                const double y = cy - size * 0.45 + i * size * 0.2;
                // Half the width at this height, from the slope of the sides: the courses come out
                // at 0.125, 0.25 and 0.375 of the size.
                const double half = (y - (cy - size * 0.45)) / (size * 0.8) * size * 0.5;
                cairo_move_to(cr, cx - half, y);
                cairo_line_to(cr, cx + half, y);
            }
            setColor(cr, darker(prop, 0.3), 0.6);
            cairo_stroke(cr);
            break;
        }
        case Motif::Palm: {
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, rotation);
            for (int i = 0; i < 5; ++i) {
                cairo_save(cr);
                // Fronds are drawn along +x and turned upwards; the middle one points straight up,
                // and its neighbours stand 0.5 radians apart.
                cairo_rotate(cr, -M_PI / 2 + (i - 2) * 0.5);
                cairo_new_path(cr);
                cairo_move_to(cr, 0, 0);
                cairo_curve_to(cr, size * 0.2, -size * 0.14, size * 0.42, -size * 0.08, size * 0.55, size * 0.05);
                cairo_curve_to(cr, size * 0.4, size * 0.04, size * 0.2, size * 0.06, 0, 0);
                cairo_close_path(cr);
                cairo_restore(cr);
                fillVertical(cr, -size * 0.5, lighter(prop, 0.3), size * 0.2, darker(prop, 0.2));
                setColor(cr, darker(prop, 0.5));
                cairo_set_line_width(cr, line * 0.8);
                cairo_stroke(cr);
            }
            break;
        }
        case Motif::Candy: {
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, rotation);
            for (int side : {-1, 1}) {
                cairo_new_path(cr);
                // The wrapper's tip lies inside the disc's radius of 0.26, so the disc covers the
                // join.
                cairo_move_to(cr, side * size * 0.22, 0);
                cairo_line_to(cr, side * size * 0.5, -size * 0.2);
                cairo_line_to(cr, side * size * 0.5, size * 0.2);
                cairo_close_path(cr);
                setColor(cr, lighter(theme.accent, 0.2));
                cairo_fill_preserve(cr);
                setColor(cr, darker(theme.accent, 0.4));
                cairo_set_line_width(cr, line);
                cairo_stroke(cr);
            }
            cairo_new_path(cr);
            circlePath(cr, 0, 0, size * 0.26);
            setColor(cr, kWhite);
            cairo_fill_preserve(cr);
            cairo_save(cr);
            // The wedges below reach to 0.3, past the disc's edge, and the clip trims them. It has
            // to be lifted before the rim is stroked, or the rim would lose its outer half.
            cairo_clip_preserve(cr);
            for (int i = 0; i < 4; ++i) {
                cairo_new_path(cr);
                cairo_move_to(cr, 0, 0);
                // Wedges of 45 degrees every 90, leaving white stripes of equal width between
                // them.
                cairo_arc(cr, 0, 0, size * 0.3, i * M_PI / 2, i * M_PI / 2 + M_PI / 4);
                cairo_close_path(cr);
                setColor(cr, i % 2 ? prop : theme.accent);
                cairo_fill(cr);
            }
            cairo_restore(cr);
            cairo_new_path(cr);
            circlePath(cr, 0, 0, size * 0.26);
            setColor(cr, darker(theme.accent, 0.4));
            cairo_set_line_width(cr, line);
            cairo_stroke(cr);
            break;
        }
        case Motif::Coral: {
            cairo_new_path(cr);
            const auto branch = [&](double x0, double y0, double x1, double y1, double w) {
                cairo_move_to(cr, x0, y0);
                cairo_line_to(cr, x1, y1);
                cairo_set_line_width(cr, w);
                cairo_stroke(cr);
            };
            setColor(cr, darker(prop, 0.35));
            // The whole coral is drawn dark and wider first, then again in its own colour, leaving
            // a rim one line wide. Outlining branch by branch would put dark edges across the
            // joints.
            for (int pass = 0; pass < 2; ++pass) {
                const double extra = pass == 0 ? line * 2 : 0.0;
                if (pass == 1)
                    setColor(cr, prop);
                branch(cx, cy + size * 0.45, cx, cy - size * 0.1, size * 0.13 + extra);
                branch(cx, cy + size * 0.1, cx - size * 0.3, cy - size * 0.25, size * 0.1 + extra);
                branch(cx, cy, cx + size * 0.28, cy - size * 0.38, size * 0.1 + extra);
                branch(cx - size * 0.3, cy - size * 0.25, cx - size * 0.34, cy - size * 0.45, size * 0.08 + extra);
                branch(cx, cy - size * 0.1, cx + size * 0.04, cy - size * 0.42, size * 0.09 + extra);
            }
            break;
        }
        case Motif::Mushroom: {
            cairo_new_path(cr);
            roundedRect(cr, cx - size * 0.12, cy - size * 0.05, size * 0.24, size * 0.48, size * 0.08);
            fillVertical(cr, cy, rgb255(255, 245, 225), cy + size * 0.45, rgb255(215, 195, 170));
            setColor(cr, rgb255(90, 60, 60));
            cairo_set_line_width(cr, line);
            cairo_stroke(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, cx - size * 0.45, cy);
            // The control points lie 0.55 above the brim, but the curve peaks at three quarters of
            // that, about 0.41 of the size.
            cairo_curve_to(cr, cx - size * 0.45, cy - size * 0.55, cx + size * 0.45, cy - size * 0.55, cx + size * 0.45,
                           cy);
            cairo_close_path(cr);
            fillVertical(cr, cy - size * 0.45, lighter(prop, 0.2), cy, darker(prop, 0.2));
            setColor(cr, darker(prop, 0.55));
            // Uses the line width set for the stem.
            cairo_stroke(cr);
            for (const auto& [dx, dy, r] :
                 {std::tuple{-0.2, -0.14, 0.07}, std::tuple{0.12, -0.26, 0.06}, std::tuple{0.24, -0.08, 0.05}}) {
                cairo_new_path(cr);
                circlePath(cr, cx + dx * size, cy + dy * size, r * size);
                setColor(cr, kWhite, 0.9);
                cairo_fill(cr);
            }
            break;
        }
        case Motif::Snowflake: {
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, rotation);
            // The arms are laid down dark and wide first, then white at half the width. Finishing
            // the dark pass before the white one keeps the centre white where the arms cross.
            for (int pass = 0; pass < 2; ++pass) {
                setColor(cr, pass == 0 ? darker(prop, 0.45) : kWhite);
                cairo_set_line_width(cr, pass == 0 ? line * 3.2 : line * 1.6);
                for (int i = 0; i < 6; ++i) {
                    cairo_save(cr);
                    cairo_rotate(cr, i * M_PI / 3);
                    cairo_new_path(cr);
                    cairo_move_to(cr, 0, 0);
                    cairo_line_to(cr, 0, -size * 0.48);
                    cairo_move_to(cr, 0, -size * 0.28);
                    cairo_line_to(cr, size * 0.12, -size * 0.38);
                    cairo_move_to(cr, 0, -size * 0.28);
                    cairo_line_to(cr, -size * 0.12, -size * 0.38);
                    cairo_stroke(cr);
                    cairo_restore(cr);
                }
            }
            break;
        }
        case Motif::Star: {
            glow(cr, cx, cy, size * 0.6, prop, 0.45);
            cairo_new_path(cr);
            starPath(cr, cx, cy, 5, size * 0.45, size * 0.19, rotation);
            fillVertical(cr, cy - size * 0.45, rgb255(255, 255, 220), cy + size * 0.45, prop);
            setColor(cr, darker(prop, 0.5));
            cairo_set_line_width(cr, line);
            cairo_stroke(cr);
            break;
        }
    }
    cairo_restore(cr);
    // cairo_restore does not bring back or clear the path, so leftovers could join the caller's
    // next shape.
    cairo_new_path(cr);
}

void paintLandscape(Canvas& canvas, const Theme& theme, std::uint64_t seed, int bleedX, int bleedY)
{
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    // Puts the origin at the design area's corner. With a bleed of 100, a 1480-wide canvas gives w
    // = 1280, with x running from -100 to 1380.
    cairo_translate(cr, bleedX, bleedY);
    // Laid out on the design area; the bleed continues the same sky and land.
    const int w = canvas.width() - 2 * bleedX;
    const int h = canvas.height() - 2 * bleedY;
    const double left = -bleedX;
    const double right = w + bleedX;
    const double top = -bleedY;
    const double floor = h + bleedY;
    Rng rng(seed);
    cairo_new_path(cr);
    cairo_rectangle(cr, left, top, right - left, floor - top);
    fillVertical(cr, 0, theme.skyTop, h * 0.75, theme.skyBottom);
    cairo_new_path(cr);
    if (theme.night) {
        // One star per 2500 square units, bleed included: 368 on 1280 × 720 without bleed.
        for (int i = 0; i < (w + 2 * bleedX) * (h + bleedY) / 2500; ++i) {
            const double x = rng.range(left, right);
            const double y = rng.range(top, h * 0.7);
            // Scaled with the design width, so stars keep their proportion at other sizes; the
            // added 0.4 keeps the smallest from vanishing.
            const double r = rng.range(0.6, 1.8) * w / 1280.0 + 0.4;
            glow(cr, x, y, r * 3, kWhite, rng.range(0.3, 0.9));
        }
        glow(cr, w * 0.8, h * 0.18, h * 0.12, rgb255(255, 250, 220), 0.9);
    } else if (theme.motif == Motif::Coral) {
        // Under water: light shafts from the surface and rising bubbles instead of sun and clouds.
        for (int i = 0; i < 6; ++i) {
            const double x = rng.range(left, right);
            cairo_new_path(cr);
            cairo_move_to(cr, x - w * 0.03, top);
            // Each shaft widens from 0.06 to 0.14 of the width on its way down and leans to the
            // right.
            cairo_line_to(cr, x + w * 0.03, top);
            cairo_line_to(cr, x + w * 0.12, h * 0.8);
            cairo_line_to(cr, x - w * 0.02, h * 0.8);
            cairo_close_path(cr);
            fillVertical(cr, 0, kWhite, h * 0.8, theme.skyBottom, 0.18);
            cairo_new_path(cr);
        }
        for (int i = 0; i < 40; ++i) {
            const double r = rng.range(2, 7) * w / 1280.0 + 1;
            cairo_new_path(cr);
            circlePath(cr, rng.range(left, right), rng.range(top, h * 0.8), r);
            setColor(cr, kWhite, 0.5);
            cairo_set_line_width(cr, std::max(1.0, r * 0.3));
            cairo_stroke(cr);
        }
    } else {
        glow(cr, w * 0.15, h * 0.12, h * 0.35, rgb255(255, 250, 210), 0.8);
        for (int i = 0; i < 5; ++i) {
            // Clouds extend mostly to the right of their position, hence a range that starts a
            // little beyond the left edge and stops short of the right one.
            cloud(cr, rng.range(-0.05, 0.95) * w, rng.range(0.08, 0.35) * h, rng.range(0.6, 1.3) * w / 1280.0 * 1.6,
                  0.85);
        }
    }
    // Mixing the ground with the colour of the low sky makes the far hills look hazy and distant.
    const Rgb far = mix(theme.groundDark, theme.skyBottom, 0.55);
    hills(cr, left, right, h, floor, h * 0.62, h * 0.1, rng.range(0, 6), lighter(far, 0.2), far);
    // Painted over the far hills. The near crest stays between 0.70 and 0.86 of the height, the
    // far one between 0.52 and 0.72, so the far hills show behind it.
    hills(cr, left, right, h, floor, h * 0.78, h * 0.08, rng.range(0, 6), theme.groundLight, theme.groundDark);
    const double size = h * 0.14;
    for (int i = 0; i < 7; ++i) {
        // One prop per seventh of the width, placed within the middle 80% of its slot, which
        // spreads them out without an even spacing.
        const double x = (i + rng.range(0.1, 0.9)) * w / 7.0;
        drawMotif(cr, theme.motif, x, h * rng.range(0.8, 0.93), size * rng.range(0.7, 1.2), rng.range(-0.5, 0.5),
                  theme);
    }
    if (bleedX > 0 || bleedY > 0) {
        // A prop on each side of the bleed, and a row on the land below the design area.
        Rng more(seed * 31 + 7);
        for (const double x : {-bleedX * more.range(0.3, 0.7), w + bleedX * more.range(0.3, 0.7)}) {
            drawMotif(cr, theme.motif, x, h * more.range(0.8, 0.93), size * more.range(0.7, 1.2), more.range(-0.5, 0.5),
                      theme);
        }
        // The lower row needs room: at h = 720 the base size is 100.8, so it appears once bleedY
        // exceeds 50.4.
        if (bleedY > size * 0.5) {
            for (int i = 0; i < 9; ++i) {
                // These slots span the full width including the bleed, unlike the seven above.
                const double x = left + (i + more.range(0.1, 0.9)) * (right - left) / 9.0;
                drawMotif(cr, theme.motif, x, h + bleedY * more.range(0.35, 0.75), size * more.range(0.7, 1.2),
                          more.range(-0.5, 0.5), theme);
            }
        }
    }
    cairo_restore(cr);
}

// Noise sampled on a coarse grid and read back with bilinear steps: the broad shapes of a
// board need no per-pixel evaluation.
class NoiseGrid {
public:
    // Samples the noise every `spacing` units; `scale` is the size of one noise cell in the first
    // octave. Two extra columns and rows give at() a neighbour to the right and below even at the
    // last position: width 1283 with spacing 8 makes 162 columns, and x = 1282 reads columns 160
    // and 161.
    NoiseGrid(int width, int height, int spacing, double scale, int octaves, std::uint32_t seed)
        : _spacing(spacing), _columns(width / spacing + 2)
    {
        const int rows = height / spacing + 2;
        _values.resize(static_cast<std::size_t>(_columns) * rows);
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < _columns; ++x) {
                _values[static_cast<std::size_t>(y) * _columns + x] =
                    fractalNoise(x * spacing / scale, y * spacing / scale, octaves, seed);
            }
        }
    }
    // Takes positions from 0 up to the width and height less 1, without checking them. With
    // spacing 8, x = 20 is column 2 and fraction 0.5, halfway between two samples.
    double at(int x, int y) const
    {
        const int gx = x / _spacing;
        const int gy = y / _spacing;
        const double fx = static_cast<double>(x % _spacing) / _spacing;
        const double fy = static_cast<double>(y % _spacing) / _spacing;
        const double* row = &_values[static_cast<std::size_t>(gy) * _columns + gx];
        const double top = row[0] + (row[1] - row[0]) * fx;
        const double bottom = row[_columns] + (row[_columns + 1] - row[_columns]) * fx;
        return top + (bottom - top) * fy;
    }

private:
    int _spacing;
    int _columns;
    // Row after row, _columns values each, so the sample below is _columns further on.
    std::vector<double> _values;
};

void paintGround(Canvas& canvas, const Theme& theme, std::uint64_t seed, int bleedX, int bleedY)
{
    const int w = canvas.width();
    const int h = canvas.height();
    const auto noiseSeed = static_cast<std::uint32_t>(seed * 2654435761u);
    // Broad patches from a coarse grid, fine grain from a dense one. Each spacing is well below
    // the smallest noise cell it samples, about 53 units here and 9 for the fine grid, so little
    // detail is lost.
    const NoiseGrid broad(w, h, 8, 220.0, 3, noiseSeed);
    const NoiseGrid fine(w, h, 2, 18.0, 2, noiseSeed + 7);
    const int scale = canvas.scale();
    // Cairo must finish pending drawing before its pixels are touched directly, and must be told
    // afterwards, or it may work with stale contents.
    canvas.flush();
    for (int py = 0; py < canvas.pixelHeight(); ++py) {
        std::uint32_t* row = canvas.row(py);
        // The noise is read in canvas units, so at scale 2 each block of 2 × 2 pixels shares one
        // colour and the pattern keeps its size.
        const int y = py / scale;
        for (int px = 0; px < canvas.pixelWidth(); ++px) {
            const int x = px / scale;
            // Broad noise sets the tone and fine noise shifts it by up to 0.125 either way. Both
            // at 0.5 give 0.55; both at 1 give 1.075, which the clamp brings back to 1.
            const double t = std::clamp(0.15 + 0.8 * broad.at(x, y) + 0.25 * (fine.at(x, y) - 0.5), 0.0, 1.0);
            const Rgb c = mix(theme.groundDark, theme.groundLight, t);
            row[px] = packPixel(c.r, c.g, c.b, 1.0);
        }
    }
    canvas.markDirty();
    cairo_t* cr = canvas.cr();
    // Specks of lighter and darker ground, and blades on grassy boards, give the ground grain.
    Rng rng(seed * 977 + 13);
    // As dense in the bleed as on the board.
    const double density = static_cast<double>(w) * h / (1280.0 * 720.0);
    for (int i = 0; i < static_cast<int>(900 * density); ++i) {
        const double x = rng.range(0, w);
        const double y = rng.range(0, h);
        const bool light = rng.uniform() < 0.5;
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, rng.range(1.5, 4.5), rng.range(1.0, 3.0));
        circlePath(cr, 0, 0, 1);
        // The stretched circle stays in the path after the restore, and the fill then uses
        // unscaled coordinates.
        cairo_restore(cr);
        setColor(cr, light ? lighter(theme.groundLight, 0.4) : darker(theme.groundDark, 0.3), rng.range(0.12, 0.3));
        cairo_fill(cr);
    }
    if (theme.grassy) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 1.6);
        for (int i = 0; i < static_cast<int>(700 * density); ++i) {
            const double x = rng.range(0, w);
            const double y = rng.range(0, h);
            cairo_new_path(cr);
            // Three blades per tuft: their roots stand 2 apart and their tips about 4, so the tuft
            // fans out.
            for (int blade = -1; blade <= 1; ++blade) {
                cairo_move_to(cr, x + blade * 2, y);
                cairo_line_to(cr, x + blade * 4 + rng.range(-1, 1), y - rng.range(5, 9));
            }
            setColor(cr, rng.uniform() < 0.5 ? lighter(theme.groundLight, 0.3) : darker(theme.groundDark, 0.15), 0.45);
            cairo_stroke(cr);
        }
    }
    // A soft light from the top left and darker corners frame the board (the design area).
    const double dw = w - 2 * bleedX;
    const double dh = h - 2 * bleedY;
    // The gradient is sized by the design area, so a bleed does not shift the light. On 1280 × 720
    // the radii run from 216 to 960.
    cairo_pattern_t* vignette = cairo_pattern_create_radial(bleedX + dw * 0.45, bleedY + dh * 0.4, dh * 0.3,
                                                            bleedX + dw * 0.5, bleedY + dh * 0.5, dw * 0.75);
    addStop(vignette, 0.0, kWhite, 0.12);
    // The white light has faded out here and the darkening begins, at a radius of about 662 on a
    // 1280 × 720 board.
    addStop(vignette, 0.6, kBlack, 0.0);
    addStop(vignette, 1.0, kBlack, 0.35);
    cairo_set_source(cr, vignette);
    cairo_paint(cr);
    cairo_pattern_destroy(vignette);
}

// Strews `count` props with their centres anywhere in the area, so some may hang over its edges.
// Later props cover earlier ones. The generator is the caller's and moves on, so repeated calls
// give different layouts.
void scatterProps(cairo_t* cr, int width, int height, const Theme& theme, Rng& rng, int count, double size)
{
    for (int i = 0; i < count; ++i) {
        const double x = rng.range(0, width);
        const double y = rng.range(0, height);
        // Sizes vary around the one asked for: 40 gives 24 to 50.
        const double s = size * rng.range(0.6, 1.25);
        // A soft shadow grounds each prop.
        glow(cr, x + s * 0.08, y + s * 0.18, s * 0.55, kBlack, 0.25);
        drawMotif(cr, theme.motif, x, y, s, rng.range(-M_PI, M_PI), theme);
    }
}

}  // namespace assetgen
