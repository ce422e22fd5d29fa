#include "ScreenAssets.h"

#include <filesystem>
#include <sstream>

#include "RenderTestSupport.h"
#include "engine/platform/FileUtils.h"

namespace {

// One sprite frame on the sheet. The name becomes the plist key as it stands, so a folder prefix
// such as "shop/" is part of it. Width and height are in pixels of the sheet.
struct Frame {
    std::string name;
    int width;
    int height;
};

std::vector<Frame> frames()
{
    constexpr int bw = ScreenAssets::kButtonWidth;
    constexpr int bh = ScreenAssets::kButtonHeight;
    std::vector<Frame> list = {
        {"welcomebg.png", 256, 256},
        {"door.png", 256, 256},
        {"welcomebg2.jpg", 256, 256},
        {"themeSelect/graypoint.png", 12, 12},
        {"themeSelect/whitepoint.png", 12, 12},
        {"themeSelect/selectleveltitle.png", 256, 120},
        {"gamepaused.png", 256, 256},
        {"gamewin.png", 256, 128},
        {"oops.png", 256, 128},
        {"shop/shopbg.png", 256, 256},
        {"slidertrack.png", 200, 18},
        {"sliderknob.png", 40, 40},
    };
    for (const char* button : {"playbtn1.png",
                               "playbtn2.png",
                               "moregamesbtn1.png",
                               "moregamesbtn2.png",
                               "buttonshop.png",
                               "buttonshoppressed.png",
                               "musicsnd1.png",
                               "musicsnd1_pressed.png",
                               "musicsnd2.png",
                               "musicsnd2_pressed.png",
                               "sndsndbtn1.png",
                               "sndsndbtn1_pressed.png",
                               "sndsndbtn2.png",
                               "sndsndbtn2_pressed.png",
                               "gglsignin.png",
                               "themeSelect/leftbtn1.png",
                               "themeSelect/leftbtn2.png",
                               "themeSelect/rightbtn1.png",
                               "themeSelect/rightbtn2.png",
                               "themeSelect/sebackbtn1.png",
                               "themeSelect/sebackbtn2.png",
                               "resume1.png",
                               "resume2.png",
                               "restart1.png",
                               "restart2.png",
                               "pausemenubtn1.png",
                               "pausemenubtn2.png",
                               "pausethemesbtn1.png",
                               "pausethemesbtn2.png",
                               "shopbtn1.png",
                               "shopbtn2.png",
                               "pausesoundon1.png",
                               "pausesoundon2.png",
                               "pausesoundoff1.png",
                               "pausesoundoff2.png",
                               "pausemusicon1.png",
                               "pausemusicon2.png",
                               "pausemusicoff1.png",
                               "pausemusicoff2.png",
                               "pausemorebtn1.png",
                               "pausemorebtn2.png",
                               "gamewinnext1.png",
                               "gamewinnext2.png",
                               "replay.png",
                               "replay2.png",
                               "shop/buttoncoin15.png",
                               "shop/buttoncoin15pressed.png",
                               "shop/buttoncoin20.png",
                               "shop/buttoncoin20pressed.png",
                               "shop/buttoncoin25.png",
                               "shop/buttoncoin25pressed.png",
                               "shop/buttonclose.png",
                               "shop/buttonclosepressed.png",
                               "settingsbtn1.png",
                               "settingsbtn2.png"}) {
        list.push_back({button, bw, bh});
    }
    for (const char* ball : {"fbbackward.png", "fbbomb.png", "fbpause.png", "fbmatchall.png", "fblightning.png",
                             "fbdye.png", "fbsamecolor.png", "fbslowdown.png"}) {
        list.push_back({ball, 60, 60});
    }
    for (int digit = 0; digit <= 9; ++digit) {
        list.push_back({"number/default/" + std::to_string(digit) + ".png", 16, 24});
    }
    return list;
}

// Every frame is the top-left corner of one white texture.
std::string sheetText()
{
    std::ostringstream text;
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    for (const Frame& frame : frames()) {
        std::ostringstream sizeText;  // not "{" + std::string: GCC 12 warns falsely (-Wrestrict)
        // For playbtn1.png this gives {100,50}, and the frame below becomes {{0,0},{100,50}}. The
        // source size is the same and the offset zero, so the sprite counts as untrimmed and keeps
        // its full size.
        sizeText << '{' << frame.width << ',' << frame.height << '}';
        const std::string size = sizeText.str();
        text << "<key>" << frame.name << "</key><dict><key>frame</key><string>{{0,0}," << size
             << "}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
             << "<key>sourceSize</key><string>" << size << "</string></dict>\n";
    }
    // The size and file name here must agree with the sheet.png that the constructor writes.
    text << "</dict>\n<key>metadata</key><dict><key>format</key><integer>2</integer>"
         << "<key>size</key><string>{256,256}</string><key>textureFileName</key><string>sheet.png</string>"
         << "</dict>\n</dict>\n</plist>\n";
    return text.str();
}

}  // namespace

ScreenAssets::ScreenAssets()
{
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string dir = _directory.path() + "/";
    // These three get real files below. Prefixes such as shop/ and number/default/ need no folder,
    // because they occur only in frame names inside the plists.
    for (const char* folder : {"themeCard", "card", "sound"}) {
        files.createDirectory(dir + folder);
    }
    files.writeDataToFile(enginetest::makeSolidPng(256, 256, {255, 255, 255, 255}), dir + "sheet.png");
    const std::string sheet = sheetText();
    // The sheets have the same contents, so a frame is found whichever of them a screen has
    // loaded, and loading a second one describes the same rectangles again.
    for (const char* name :
         {"balls.plist", "accessory.plist", "pausebg.plist", "welcomelayer.plist", "themeSelect.plist"}) {
        files.writeStringToFile(sheet, dir + name);
    }

    const engine::Data card = enginetest::makeSolidPng(kCardWidth, kCardHeight, {200, 160, 80, 255});
    // Cards are numbered from 1, as in themeCard/theme1btn1.png and card/lv110.png. The picture is
    // encoded once and its bytes are written 121 times, 11 for themes and 110 for levels.
    for (int theme = 1; theme <= 11; ++theme) {
        files.writeDataToFile(card, dir + "themeCard/theme" + std::to_string(theme) + "btn1.png");
    }
    for (int level = 1; level <= 110; ++level) {
        files.writeDataToFile(card, dir + "card/lv" + std::to_string(level) + ".png");
    }
    // The recording audio backend takes any bytes.
    for (const char* music : {"sound/bg_gameplay.mp3", "sound/bg_welcome.mp3"}) {
        files.writeStringToFile("music", dir + music);
    }
    const engine::Data small = enginetest::makeSolidPng(64, 64, {90, 90, 90, 255});
    for (const char* picture :
         {"logo.png", "fb_invite.png", "selectlevel.jpg", "themeCard/lock.png", "card/lock.png"}) {
        files.writeDataToFile(small, dir + picture);
    }
}
