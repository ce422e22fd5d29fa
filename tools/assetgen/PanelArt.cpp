#include "tools/assetgen/PanelArt.h"

#include <cmath>

#include "tools/assetgen/Widgets.h"

namespace assetgen {
namespace {

void ribbon(cairo_t* cr, double x, double y, double w, double h, std::string_view title, Rgb top, Rgb bottom,
            Rgb border) {
    // Tails behind the band.
    for (int side : {-1, 1}) {
        const double edge = side < 0 ? x + 10 : x + w - 10;
        const double out = edge + side * 36;
        cairo_new_path(cr);
        cairo_move_to(cr, edge, y + h * 0.3);
        cairo_line_to(cr, out, y + h * 0.3);
        cairo_line_to(cr, out - side * 14, y + h * 0.3 + h * 0.45);
        cairo_line_to(cr, out, y + h * 1.05);
        cairo_line_to(cr, edge, y + h * 1.05);
        cairo_close_path(cr);
        fillVertical(cr, y, darker(top, 0.25), y + h, darker(bottom, 0.35));
        setColor(cr, border);
        cairo_set_line_width(cr, 2.5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    drawPanel(cr, x + 20, y, w - 40, h * 0.9, {top, bottom, border, 3.0, h * 0.3, 0.45, 0.35});
    TextStyle style = titleStyle(h * 0.5);
    style.size = fitTextSize(cr, title, style, w - 90);
    drawText(cr, title, x + w / 2.0, y + h * 0.45, style);
}

void panelStar(cairo_t* cr, double cx, double cy, double r, bool lit) {
    cairo_new_path(cr);
    starPath(cr, cx, cy, 5, r, r * 0.46);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, lit ? rgb255(150, 70, 0) : rgb255(110, 100, 110));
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
void body(cairo_t* cr, double x, double y, double w, double h) {
    drawPanel(cr, x, y, w, h, kPanelStyle);
    cairo_new_path(cr);
    roundedRect(cr, x + 16, y + 16, w - 32, h - 32, 20);
    const double dash[] = {6.0, 6.0};
    cairo_set_dash(cr, dash, 2, 0);
    setColor(cr, rgb255(200, 150, 95), 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

}  // namespace

Canvas drawRibbon(int width, int height, std::string_view title, Rgb top, Rgb bottom, Rgb border) {
    Canvas canvas(width, height);
    ribbon(canvas.cr(), 0, 2, width, height - 6, title, top, bottom, border);
    return canvas;
}

Canvas drawPausePanel() {
    constexpr int width = 480;
    constexpr int height = 440;
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    body(cr, 8, 40, width - 16, height - 48);
    ribbon(cr, 70, 4, width - 140, 80, "PAUSED", rgb255(130, 200, 255), rgb255(40, 110, 220), rgb255(15, 50, 120));
    return canvas;
}

Canvas drawWinPanel() {
    constexpr int width = 580;
    constexpr int height = 540;
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    // Rays behind the panel's top.
    cairo_save(cr);
    for (int i = 0; i < 16; ++i) {
        const double a = M_PI + M_PI * (i + 0.5) / 16;
        cairo_new_path(cr);
        cairo_move_to(cr, width / 2.0, 150);
        cairo_arc(cr, width / 2.0, 150, 300, a - 0.07, a + 0.07);
        cairo_close_path(cr);
        setColor(cr, rgb255(255, 240, 160), 0.35);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    body(cr, 20, 70, width - 40, height - 80);
    ribbon(cr, 60, 20, width - 120, 92, "LEVEL CLEAR!", rgb255(150, 235, 80), rgb255(40, 160, 30), rgb255(20, 90, 10));
    panelStar(cr, width / 2.0 - 92, 168, 34, true);
    panelStar(cr, width / 2.0, 150, 44, true);
    panelStar(cr, width / 2.0 + 92, 168, 34, true);
    return canvas;
}

Canvas drawLosePanel() {
    constexpr int width = 580;
    constexpr int height = 540;
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    body(cr, 20, 70, width - 40, height - 80);
    ribbon(cr, 60, 20, width - 120, 92, "OOPS!", rgb255(190, 170, 220), rgb255(110, 80, 160), rgb255(55, 35, 90));
    panelStar(cr, width / 2.0 - 92, 168, 34, false);
    panelStar(cr, width / 2.0, 150, 44, false);
    panelStar(cr, width / 2.0 + 92, 168, 34, false);
    // A cracked ball in the middle star's place says what happened.
    cairo_new_path(cr);
    cairo_move_to(cr, width / 2.0 - 10, 116);
    cairo_line_to(cr, width / 2.0 + 4, 140);
    cairo_line_to(cr, width / 2.0 - 6, 156);
    cairo_line_to(cr, width / 2.0 + 8, 184);
    setColor(cr, rgb255(80, 70, 90));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return canvas;
}

}  // namespace assetgen
