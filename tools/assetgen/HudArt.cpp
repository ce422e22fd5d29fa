/*
 * Draws the pieces of the in-game display: score bar, plates, digits, coin frames, buttons, slider
 * and combo banner. Each function works on its own and returns a finished picture, painting from
 * back to front. Shapes are often filled and then stroked from one path, which relies on
 * fillVertical leaving the path in place.
 */
#include "tools/assetgen/HudArt.h"

#include <cmath>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/Icons.h"
#include "tools/assetgen/Text.h"
#include "tools/assetgen/Widgets.h"

namespace assetgen {

Canvas drawScoreBar()
{
    constexpr int width = 760;
    constexpr int height = 64;
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    // A tab hanging from the top edge: square top, rounded lower corners.
    cairo_new_path(cr);
    // The outline ends 4 units above the canvas bottom, which leaves room for the shadow.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, width, 0);
    cairo_line_to(cr, width - 30, height - 24);
    cairo_curve_to(cr, width - 36, height - 6, width - 44, height - 4, width - 60, height - 4);
    cairo_line_to(cr, 60, height - 4);
    cairo_curve_to(cr, 44, height - 4, 36, height - 6, 30, height - 24);
    cairo_close_path(cr);
    // The copy lets the same outline be put back after the shadow has used the current path. It is
    // ours to free once the drawing is done.
    cairo_path_t* path = cairo_copy_path(cr);
    softShadow(cr, 2, 0.4, 0, 2);
    cairo_append_path(cr, path);
    fillVertical(cr, 0, rgb255(120, 70, 40), height, rgb255(80, 42, 22), 0.92);
    setColor(cr, rgb255(255, 210, 120));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_path_destroy(path);
    // Rivets.
    for (double x : {44.0, width - 44.0}) {
        cairo_new_path(cr);
        circlePath(cr, x, 20, 5);
        // The gradient runs from 15 to 25, just the height of a rivet centred on 20 with radius 5.
        fillVertical(cr, 15, rgb255(255, 240, 180), 25, rgb255(200, 130, 30));
    }
    return canvas;
}

// The content offsets count from the canvas centre and may be uneven, while the canvas itself
// stays symmetric. With width 200, contentLeft -90 and contentRight 80, the plate spans 10 to 180.
Canvas drawPlate(int width, int contentLeft, int contentRight, std::string_view label, int labelRight, int digitsFrom,
                 bool coinSpot)
{
    constexpr int height = 44;
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    const double centre = width / 2.0;
    const double left = centre + contentLeft;
    const double right = centre + contentRight;
    cairo_new_path(cr);
    roundedRect(cr, left, 2, right - left, height - 4, 18);
    fillVertical(cr, 2, rgb255(255, 236, 190), height - 2, rgb255(236, 190, 120));
    setColor(cr, rgb255(110, 60, 25));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The digit well, from a little left of the digits to the right end.
    cairo_new_path(cr);
    // The well starts 7 units before the digits and ends 6 inside the plate, so digitsFrom must
    // lie far enough left of contentRight to leave it a positive width.
    const double wellLeft = centre + digitsFrom - 7;
    roundedRect(cr, wellLeft, 7, right - 6 - wellLeft, height - 14, 12);
    fillVertical(cr, 7, rgb255(70, 35, 20), height - 7, rgb255(115, 65, 35));
    cairo_new_path(cr);
    if (!label.empty()) {
        TextStyle style;
        style.size = 17;
        style.fill = rgb255(150, 60, 10);
        style.fillBottom = rgb255(110, 40, 5);
        style.outline = rgb255(255, 250, 225);
        style.outlineWidth = 1.5;
        // The label starts 14 units in, or 36 with a coin spot. With a plate from 10, centre 100
        // and labelRight -20, no coin gives a start of 24 and a room of 56, so the text is centred
        // on 52.
        const double labelLeft = left + (coinSpot ? 36 : 14);
        const double room = centre + labelRight - labelLeft;
        // The 17 set above is the size to start from, and the fitted size replaces it so that a
        // long label stays within its room.
        style.size = fitTextSize(cr, label, style, room);
        drawText(cr, label, labelLeft + room / 2, height / 2.0, style);
    }
    if (coinSpot) {
        // The game puts the gold icon here; a soft socket keeps it from floating.
        glow(cr, centre - 10, height / 2.0, 20, rgb255(255, 230, 120), 0.55);
    }
    return canvas;
}

Canvas drawDigit(DigitSet set, std::string_view glyph)
{
    TextStyle style;
    style.weight = FontWeight::Bold;
    // These are the Display sizes; the other sets replace them. Glyphs of one set share one cell
    // size, so a counter can place them at even steps.
    int width = 19;
    int height = 27;
    switch (set) {
        case DigitSet::Display:
            style.size = 26;
            style.fill = kWhite;
            style.fillBottom = rgb255(255, 225, 90);
            style.outline = rgb255(60, 25, 5);
            style.outlineWidth = 2.2;
            break;
        case DigitSet::Default:
            width = 16;
            height = 23;
            style.size = 22;
            style.fill = rgb255(255, 255, 230);
            style.fillBottom = rgb255(255, 190, 40);
            style.outline = rgb255(90, 35, 0);
            style.outlineWidth = 2.0;
            break;
        case DigitSet::Combo:
            width = 50;
            height = 64;
            style.size = 60;
            style.fill = rgb255(255, 255, 200);
            style.fillBottom = rgb255(255, 120, 30);
            style.outline = rgb255(120, 20, 40);
            style.outlineWidth = 4.0;
            style.shadow = 0.5;
            break;
    }
    return drawGlyph(glyph, width, height, style);
}

Canvas drawCoinFrame(int frame)
{
    constexpr int size = 48;
    Canvas canvas(size, size);
    // Eight frames split one full turn: frame 1 is face on, frame 3 edge on, frame 5 shows the
    // back. A ninth would equal frame 1, so the loop closes without a repeated picture.
    drawCoin(canvas.cr(), size / 2.0, size / 2.0, 21, (frame - 1) / 8.0);
    return canvas;
}

Canvas drawPauseButton(bool pressed)
{
    return drawRoundButton(60, Icon::Pause, kOrangeButton, pressed);
}

Canvas drawSettingsButton(bool pressed)
{
    return drawRoundButton(60, Icon::Gear, kOrangeButton, pressed);
}

Canvas drawSliderTrack()
{
    constexpr int width = 320;
    constexpr int height = 18;
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    cairo_new_path(cr);
    roundedRect(cr, 1, 1, width - 2, height - 2, (height - 2) / 2.0);
    setColor(cr, rgb255(70, 40, 20));
    cairo_set_line_width(cr, 2);
    // The stroke goes first and the fill then covers its inner half, so 1 of the 2 units stays
    // visible. With the path inset by 1 that edge just touches the canvas border.
    cairo_stroke_preserve(cr);
    fillVertical(cr, 1, rgb255(120, 80, 50), height - 1, rgb255(200, 160, 110));
    return canvas;
}

Canvas drawSliderKnob()
{
    constexpr int size = 40;
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    cairo_new_path(cr);
    circlePath(cr, size / 2.0, size / 2.0, size / 2.0 - 2);
    setColor(cr, rgb255(150, 80, 10));
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    fillVertical(cr, 2, rgb255(255, 240, 170), size - 2, rgb255(245, 160, 20));
    // Drops the circle that the fill left behind before the highlight is drawn.
    cairo_new_path(cr);
    glow(cr, size * 0.4, size * 0.35, size * 0.22, kWhite, 0.8);
    return canvas;
}

Canvas drawComboBanner()
{
    constexpr int width = 420;
    constexpr int height = 130;
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    // A burst behind the word.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, width / 2.0, height / 2.0);
    // The stretch turns the round star into a wide one: its points reach 64 * 3.1 = 198 of the 210
    // units to each side and 64 * 0.95 = 61 of the 65 up and down.
    cairo_scale(cr, 3.1, 0.95);
    starPath(cr, 0, 0, 18, 64, 46, 0.0);
    // The path keeps its stretched points after the restore, while the gradient and the line width
    // go back to plain canvas units. Stroking before the restore would give an uneven line.
    cairo_restore(cr);
    fillVertical(cr, 0, rgb255(255, 120, 200), height, rgb255(160, 40, 220), 0.85);
    setColor(cr, kWhite, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The title style supplies whatever is not replaced here; just the colours are changed.
    TextStyle style = titleStyle(66);
    style.fill = rgb255(255, 255, 210);
    style.fillBottom = rgb255(255, 190, 30);
    style.outline = rgb255(110, 20, 70);
    drawText(cr, "COMBO!", width / 2.0, height / 2.0, style);
    return canvas;
}

}  // namespace assetgen
