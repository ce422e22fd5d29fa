#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/Format.h"
#include "tools/assetgen/Jobs.h"
#include "tools/assetgen/LevelTracks.h"
#include "tools/assetgen/Scenery.h"

namespace assetgen {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Levels from here on draw over a decade underlay and leave the rest see-through.
constexpr int kFirstOverlayLevel = 81;
// The groove holds a 56-unit ball with a little play.
constexpr double kGrooveWidth = 62;
constexpr double kRimWidth = 80;
constexpr double kHoleRadius = 46;
constexpr double kStandRadius = 100;

using Point = BoardPoint;

// Every sixth sample (12 units): round joins keep the wide strokes smooth at that spacing.
constexpr int kTrackStride = 6;

void trackPath(cairo_t* cr, const std::vector<Point>& track)
{
    cairo_new_path(cr);
    for (const Point& p : track)
        cairo_line_to(cr, p.x, p.y);
}

void strokeTrack(cairo_t* cr, const std::vector<Point>& track, double width, Rgb colour, double alpha, double dx = 0,
                 double dy = 0)
{
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    trackPath(cr, track);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width);
    setColor(cr, colour, alpha);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The groove: a raised lip, a sunken bed lit from the upper left, and a worn middle.
void paintGroove(Canvas& canvas, const std::vector<Point>& track, const Theme& theme)
{
    cairo_t* cr = canvas.cr();
    const Rgb lip = lighter(theme.groundLight, 0.35);
    const Rgb bed = theme.path;
    for (int i = 2; i >= 1; --i)
        strokeTrack(cr, track, kRimWidth + i * 8, kBlack, 0.1, 2, 4);
    strokeTrack(cr, track, kRimWidth, darker(theme.groundDark, 0.25), 1.0);
    strokeTrack(cr, track, kRimWidth - 4, lip, 1.0);
    strokeTrack(cr, track, kRimWidth - 10, mix(lip, theme.groundLight, 0.5), 1.0, 1, 2);
    strokeTrack(cr, track, kGrooveWidth + 2, darker(bed, 0.35), 1.0);

    // The bed is drawn into a group and shaded only inside the groove's own outline.
    cairo_push_group(cr);
    strokeTrack(cr, track, kGrooveWidth, bed, 1.0);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    strokeTrack(cr, track, kGrooveWidth, lighter(bed, 0.35), 0.55, 3, 5);
    strokeTrack(cr, track, kGrooveWidth * 0.45, lighter(bed, 0.45), 0.35, 2, 3);
    strokeTrack(cr, track, kGrooveWidth, kBlack, 0.25, -4, -6);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void paintHole(cairo_t* cr, Point end, const Theme& theme)
{
    glow(cr, end.x + 3, end.y + 5, kHoleRadius + 24, kBlack, 0.5);
    // Stones round the mouth of the cave.
    Rng rng(static_cast<std::uint64_t>(end.x * 31 + end.y));
    for (int i = 0; i < 11; ++i) {
        const double a = 2 * M_PI * i / 11 + rng.range(-0.1, 0.1);
        const double r = kHoleRadius + 6;
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, end.x + r * std::cos(a), end.y + r * std::sin(a));
        cairo_rotate(cr, a);
        cairo_scale(cr, 13, 10);
        circlePath(cr, 0, 0, 1);
        cairo_restore(cr);
        fillVertical(cr, end.y - kHoleRadius - 20, lighter(theme.groundLight, 0.4), end.y + kHoleRadius + 20,
                     darker(theme.groundDark, 0.3));
        setColor(cr, darker(theme.groundDark, 0.6));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_pattern_t* pit = cairo_pattern_create_radial(end.x - 6, end.y - 8, 4, end.x, end.y, kHoleRadius);
    addStop(pit, 0.0, rgb255(0, 0, 0));
    addStop(pit, 0.65, rgb255(15, 8, 20));
    addStop(pit, 1.0, darker(theme.groundDark, 0.55));
    cairo_new_path(cr);
    circlePath(cr, end.x, end.y, kHoleRadius);
    cairo_set_source(cr, pit);
    cairo_fill(cr);
    cairo_pattern_destroy(pit);
}

// A paved ring the launcher's base stands on, with nothing else on it.
void paintStand(cairo_t* cr, Point at, const Theme& theme)
{
    glow(cr, at.x, at.y + 4, kStandRadius + 16, kBlack, 0.35);
    cairo_new_path(cr);
    circlePath(cr, at.x, at.y, kStandRadius);
    cairo_pattern_t* stone = cairo_pattern_create_radial(at.x - 30, at.y - 35, 10, at.x, at.y, kStandRadius);
    addStop(stone, 0.0, lighter(theme.groundLight, 0.55));
    addStop(stone, 1.0, mix(theme.groundLight, theme.groundDark, 0.4));
    cairo_set_source(cr, stone);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(stone);
    setColor(cr, darker(theme.groundDark, 0.35));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * M_PI * i / 12;
        cairo_new_path(cr);
        cairo_move_to(cr, at.x + (kStandRadius - 14) * std::cos(a), at.y + (kStandRadius - 14) * std::sin(a));
        cairo_line_to(cr, at.x + kStandRadius * std::cos(a), at.y + kStandRadius * std::sin(a));
        setColor(cr, darker(theme.groundDark, 0.2), 0.6);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

double distanceToTrack(const std::vector<Point>& track, double x, double y)
{
    double best = 1e9;
    for (const Point& p : track)
        best = std::min(best, std::hypot(p.x - x, p.y - y));
    return best;
}

// Motif props off the track and off the launcher's stand.
void paintProps(cairo_t* cr, const std::vector<Point>& track, Point stand, const Theme& theme, Rng& rng, int count)
{
    for (int placed = 0, tries = 0; placed < count && tries < count * 20; ++tries) {
        const double x = rng.range(20, kWidth - 20);
        const double y = rng.range(20, kHeight - 20);
        const double size = rng.range(30, 54);
        if (distanceToTrack(track, x, y) < kRimWidth / 2 + size * 0.6)
            continue;
        if (std::hypot(x - stand.x, y - stand.y) < kStandRadius + size * 0.6)
            continue;
        glow(cr, x + size * 0.08, y + size * 0.18, size * 0.55, kBlack, 0.22);
        drawMotif(cr, theme.motif, x, y, size, rng.range(-M_PI, M_PI), theme);
        ++placed;
    }
}

Canvas paintBoard(int level, bool overlay)
{
    const Theme& theme = themeOfLevel(level);
    Canvas canvas(kWidth, kHeight);
    if (!overlay)
        paintGround(canvas, theme, static_cast<std::uint64_t>(level));
    const std::vector<Point> track = levelTrack(level, kTrackStride);
    const Point stand = launcherPosition(level);
    cairo_t* cr = canvas.cr();
    Rng rng(static_cast<std::uint64_t>(level) * 7919);
    paintProps(cr, track, stand, theme, rng, overlay ? 14 : 22);
    if (!track.empty()) {
        paintGroove(canvas, track, theme);
        paintHole(cr, track.back(), theme);
    }
    paintStand(cr, stand, theme);
    return canvas;
}

}  // namespace

void buildLevelBackground(Pack& pack, int level)
{
    const bool overlay = level >= kFirstOverlayLevel;
    pack.addPicture(format(overlay ? "bg/bglv%d.png" : "bg/bglv%d.jpg", level), paintBoard(level, overlay));
}

void buildUnderlays(Pack& pack)
{
    const char* names[] = {"bg/bglv81-90.jpg", "bg/bglv91-100.jpg", "bg/bglv101-110.jpg"};
    for (int decade = 0; decade < 3; ++decade) {
        const Theme& theme = kThemes[static_cast<std::size_t>(8 + decade)];
        Canvas canvas(kWidth, kHeight);
        paintGround(canvas, theme, 500 + static_cast<std::uint64_t>(decade));
        Rng rng(900 + static_cast<std::uint64_t>(decade));
        cairo_t* cr = canvas.cr();
        if (theme.night) {
            for (int i = 0; i < 260; ++i)
                glow(cr, rng.range(0, kWidth), rng.range(0, kHeight), rng.range(1.5, 4.5), kWhite, rng.range(0.3, 0.9));
        }
        scatterProps(cr, kWidth, kHeight, theme, rng, 10, 34);
        pack.addPicture(names[decade], canvas);
    }
}

}  // namespace assetgen
