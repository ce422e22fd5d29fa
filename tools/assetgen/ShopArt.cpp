#include "tools/assetgen/ShopArt.h"

#include <algorithm>
#include <string>

#include "tools/assetgen/BallArt.h"
#include "tools/assetgen/Icons.h"
#include "tools/assetgen/Widgets.h"

namespace assetgen {
namespace {

constexpr int kPanelW = 760;
// Taller than the button columns need, so the gold readout below them has a strip of its own.
constexpr int kPanelH = 560;
constexpr int kPriceW = 124;
constexpr int kPriceH = 44;
// Price buttons stand in columns at these offsets from the panel centre, four to a column with
// 60 between them, the column centred 40 below the centre.
constexpr double kColumnX[2] = {-65, 275};
constexpr double kColumnY = -40;
constexpr double kPadding = 60;

constexpr double kBallScale = 0.9;
constexpr double kNameRise = 9;

double buttonXOf(int column)
{
    return kPanelW / 2.0 + kColumnX[column];
}

double slotLeftOf(int column)
{
    return column == 0 ? 22.0 : buttonXOf(column) - kPriceW / 2.0 - 198;
}

// The width a name has between its ball and its price button.
double nameRoom(int column)
{
    const double nameLeft = slotLeftOf(column) + 8 + kBallSize * kBallScale + 8;
    return buttonXOf(column) - kPriceW / 2.0 - 10 - nameLeft;
}

// The power-up sold at a place of the panel: the table's panel order runs down the left column,
// then the right; null for an empty place.
const PowerInfo* soldAt(int column, int row)
{
    for (const PowerInfo& power : kPowers) {
        if (power.panelOrder == column * 4 + row + 1) {
            return &power;
        }
    }
    return nullptr;
}

}  // namespace

Canvas drawShopPanel()
{
    Canvas canvas(kPanelW, kPanelH);
    cairo_t* cr = canvas.cr();
    drawPanel(cr, 6, 6, kPanelW - 12, kPanelH - 12, kPanelStyle);
    // Title ribbon.
    cairo_new_path(cr);
    roundedRect(cr, kPanelW / 2.0 - 150, 14, 300, 60, 26);
    fillVertical(cr, 14, rgb255(255, 120, 160), 74, rgb255(210, 40, 100));
    setColor(cr, rgb255(120, 15, 50));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    drawText(cr, "SHOP", kPanelW / 2.0, 44, titleStyle(40));

    TextStyle nameStyle;
    nameStyle.size = 22;
    nameStyle.fill = rgb255(120, 55, 20);
    nameStyle.fillBottom = rgb255(90, 35, 10);
    nameStyle.outline = rgb255(255, 252, 235);
    nameStyle.outlineWidth = 1.5;
    const double columnH = 4 * kPriceH + 3 * kPadding;
    // Every name at one size: the largest at which the longest fits its slot.
    double nameSize = nameStyle.size;
    for (int column = 0; column < 2; ++column) {
        for (int row = 0; row < 4; ++row) {
            if (const PowerInfo* power = soldAt(column, row)) {
                nameSize = std::min(nameSize, fitTextSize(cr, power->name, nameStyle, nameRoom(column)));
            }
        }
    }
    nameStyle.size = nameSize;
    for (int column = 0; column < 2; ++column) {
        const double buttonX = buttonXOf(column);
        for (int row = 0; row < 4; ++row) {
            // Picture y grows down; the game's offsets grow up.
            const double y = kPanelH / 2.0 - (kColumnY + columnH / 2 - kPriceH / 2.0 - row * (kPriceH + kPadding));
            // The slots stay within the button's height: the gold readout sits just below the
            // last button of the left column.
            const double slotLeft = slotLeftOf(column);
            cairo_new_path(cr);
            roundedRect(cr, slotLeft, y - 26, buttonX + kPriceW / 2.0 + 8 - slotLeft, 52, 20);
            setColor(cr, rgb255(235, 195, 135), 0.55);
            cairo_fill_preserve(cr);
            setColor(cr, rgb255(180, 120, 60), 0.7);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            const PowerInfo* power = soldAt(column, row);
            if (!power) {
                continue;
            }
            const Canvas ball = drawPowerBall(*power);
            canvas.paint(ball, slotLeft + 8, y - kBallSize * kBallScale / 2.0, kBallScale);
            const double nameLeft = slotLeft + 8 + kBallSize * kBallScale + 8;
            // Above the middle: the game writes a line on what it does below the name.
            drawText(cr, power->name, nameLeft + textWidth(cr, power->name, nameStyle) / 2, y - kNameRise, nameStyle);
        }
    }
    // The gold readout's label, in the strip below the columns where the game writes the amount
    // (from 80 left of the centre, 256 below it).
    const double readoutY = kPanelH / 2.0 + 256 - 11;
    drawCoin(cr, kPanelW / 2.0 - 104, readoutY, 13);
    TextStyle goldStyle = nameStyle;
    goldStyle.size = 20;
    drawText(cr, "Gold", kPanelW / 2.0 - 150, readoutY, goldStyle);
    return canvas;
}

Canvas drawPriceButton(int price, bool pressed)
{
    Canvas canvas = drawButton(kPriceW, kPriceH, "", kGreenButton, pressed);
    cairo_t* cr = canvas.cr();
    const double midY = (pressed ? 3.0 : 0.0) + (kPriceH - 4) / 2.0 + 0.5;
    drawCoin(cr, 34, midY, 14);
    TextStyle style;
    style.size = 24;
    style.fillBottom = rgb255(255, 246, 215);
    style.outline = darker(kGreenButton.border, 0.25);
    style.outlineWidth = 2.5;
    drawText(cr, std::to_string(price), 80, midY, style);
    return canvas;
}

Canvas drawCloseButton(bool pressed)
{
    return drawRoundButton(64, Icon::Close, kRedButton, pressed);
}

}  // namespace assetgen
