#include "tools/assetgen/Jobs.h"
#include "tools/assetgen/SpriteSheet.h"
#include "tools/assetgen/WelcomeArt.h"
#include "tools/assetgen/Widgets.h"

namespace assetgen {

void buildWelcomeSheet(Pack& pack)
{
    SpriteSheet sheet("welcomelayer.plist");
    // The scenery continues past its edges in mirrored copies of the whole picture (Backdrop, the
    // flattened main menu), margins included.
    sheet.add("welcomebg.png", drawMenuFront(), SpriteSheet::Margins::Keep);
    sheet.add("door.png", drawMenuPortal());
    sheet.add("welcomebg2.jpg", drawMenuBack(), SpriteSheet::Margins::Keep);
    // Play sits at c + (15, -65) and More games at c + (153, 10): these sizes keep the two apart.
    sheet.add("playbtn1.png", drawRoundButton(120, Icon::Play, kGreenButton, false));
    sheet.add("playbtn2.png", drawRoundButton(120, Icon::Play, kGreenButton, true));
    sheet.add("moregamesbtn1.png", drawButton(150, 60, "More Games", kOrangeButton, false));
    sheet.add("moregamesbtn2.png", drawButton(150, 60, "More Games", kOrangeButton, true));
    sheet.add("buttonshop.png", drawButton(150, 62, "Shop", kPinkButton, false, Icon::Shop));
    sheet.add("buttonshoppressed.png", drawButton(150, 62, "Shop", kPinkButton, true, Icon::Shop));
    sheet.add("musicsnd1.png", drawRoundButton(84, Icon::Note, kBlueButton, false));
    sheet.add("musicsnd1_pressed.png", drawRoundButton(84, Icon::Note, kBlueButton, true));
    sheet.add("musicsnd2.png", drawRoundButton(84, Icon::Note, kBlueButton, false, true));
    sheet.add("musicsnd2_pressed.png", drawRoundButton(84, Icon::Note, kBlueButton, true, true));
    sheet.add("sndsndbtn1.png", drawRoundButton(84, Icon::Speaker, kBlueButton, false));
    sheet.add("sndsndbtn1_pressed.png", drawRoundButton(84, Icon::Speaker, kBlueButton, true));
    // The game shows "sndsndbtn2_pressed.png" normally and "sndsndbtn2.png" when pressed.
    sheet.add("sndsndbtn2_pressed.png", drawRoundButton(84, Icon::Speaker, kBlueButton, false, true));
    sheet.add("sndsndbtn2.png", drawRoundButton(84, Icon::Speaker, kBlueButton, true, true));
    sheet.add("gglsignin.png", drawRoundButton(92, Icon::Trophy, kOrangeButton, false));
    sheet.write(pack);
}

}  // namespace assetgen
