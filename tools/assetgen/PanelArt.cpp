/*
 * Paints the title ribbon and the pause, win and lose panels, each returned as a canvas of its
 * own. A panel function lays down the shared body first, then the ribbon across the body's top
 * edge, then, on the result panels, the stars. Later shapes cover earlier ones, so that order
 * decides what stays visible. The helpers draw into the context they are given and share nothing
 * but its cairo state.
 */
#include "tools/assetgen/PanelArt.h"

#include <cmath>

#include "tools/assetgen/Widgets.h"

namespace assetgen {
namespace {

// A title band over two notched tails that hang out below its ends; all inside x .. x + w and
// y .. y + h.
void ribbon(cairo_t* cr, double x, double y, double w, double h, std::string_view title, Rgb top, Rgb bottom,
            Rgb border)
{
    // The band takes the upper 80% of the height while the tails run from 28% to the bottom. At h
    // = 92 the band is 73.6 high and the tails show 18.4 below it.
    const double bandH = h * 0.8;
    // The cap keeps wide ribbons from growing long tails: w = 380 gives 45.6, but w = 540 would
    // give 64.8 and gets 46.
    const double inset = std::fmin(46.0, w * 0.12);
    for (int side : {-1, 1}) {
        // The tail reaches 14 past the band's end, so the band, painted later, hides the tail's
        // inner edge.
        const double inner = side < 0 ? x + inset + 14 : x + w - inset - 14;
        const double outer = side < 0 ? x : x + w;
        // Subtracting side * 16 moves the notch inwards on both sides; its height, 0.64, is midway
        // between the tail's top and bottom edges.
        const double notch = outer - side * 16;
        cairo_new_path(cr);
        cairo_move_to(cr, inner, y + h * 0.28);
        cairo_line_to(cr, outer, y + h * 0.28);
        cairo_line_to(cr, notch, y + h * 0.64);
        cairo_line_to(cr, outer, y + h);
        cairo_line_to(cr, inner, y + h);
        cairo_close_path(cr);
        outlinePath(cr, border, 1.5);
        fillVertical(cr, y + h * 0.28, darker(top, 0.2), y + h, darker(bottom, 0.35));
        // The fold where the tail meets the band.
        cairo_new_path(cr);
        cairo_move_to(cr, inner, y + bandH);
        cairo_line_to(cr, inner - side * 14, y + h);
        cairo_line_to(cr, inner - side * 14, y + bandH);
        cairo_close_path(cr);
        setColor(cr, darker(bottom, 0.55));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    drawPanel(cr, x + inset, y, w - 2 * inset, bandH, {top, bottom, border, 3.0, bandH * 0.35, 0.45, 0.35});
    TextStyle style = titleStyle(bandH * 0.56);
    // The title may fill the band less 20 at each end: 540 - 92 - 40 = 408 on the result panels.
    style.size = fitTextSize(cr, title, style, w - 2 * inset - 40);
    drawText(cr, title, x + w / 2.0, y + bandH * 0.5, style);
}

void panelStar(cairo_t* cr, double cx, double cy, double r, bool lit)
{
    cairo_new_path(cr);
    starPath(cr, cx, cy, 5, r, r * 0.46);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, lit ? rgb255(150, 70, 0) : rgb255(110, 100, 110));
    // The stroke goes under the fill, so about half of its width stays visible as the rim; the
    // path is preserved for the fill that follows.
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    if (lit) {
        fillVertical(cr, cy - r, rgb255(255, 250, 170), cy + r, rgb255(255, 160, 20));
    } else {
        fillVertical(cr, cy - r, rgb255(210, 205, 215), cy + r, rgb255(150, 145, 160));
    }
    cairo_new_path(cr);
    glow(cr, cx - r * 0.25, cy - r * 0.3, r * 0.35, kWhite, lit ? 0.8 : 0.4);
}

// The panel body shared by the overlays: cream plate with a dotted inner seam.
void body(cairo_t* cr, double x, double y, double w, double h)
{
    drawPanel(cr, x, y, w, h, kPanelStyle);
    cairo_new_path(cr);
    roundedRect(cr, x + 16, y + 16, w - 32, h - 32, 20);
    const double dash[] = {6.0, 6.0};
    cairo_set_dash(cr, dash, 2, 0);
    setColor(cr, rgb255(200, 150, 95), 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The dash pattern belongs to the context and would otherwise break up the outlines of the
    // ribbon and stars drawn next.
    cairo_set_dash(cr, nullptr, 0, 0);
}

}  // namespace

Canvas drawRibbon(int width, int height, std::string_view title, Rgb top, Rgb bottom, Rgb border)
{
    Canvas canvas(width, height);
    // Two units stay clear above and below, room for outlines that spread past the shape's edge.
    ribbon(canvas.cr(), 0, 2, width, height - 4, title, top, bottom, border);
    return canvas;
}

Canvas drawPausePanel()
{
    constexpr int width = 480;
    constexpr int height = 440;
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    body(cr, 8, 40, width - 16, height - 48);
    ribbon(cr, 50, 4, width - 100, 92, "PAUSED", rgb255(130, 200, 255), rgb255(40, 110, 220), rgb255(15, 50, 120));
    return canvas;
}

// The result panels stop short of the menu's title above them: 380 high, centred on the screen,
// with the ribbon and stars over the game's button column (from 46 above the centre down).
constexpr int kResultW = 560;
constexpr int kResultH = 380;

Canvas drawWinPanel()
{
    Canvas canvas(kResultW, kResultH);
    cairo_t* cr = canvas.cr();
    body(cr, 24, 40, kResultW - 48, kResultH - 44);
    // Painted before the ribbon and the stars so that it shines from behind them.
    glow(cr, kResultW / 2.0, 106, 90, rgb255(255, 235, 140), 0.6);
    ribbon(cr, 10, 0, kResultW - 20, 84, "LEVEL CLEAR!", rgb255(150, 235, 80), rgb255(40, 160, 30), rgb255(20, 90, 10));
    panelStar(cr, kResultW / 2.0 - 70, 112, 24, true);
    // The middle star's tip is at 104 - 30 = 74, just under the ribbon's band, which ends at 84 *
    // 0.8 = 67.2.
    panelStar(cr, kResultW / 2.0, 104, 30, true);
    panelStar(cr, kResultW / 2.0 + 70, 112, 24, true);
    return canvas;
}

Canvas drawLosePanel()
{
    Canvas canvas(kResultW, kResultH);
    cairo_t* cr = canvas.cr();
    body(cr, 24, 40, kResultW - 48, kResultH - 44);
    ribbon(cr, 10, 0, kResultW - 20, 84, "OOPS!", rgb255(190, 170, 220), rgb255(110, 80, 160), rgb255(55, 35, 90));
    // Same places and sizes as on the win panel, so the two results line up when one replaces the
    // other.
    panelStar(cr, kResultW / 2.0 - 70, 112, 24, false);
    panelStar(cr, kResultW / 2.0, 104, 30, false);
    panelStar(cr, kResultW / 2.0 + 70, 112, 24, false);
    // A crack through the middle star says what happened.
    cairo_new_path(cr);
    cairo_move_to(cr, kResultW / 2.0 - 6, 76);
    cairo_line_to(cr, kResultW / 2.0 + 3, 94);
    cairo_line_to(cr, kResultW / 2.0 - 4, 108);
    cairo_line_to(cr, kResultW / 2.0 + 6, 130);
    setColor(cr, rgb255(80, 70, 90));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return canvas;
}

}  // namespace assetgen
