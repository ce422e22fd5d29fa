#include "Preview.h"

#include "TrackMetrics.h"

#include "gameplay/track/LevelCatalogue.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

constexpr double kBoardW = LevelCatalogue::kBoardWidth;
constexpr double kBoardH = LevelCatalogue::kBoardHeight;

// Draws one level with its board at (x, y), `scale` board units per pixel; y grows upwards
// on the board and downwards on the sheet.
void drawLevel(cairo_t* cr, const LevelDesign& design, double x, double y, double scale, bool labels)
{
    const std::vector<CurvePoint> track = buildDesignTrack(design);
    const double margin = 80.0;
    // Saves the sheet's own transform and clip, which are restored before the label is drawn.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    // Room around the board shows the run-in from off the board.
    cairo_rectangle(cr, -margin, -margin, kBoardW + 2 * margin, kBoardH + 2 * margin);
    // Keeps a track that starts far outside its board from running into the neighbouring cells.
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
    cairo_paint(cr);
    cairo_rectangle(cr, 0, 0, kBoardW, kBoardH);
    cairo_set_source_rgb(cr, 0.32, 0.46, 0.36);
    cairo_fill(cr);

    // Turns the board's upward y over: a point at the top, y = kBoardH, lands at 0.
    auto toSheet = [](engine::Vec2 p) { return std::pair<double, double>(p.x, kBoardH - p.y); };
    // The groove, one ball wide, then a centreline that runs from pale to dark towards the hole.
    if (!track.empty()) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_new_path(cr);
        for (const CurvePoint& s : track) {
            const auto [px, py] = toSheet(s.position);
            // The first call has no current point and so acts as a move; no separate start is
            // needed.
            cairo_line_to(cr, px, py);
        }
        cairo_set_source_rgba(cr, 0.85, 0.72, 0.45, 0.55);
        cairo_set_line_width(cr, 2.0 * kBallRadius);
        cairo_stroke(cr);
        const std::size_t n = track.size();
        // A stroke has one colour, so the line is drawn in short pieces of four samples: 0 to 4, 4
        // to 8 and so on. Each piece starts where the last one ended, and the min stops the final
        // one at the hole.
        for (std::size_t i = 1; i < n; i += 4) {
            const double t = static_cast<double>(i) / static_cast<double>(n);
            const auto [ax, ay] = toSheet(track[i - 1].position);
            const auto [bx, by] = toSheet(track[std::min(n - 1, i + 3)].position);
            cairo_move_to(cr, ax, ay);
            cairo_line_to(cr, bx, by);
            // From about (1.0, 0.65, 0.2) at the start of the track to (0.3, 0.35, 0.2) at the
            // hole.
            cairo_set_source_rgb(cr, 1.0 - 0.7 * t, 0.35 + 0.3 * (1.0 - t), 0.2);
            cairo_set_line_width(cr, 6.0);
            cairo_stroke(cr);
        }
        const auto [hx, hy] = toSheet(track.back().position);
        cairo_arc(cr, hx, hy, 34.0, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
        cairo_fill(cr);
    }
    const auto [lx, ly] = toSheet(design.launcher);
    // The ring has the radius that levelFaults demands between track and launcher, so a centreline
    // crossing it shows a fault at a glance.
    cairo_arc(cr, lx, ly, kMinLauncherClearance, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_set_line_width(cr, 4.0);
    cairo_stroke(cr);
    cairo_arc(cr, lx, ly, 40.0, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.3, 0.6, 1.0);
    cairo_fill(cr);
    cairo_restore(cr);

    // Drawn in sheet pixels after the restore; under a scale of 0.25 the 13-pixel letters would
    // shrink to about 3.
    if (labels) {
        char text[96];
        std::snprintf(text, sizeof text, "%d  %s  %zu samples  %zu points", design.level, design.family.c_str(),
                      track.size(), design.controlPoints.size());
        cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 13.0);
        cairo_move_to(cr, x - 80.0 * scale + 4.0, y - 80.0 * scale + 15.0);
        cairo_show_text(cr, text);
    }
}

bool writeSheet(const std::vector<const LevelDesign*>& levels, int columns, double scale, bool labels,
                const std::string& path, std::string& error)
{
    // 160 is the margin of 80 on both sides.
    const double cellW = (kBoardW + 160.0) * scale;
    const double cellH = (kBoardH + 160.0) * scale;
    // Rounds up so that a part-filled last row gets its space: 11 levels in 5 columns make (11 +
    // 4) / 5 = 3 rows. `columns` must be above zero.
    const int rows =
        static_cast<int>((levels.size() + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns));
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(cellW * columns),
                                               static_cast<int>(cellH * rows)),
                    cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), cairo_destroy);
    cairo_set_source_rgb(cr.get(), 0.1, 0.1, 0.12);
    cairo_paint(cr.get());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Fills row by row: with 5 columns, index 7 goes to column 2 of row 1. The added margin
        // moves from the cell's corner to the board's.
        const double x = static_cast<double>(i % static_cast<std::size_t>(columns)) * cellW + 80.0 * scale;
        const double y = static_cast<double>(i / static_cast<std::size_t>(columns)) * cellH + 80.0 * scale;
        drawLevel(cr.get(), *levels[i], x, y, scale, labels);
    }
    if (cairo_surface_write_to_png(surface.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

bool writePreviews(const std::vector<LevelDesign>& levels, const std::string& directory, std::string& error)
{
    // Pointers into `levels`, so the designs are not copied for each sheet; the list must not
    // change while they are in use.
    std::vector<const LevelDesign*> all;
    for (const LevelDesign& design : levels) {
        all.push_back(&design);
    }
    for (int theme = 1; theme <= LevelCatalogue::kThemeCount; ++theme) {
        std::vector<const LevelDesign*> sheet;
        for (const LevelDesign* design : all) {
            if (LevelCatalogue::themeOfLevel(design->level) == theme) {
                sheet.push_back(design);
            }
        }
        // A theme without levels gets no file.
        if (sheet.empty()) {
            continue;
        }
        char name[32];
        std::snprintf(name, sizeof name, "/theme%02d.png", theme);
        if (!writeSheet(sheet, 5, 0.25, true, directory + name, error)) {
            return false;
        }
    }
    // No labels here: at this scale the margin is 80 x 0.11 = 8.8 pixels, less than the height of
    // the text.
    return writeSheet(all, 10, 0.11, false, directory + "/all.png", error);
}
