/*
 * Gathers the game's small pictures into one sprite sheet and hands it to the pack. Each picture
 * comes from a draw function and is added under a fixed name, so the names here are the ones a
 * reader of the sheet must ask for. Numbered frames get their names from format, with the same
 * number passed to the draw function.
 */
#include <string>

#include "tools/assetgen/EffectArt.h"
#include "tools/assetgen/Format.h"
#include "tools/assetgen/HudArt.h"
#include "tools/assetgen/Jobs.h"
#include "tools/assetgen/LauncherArt.h"
#include "tools/assetgen/ShopArt.h"
#include "tools/assetgen/SpriteSheet.h"

namespace assetgen {

void buildAccessorySheet(Pack& pack)
{
    SpriteSheet sheet("accessory.plist");
    sheet.add("shooter.png", drawLauncher());
    sheet.add("shooterbase.png", drawLauncherBase());
    sheet.add("aimline.png", drawAimLine());
    for (int frame = 1; frame <= 6; ++frame)
        sheet.add(format("light%d.png", frame), drawLightning(frame));

    // Plates are centred where the game puts them; their art leaves room for the digits the
    // game writes from a fixed offset right of each centre (35, 65 and 25).
    sheet.add("scorebg.png", drawScoreBar());
    // The second to last number of each plate is the digit offset named above. The limits before
    // the label stay inside half the plate's width: 98 of 100, 186 of 190 and 132 of 135.
    sheet.add("lv.png", drawPlate(200, -98, 98, "LEVEL", 26, 35, false));
    sheet.add("scores.png", drawPlate(380, -95, 186, "SCORE", 56, 65, false));
    sheet.add("jinbg.png", drawPlate(270, -34, 132, "", 0, 25, true));
    for (int frame = 1; frame <= 8; ++frame)
        sheet.add(format("coin/%d.png", frame), drawCoinFrame(frame));
    // Digits count from 0, while the frame loops count from 1. Each digit is drawn twice, once per
    // set.
    for (int digit = 0; digit <= 9; ++digit) {
        const std::string glyph = std::to_string(digit);
        sheet.add(format("number%d.png", digit), drawDigit(DigitSet::Display, glyph));
        sheet.add(format("number/default/%d.png", digit), drawDigit(DigitSet::Default, glyph));
    }
    sheet.add("number/default/plus.png", drawDigit(DigitSet::Default, "+"));
    sheet.add("pausebtn1.png", drawPauseButton(false));
    sheet.add("pausebtn2.png", drawPauseButton(true));
    sheet.add("settingsbtn1.png", drawSettingsButton(false));
    sheet.add("settingsbtn2.png", drawSettingsButton(true));
    sheet.add("slidertrack.png", drawSliderTrack());
    sheet.add("sliderknob.png", drawSliderKnob());
    sheet.add("combobonus.png", drawComboBanner());
    // The Combo set holds just these three glyphs, so a text such as +10 can be set in it but +20
    // cannot.
    sheet.add("number2/plus.png", drawDigit(DigitSet::Combo, "+"));
    sheet.add("number2/1.png", drawDigit(DigitSet::Combo, "1"));
    sheet.add("number2/0.png", drawDigit(DigitSet::Combo, "0"));

    sheet.add("explodewave.png", drawExplodeWave());
    sheet.add("sandcloud.png", drawSandCloud());
    sheet.add("cavemask.png", drawCaveMask());
    sheet.add("dropfunctionball.png", drawGiftGlow());
    sheet.add("giftbox.png", drawGiftBox());
    for (int frame = 1; frame <= 5; ++frame)
        sheet.add(format("giftboxopen%d.png", frame), drawGiftBoxOpening(frame));

    sheet.add("shop/shopbg.png", drawShopPanel());
    // A new price needs an entry here: 15 gives shop/buttoncoin15.png and
    // shop/buttoncoin15pressed.png.
    for (int price : {15, 20, 25}) {
        sheet.add(format("shop/buttoncoin%d.png", price), drawPriceButton(price, false));
        sheet.add(format("shop/buttoncoin%dpressed.png", price), drawPriceButton(price, true));
    }
    sheet.add("shop/buttonclose.png", drawCloseButton(false));
    sheet.add("shop/buttonclosepressed.png", drawCloseButton(true));
    // Comes last, once the sheet has its full set of pictures.
    sheet.write(pack);
}

}  // namespace assetgen
