/*
 * Draws the buttons and fitted text that the sprite sheets share. Each function makes its own
 * canvas, paints from the shadow upwards and returns the picture. A pressed button uses the same
 * layout as a normal one, with darker colours, a weaker gloss and a plate moved down, so the two
 * can replace each other in place.
 */
#include "tools/assetgen/Widgets.h"

#include <cmath>

namespace assetgen {
namespace {

ButtonColours pressedColours(const ButtonColours& c)
{
    return {darker(c.top, 0.22), darker(c.bottom, 0.22), darker(c.border, 0.15)};
}

}  // namespace

TextStyle titleStyle(double size)
{
    TextStyle style;
    style.size = size;
    style.fill = rgb255(255, 250, 190);
    style.fillBottom = rgb255(255, 175, 30);
    style.outline = rgb255(110, 45, 10);
    // The outline is 9% of the size but at least 2: size 124 gives 11.16, while size 20 would give
    // 1.8 and gets 2.
    style.outlineWidth = std::fmax(2.0, size * 0.09);
    style.shadow = 0.5;
    return style;
}

Canvas drawButton(int width, int height, std::string_view label, const ButtonColours& colours, bool pressed,
                  std::optional<Icon> icon)
{
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    // Normal: the plate stands 4 px over its shadow; pressed: it sits 3 px lower, darker.
    const double lift = pressed ? 1.0 : 4.0;
    const double plateY = pressed ? 3.0 : 0.0;
    const double plateH = height - 4.0;
    const ButtonColours c = pressed ? pressedColours(colours) : colours;
    const double radius = std::fmin(plateH * 0.42, 22.0);

    cairo_new_path(cr);
    // plateY + lift is 4 in both states, so the shadow stays put and only the plate moves when
    // pressed.
    roundedRect(cr, 2, plateY + lift, width - 4, plateH - 2, radius);
    setColor(cr, darker(c.border, 0.3), 0.55);
    cairo_fill(cr);
    drawPanel(cr, 1, plateY, width - 2, plateH, {c.top, c.bottom, c.border, 3.0, radius, pressed ? 0.22 : 0.5, 0.0});

    TextStyle style;
    style.size = plateH * 0.46;
    style.fill = kWhite;
    style.fillBottom = rgb255(255, 246, 215);
    style.outline = darker(c.border, 0.25);
    style.outlineWidth = std::fmax(1.5, style.size * 0.12);
    style.shadow = 0.35;
    const double iconSize = icon ? plateH * 0.52 : 0.0;
    const double gap = icon && !label.empty() ? plateH * 0.14 : 0.0;
    // The room left for the label after the rounded ends, the icon and its gap. A 170 x 66 button
    // with an icon has plateH 62 and radius 22, which leaves about 92.7.
    const double room = width - 2 * radius * 0.6 - iconSize - gap - 10;
    if (!label.empty())
        style.size = fitTextSize(cr, label, style, room);
    // Measured after fitting, because the centring below needs the final width. Icon, gap and
    // label are centred as one group, and an absent part counts as zero.
    const double labelW = label.empty() ? 0.0 : textWidth(cr, label, style);
    const double total = iconSize + gap + labelW;
    const double left = width / 2.0 - total / 2.0;
    const double midY = plateY + plateH / 2.0 + 0.5;
    if (icon)
        drawIcon(cr, *icon, left + iconSize / 2, midY, iconSize, kWhite, darker(c.border, 0.25), 1.8);
    if (!label.empty())
        drawText(cr, label, left + iconSize + gap + labelW / 2, midY, style);
    return canvas;
}

Canvas drawRoundButton(int size, Icon icon, const ButtonColours& colours, bool pressed, bool off)
{
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const ButtonColours c = pressed ? pressedColours(colours) : colours;
    const double r = size / 2.0 - 3.0;
    const double cx = size / 2.0;
    // The disc sits 2 above the middle and its shadow 2 below; pressed, these shrink to 0.5 and 1,
    // so the button seems to sink.
    const double cy = size / 2.0 - (pressed ? 0.5 : 2.0);
    cairo_new_path(cr);
    circlePath(cr, size / 2.0, size / 2.0 + (pressed ? 1.0 : 2.0), r);
    setColor(cr, darker(c.border, 0.3), 0.55);
    cairo_fill(cr);
    cairo_new_path(cr);
    circlePath(cr, cx, cy, r);
    fillVertical(cr, cy - r, c.top, cy + r, c.bottom);
    cairo_set_line_width(cr, 3.0);
    setColor(cr, c.border);
    cairo_stroke(cr);
    // Gloss cap.
    cairo_save(cr);
    // The unit circle becomes an ellipse under the scaling. The path keeps its shape after
    // cairo_restore, so the gradient can be given in plain canvas coordinates.
    cairo_new_path(cr);
    cairo_translate(cr, cx, cy - r * 0.42);
    cairo_scale(cr, r * 0.72, r * 0.44);
    circlePath(cr, 0, 0, 1);
    cairo_restore(cr);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, cy - r * 0.9, 0, cy);
    addStop(gloss, 0, kWhite, pressed ? 0.3 : 0.6);
    addStop(gloss, 1, kWhite, 0.05);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);

    const Rgb iconFill = off ? rgb255(225, 225, 225) : kWhite;
    drawIcon(cr, icon, cx, cy, r * 1.05, iconFill, darker(c.border, 0.25), 1.8);
    if (off)
        drawOffSlash(cr, cx, cy, r * 1.15);
    return canvas;
}

// Only the width is fitted, with one pixel to spare, so the caller must choose a height that suits
// style.size.
Canvas drawGlyph(std::string_view text, int width, int height, const TextStyle& style)
{
    Canvas canvas(width, height);
    TextStyle fitted = style;
    fitted.size = fitTextSize(canvas.cr(), text, style, width - 1.0);
    drawText(canvas.cr(), text, width / 2.0, height / 2.0, fitted);
    return canvas;
}

}  // namespace assetgen
