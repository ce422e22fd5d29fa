#pragma once

#include <array>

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

enum class Power { Pause, Bomb, Backward, MatchAll, Dye, Lightning, SameColor, SlowDown, Aim, Arrow };

struct PowerInfo {
    Power power;
    const char* stem;       // "pause" in "fbpause.png" and "b01pause.png"
    const char* popupIcon;  // the pop-up frame, or nullptr when the power has none
    bool coloured;          // whether "b0%d<stem>.png" variants exist
    Rgb symbol;             // colour of the symbol on the colourless ball
};

inline constexpr std::array<PowerInfo, 10> kPowers = {{
    {Power::Pause, "pause", "pause.png", true, rgb255(40, 150, 190)},
    {Power::Bomb, "bomb", "bomb.png", true, rgb255(45, 45, 60)},
    {Power::Backward, "backward", "backward.png", true, rgb255(10, 160, 130)},
    {Power::MatchAll, "matchall", nullptr, false, rgb255(242, 184, 115)},
    {Power::Dye, "dye", nullptr, false, rgb255(170, 30, 130)},
    {Power::Lightning, "lightning", "lightning.png", true, rgb255(30, 110, 220)},
    {Power::SameColor, "samecolor", "clear.png", true, rgb255(90, 170, 30)},
    {Power::SlowDown, "slowdown", "slowdown.png", true, rgb255(190, 50, 40)},
    {Power::Aim, "aim", "aim.png", true, rgb255(110, 110, 125)},
    {Power::Arrow, "arrow", "arrow.png", true, rgb255(225, 150, 20)},
}};

}  // namespace assetgen
