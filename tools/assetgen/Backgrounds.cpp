#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/Format.h"
#include "tools/assetgen/Jobs.h"
#include "tools/assetgen/LevelTracks.h"
#include "tools/assetgen/Scenery.h"

namespace assetgen {
namespace {

constexpr int kWidth = kDesignWidth;
constexpr int kHeight = kDesignHeight;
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

bool onBoard(double x, double y)
{
    return x >= 0 && x <= kWidth && y >= 0 && y <= kHeight;
}

// Motif props off the track and off the launcher's stand: `count` on the board, then as many
// again for the bleed's area in the bleed.
void paintProps(cairo_t* cr, const std::vector<Point>& track, Point stand, const Theme& theme, Rng& rng, int count)
{
    const auto place = [&](int wanted, double x0, double x1, double y0, double y1, bool inBleed) {
        for (int placed = 0, tries = 0; placed < wanted && tries < wanted * 20; ++tries) {
            const double x = rng.range(x0, x1);
            const double y = rng.range(y0, y1);
            const double size = rng.range(30, 54);
            if (inBleed && onBoard(x, y))
                continue;
            if (distanceToTrack(track, x, y) < kRimWidth / 2 + size * 0.6)
                continue;
            if (std::hypot(x - stand.x, y - stand.y) < kStandRadius + size * 0.6)
                continue;
            glow(cr, x + size * 0.08, y + size * 0.18, size * 0.55, kBlack, 0.22);
            drawMotif(cr, theme.motif, x, y, size, rng.range(-M_PI, M_PI), theme);
            ++placed;
        }
    };
    place(count, 20, kWidth - 20, 20, kHeight - 20, false);
    const double bleedShare = static_cast<double>(kScreenPictureWidth) * kScreenPictureHeight / (kWidth * kHeight) - 1;
    place(static_cast<int>(count * bleedShare), -kBleedX + 10, kWidth + kBleedX - 10, -kBleedY + 10,
          kHeight + kBleedY - 10, true);
}

// A track that comes in from past the design area's edge comes from past the picture's edge
// too: its first stretch is carried on out through the bleed.
void leadInFromOffBoard(std::vector<Point>& track)
{
    if (track.size() < 2)
        return;
    const Point first = track.front();
    constexpr double kNearEdge = 4;
    if (first.x > kNearEdge && first.x < kWidth - kNearEdge && first.y > kNearEdge && first.y < kHeight - kNearEdge)
        return;
    // The direction over the first few samples, steadier than the first step alone.
    const Point next = track[std::min<std::size_t>(4, track.size() - 1)];
    const double dx = first.x - next.x;
    const double dy = first.y - next.y;
    const double length = std::hypot(dx, dy);
    if (length < 1e-6)
        return;
    const double reach = 2.0 * (kBleedX + kBleedY) + kRimWidth;
    track.insert(track.begin(), Point{first.x + dx / length * reach, first.y + dy / length * reach});
}

Canvas paintBoard(int level, bool overlay)
{
    const Theme& theme = themeOfLevel(level);
    Canvas canvas(kScreenPictureWidth, kScreenPictureHeight);
    if (!overlay)
        paintGround(canvas, theme, static_cast<std::uint64_t>(level), kBleedX, kBleedY);
    std::vector<Point> track = levelTrack(level, kTrackStride);
    leadInFromOffBoard(track);
    const Point stand = launcherPosition(level);
    cairo_t* cr = canvas.cr();
    cairo_translate(cr, kBleedX, kBleedY);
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
        Canvas canvas(kScreenPictureWidth, kScreenPictureHeight);
        paintGround(canvas, theme, 500 + static_cast<std::uint64_t>(decade), kBleedX, kBleedY);
        Rng rng(900 + static_cast<std::uint64_t>(decade));
        cairo_t* cr = canvas.cr();
        // Nothing on an underlay lines up with the board: the bleed is scattered like the rest.
        const double area = static_cast<double>(kScreenPictureWidth) * kScreenPictureHeight / (kWidth * kHeight);
        if (theme.night) {
            for (int i = 0; i < static_cast<int>(260 * area); ++i)
                glow(cr, rng.range(0, kScreenPictureWidth), rng.range(0, kScreenPictureHeight), rng.range(1.5, 4.5),
                     kWhite, rng.range(0.3, 0.9));
        }
        scatterProps(cr, kScreenPictureWidth, kScreenPictureHeight, theme, rng, static_cast<int>(10 * area), 34);
        pack.addPicture(names[decade], canvas);
    }
}

}  // namespace assetgen
