/*
 * Lays thumbnails out in a grid and saves the result as a PNG. A first pass gives each thumbnail a
 * place, because the canvas height must be known before anything is drawn; the second pass draws
 * header, checkerboard, picture and labels at those places. The two lists share their indices.
 */
#include "tools/assetgen/ContactSheet.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "tools/assetgen/Text.h"

namespace assetgen {
namespace {

constexpr int kColumns = 20;
constexpr int kCell = 120;
constexpr int kLabel = 30;
constexpr int kHeader = 44;
constexpr int kMargin = 16;

// Squares of 8 units; odd rows start one square later to give the pattern. The clip trims squares
// that would overrun the right or bottom edge.
void checkerboard(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    setColor(cr, rgb255(205, 205, 212));
    cairo_paint(cr);
    setColor(cr, rgb255(238, 238, 242));
    for (int j = 0; j * 8 < h; ++j) {
        for (int i = (j % 2); i * 8 < w; i += 2)
            cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

bool writeContactSheet(std::vector<Pack::Thumbnail> thumbnails, const std::string& path)
{
    // Lay out first: a header row opens every group, cells fill rows of kColumns.
    struct Place {
        double x, y;
        bool header;
    };
    std::vector<Place> places;
    // Top of the current row of cells. With 21 thumbnails in one group the first row is at 16 + 44
    // = 60 and the last thumbnail starts a row at 60 + 150 = 210.
    double y = kMargin;
    int column = 0;
    for (std::size_t i = 0; i < thumbnails.size(); ++i) {
        // Compares with the previous entry only, so a group whose entries are not adjacent gets a
        // header for each run.
        const bool header = i == 0 || thumbnails[i].group != thumbnails[i - 1].group;
        if (header) {
            if (i != 0)
                y += kCell + kLabel;
            y += kHeader;
            column = 0;
        } else if (column == kColumns) {
            y += kCell + kLabel;
            column = 0;
        }
        places.push_back({static_cast<double>(kMargin + column * kCell), y, header});
        ++column;
    }
    const int width = 2 * kMargin + kColumns * kCell;
    // y is still the top of the last row, so that row's cell and label are added here. An empty
    // list gives a sheet of background only.
    const int height = static_cast<int>(y) + kCell + kLabel + kMargin;

    Canvas sheet(width, height);
    cairo_t* cr = sheet.cr();
    setColor(cr, rgb255(52, 48, 70));
    cairo_paint(cr);

    TextStyle headerStyle;
    headerStyle.size = 26;
    headerStyle.fill = kGold;
    headerStyle.fillBottom = rgb255(255, 160, 40);
    TextStyle labelStyle;
    labelStyle.weight = FontWeight::Regular;
    TextStyle sizeStyle = labelStyle;
    sizeStyle.size = 9;
    sizeStyle.fill = sizeStyle.fillBottom = rgb255(180, 180, 200);

    for (std::size_t i = 0; i < thumbnails.size(); ++i) {
        const Pack::Thumbnail& t = thumbnails[i];
        const Place& place = places[i];
        if (place.header) {
            const double w = textWidth(cr, t.group, headerStyle);
            // place.y lies below the header band, so going up half of kHeader reaches the band's
            // middle.
            drawText(cr, t.group, kMargin + w / 2, place.y - kHeader / 2.0, headerStyle);
        }
        checkerboard(cr, place.x + 4, place.y + 4, kCell - 8, kCell - 8);
        // Shrinks a picture to the 112-unit checkerboard but never enlarges it: 224 x 112 is drawn
        // at 0.5, and 40 x 40 stays as it is.
        const double scale =
            std::min(1.0, std::min((kCell - 8.0) / t.picture.width(), (kCell - 8.0) / t.picture.height()));
        const double pw = t.picture.width() * scale;
        const double ph = t.picture.height() * scale;
        sheet.paint(t.picture, place.x + (kCell - pw) / 2, place.y + (kCell - ph) / 2, scale);
        labelStyle.size = 10;
        // The size is put back to 10 first, so that a long name does not leave smaller text for
        // the names after it.
        labelStyle.size = fitTextSize(cr, t.name, labelStyle, kCell - 6);
        drawText(cr, t.name, place.x + kCell / 2.0, place.y + kCell + 7, labelStyle);
        char size[32];
        // Uses the recorded width and height, not the measurements of the thumbnail picture.
        std::snprintf(size, sizeof size, "%d x %d", t.width, t.height);
        drawText(cr, size, place.x + kCell / 2.0, place.y + kCell + 20, sizeStyle);
    }

    const Bytes png = encodePng(sheet);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A stream that failed to open stays failed through the write, so one test reports either
    // failure.
    return static_cast<bool>(file);
}

}  // namespace assetgen
