#include <string>

#include "tools/assetgen/Jobs.h"
#include "tools/assetgen/PanelArt.h"
#include "tools/assetgen/SpriteSheet.h"
#include "tools/assetgen/Widgets.h"

namespace assetgen {
namespace {

// The four overlay buttons and the switches must fit side by side: the switches stand 145 to
// either side of a point 11 left of the column's centre.
constexpr int kButtonW = 180;
constexpr int kButtonH = 58;
// Beside a 180-wide button, the left switch ends at -156 + 36 = -120, a gap of 30, and the right
// one starts at 134 - 36 = 98, a gap of 8.
constexpr int kSwitchSize = 72;

// Both states share size, label, colours and icon and differ in the pressed flag alone, so
// swapping them does not move the button.
void addButton(SpriteSheet& sheet, const std::string& normal, const std::string& pressed, const char* label,
               const ButtonColours& colours, Icon icon)
{
    sheet.add(normal, drawButton(kButtonW, kButtonH, label, colours, false, icon));
    sheet.add(pressed, drawButton(kButtonW, kButtonH, label, colours, true, icon));
}

}  // namespace

void buildPauseSheet(Pack& pack)
{
    SpriteSheet sheet("pausebg.plist");
    sheet.add("gamepaused.png", drawPausePanel());
    addButton(sheet, "resume1.png", "resume2.png", "Resume", kGreenButton, Icon::Play);
    addButton(sheet, "restart1.png", "restart2.png", "Restart", kBlueButton, Icon::Restart);
    // The result screen's Menu goes home, to the main menu; the pause panel's to the themes.
    addButton(sheet, "pausemenubtn1.png", "pausemenubtn2.png", "Menu", kPurpleButton, Icon::Menu);
    addButton(sheet, "pausethemesbtn1.png", "pausethemesbtn2.png", "Menu", kPurpleButton, Icon::Themes);
    addButton(sheet, "shopbtn1.png", "shopbtn2.png", "Shop", kPinkButton, Icon::Shop);
    for (bool off : {false, true}) {
        const std::string state = off ? "off" : "on";
        sheet.add("pausesound" + state + "1.png",
                  drawRoundButton(kSwitchSize, Icon::Speaker, kOrangeButton, false, off));
        sheet.add("pausesound" + state + "2.png",
                  drawRoundButton(kSwitchSize, Icon::Speaker, kOrangeButton, true, off));
        sheet.add("pausemusic" + state + "1.png", drawRoundButton(kSwitchSize, Icon::Note, kOrangeButton, false, off));
        sheet.add("pausemusic" + state + "2.png", drawRoundButton(kSwitchSize, Icon::Note, kOrangeButton, true, off));
    }
    sheet.add("gamewin.png", drawWinPanel());
    sheet.add("oops.png", drawLosePanel());
    sheet.add("pausemorebtn1.png", drawButton(kButtonW, kButtonH, "More Games", kOrangeButton, false));
    sheet.add("pausemorebtn2.png", drawButton(kButtonW, kButtonH, "More Games", kOrangeButton, true));
    addButton(sheet, "gamewinnext1.png", "gamewinnext2.png", "Next", kGreenButton, Icon::ArrowRight);
    addButton(sheet, "replay.png", "replay2.png", "Replay", kBlueButton, Icon::Restart);
    sheet.write(pack);
}

}  // namespace assetgen
