/*
 * Draws the level-select pictures and packs them into one sprite sheet. The page dots and the
 * hanging title are drawn here, while the arrow and back buttons come from the shared widgets.
 * Each picture is added under its frame name, and the finished sheet is written to the pack last.
 */
#include "tools/assetgen/Jobs.h"
#include "tools/assetgen/PanelArt.h"
#include "tools/assetgen/SpriteSheet.h"
#include "tools/assetgen/Widgets.h"

namespace assetgen {
namespace {

Canvas drawPageDot(bool current)
{
    constexpr int size = 24;
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0;
    cairo_new_path(cr);
    circlePath(cr, c, c + 1, 9);
    setColor(cr, kBlack, 0.3);
    cairo_fill(cr);
    cairo_new_path(cr);
    circlePath(cr, c, c, 8.5);
    // Each branch fills the disc and then leaves its border colour set for the shared stroke
    // below, which outlines the same path.
    if (current) {
        fillVertical(cr, c - 9, kWhite, c + 9, rgb255(255, 225, 120));
        setColor(cr, rgb255(150, 80, 10));
    } else {
        fillVertical(cr, c - 9, rgb255(170, 170, 180), c + 9, rgb255(110, 110, 125));
        setColor(cr, rgb255(60, 60, 70));
    }
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    glow(cr, c - 2.5, c - 3, 3.5, kWhite, 0.8);
    return canvas;
}

// The level-select title: its top 50 pixels stand above the screen, so the banner hangs in the
// lower part from two cords that run off the top.
Canvas drawSelectLevelTitle()
{
    constexpr int width = 560;
    constexpr int height = 170;
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    // The cords hang at x = 120 and x = 440, mirrored about the middle of the 560-wide picture.
    for (double x : {120.0, width - 120.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, 80);
        setColor(cr, rgb255(110, 60, 25));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        cairo_new_path(cr);
        circlePath(cr, x, 72, 7);
        fillVertical(cr, 65, rgb255(255, 240, 180), 79, rgb255(210, 140, 30));
    }
    const Canvas ribbon =
        drawRibbon(width, 108, "SELECT LEVEL", rgb255(255, 215, 80), rgb255(245, 125, 20), rgb255(130, 55, 5));
    // Painted last so that the ribbon lies over the lower ends of the cords, which reach y = 80.
    // It takes up rows 60 to 168 of the 170.
    canvas.paint(ribbon, 0, 60);
    return canvas;
}

}  // namespace

void buildThemeSelectSheet(Pack& pack)
{
    SpriteSheet sheet("themeSelect.plist");
    // In the button names the ending 1 is the normal state and 2 the pressed one, matching the
    // last bool.
    sheet.add("themeSelect/leftbtn1.png", drawRoundButton(96, Icon::ArrowLeft, kOrangeButton, false));
    sheet.add("themeSelect/leftbtn2.png", drawRoundButton(96, Icon::ArrowLeft, kOrangeButton, true));
    sheet.add("themeSelect/rightbtn1.png", drawRoundButton(96, Icon::ArrowRight, kOrangeButton, false));
    sheet.add("themeSelect/rightbtn2.png", drawRoundButton(96, Icon::ArrowRight, kOrangeButton, true));
    sheet.add("themeSelect/sebackbtn1.png", drawButton(170, 66, "Back", kPurpleButton, false, Icon::Back));
    sheet.add("themeSelect/sebackbtn2.png", drawButton(170, 66, "Back", kPurpleButton, true, Icon::Back));
    sheet.add("themeSelect/graypoint.png", drawPageDot(false));
    sheet.add("themeSelect/whitepoint.png", drawPageDot(true));
    sheet.add("themeSelect/selectleveltitle.png", drawSelectLevelTitle());
    sheet.write(pack);
}

}  // namespace assetgen
