#pragma once

#include <array>
#include <cstddef>

#include "gameplay/board/BallType.h"
#include "gameplay/powerups/PowerUps.h"
#include "tools/assetgen/Draw.h"

namespace assetgen {

// The seven ball colours; `tint` is the colour the game tints streaks and aim lines with, so
// the pictures are painted in it too.
struct BallColour {
    int digit;  // 1..7, as in "b0%d..."
    int type;   // 51..57
    Rgb tint;
};

inline constexpr std::array<BallColour, 7> kBallColours = {{
    {1, 51, rgb255(78, 220, 227)},  // cyan
    {2, 52, rgb255(39, 241, 104)},  // green
    {3, 53, rgb255(243, 34, 255)},  // purple
    {4, 54, rgb255(238, 255, 26)},  // yellow
    {5, 55, rgb255(255, 34, 119)},  // red
    {6, 56, rgb255(29, 66, 234)},   // blue
    {7, 57, rgb255(227, 171, 62)},  // orange
}};

// The colour each power-up's symbol is painted in on its colourless ball.
constexpr Rgb symbolColourOf(BallType kind)
{
    switch (kind) {
        case kBallTypePause:
            return rgb255(40, 150, 190);
        case kBallTypeBomb:
            return rgb255(45, 45, 60);
        case kBallTypeBackward:
            return rgb255(10, 160, 130);
        case kBallTypeMatchAll:
            return rgb255(242, 184, 115);
        case kBallTypeDye:
            return rgb255(170, 30, 130);
        case kBallTypeLightning:
            return rgb255(30, 110, 220);
        case kBallTypeSameColor:
            return rgb255(90, 170, 30);
        case kBallTypeSlowDown:
            return rgb255(190, 50, 40);
        case kBallTypeAim:
            return rgb255(110, 110, 125);
        case kBallTypeArrow:
            return rgb255(225, 150, 20);
        default:
            return rgb255(128, 128, 128);
    }
}

// A power-up's pictures as the game's power-up table names them, and how the generator paints it.
struct PowerInfo {
    BallType kind;
    const char* stem;       // "pause" in "fbpause.png" and "b01pause.png"
    const char* popupIcon;  // the pop-up frame, or nullptr when the power has none
    bool coloured;          // whether "b0%d<stem>.png" variants exist
    Rgb symbol;             // colour of the symbol on the colourless ball
    const char* name;       // on the shop's panel
    int panelOrder;         // place on the shop's panel from 1; 0 for none
};

// Read from the table at compile time, so the generator links nothing of the game's board.
inline constexpr auto kPowers = [] {
    std::array<PowerInfo, powerups::kPowerUps.size()> powers{};
    for (std::size_t i = 0; i < powers.size(); ++i) {
        const powerups::PowerUp& row = powerups::kPowerUps[i];
        powers[i] = {row.kind, row.stem, row.icon, row.onColours, symbolColourOf(row.kind), row.name, row.panelOrder};
    }
    return powers;
}();

}  // namespace assetgen
