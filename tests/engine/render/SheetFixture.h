#pragma once

#include <string>

#include "RenderTestSupport.h"

// The texture behind tests/fixtures/engine/sheet.plist, drawn here so the pixels are documented:
// each frame shows distinct colours in its upright picture, and rotated frames are stored turned
// 90° clockwise, as the sheet format packs them.
namespace sheetfixture {

inline constexpr engine::Color4B kRed{255, 0, 0, 255};
inline constexpr engine::Color4B kGreen{0, 255, 0, 255};
inline constexpr engine::Color4B kBlue{0, 0, 255, 255};
inline constexpr engine::Color4B kWhite{255, 255, 255, 255};
inline constexpr engine::Color4B kYellow{255, 255, 0, 255};
inline constexpr engine::Color4B kCyan{0, 255, 255, 255};
inline constexpr engine::Color4B kMagenta{255, 0, 255, 255};
inline constexpr engine::Color4B kOrange{255, 128, 0, 255};
inline constexpr engine::Color4B kClear{0, 0, 0, 0};

// Upright pictures, (u, v) from the top left.
inline engine::Color4B plain(int u, int v)  // 16 x 16
{
    return v < 8 ? (u < 8 ? kRed : kGreen) : (u < 8 ? kBlue : kWhite);
}
inline engine::Color4B rotated(int u, int v)  // 16 x 8
{
    return v < 4 ? (u < 8 ? kRed : kGreen) : (u < 8 ? kBlue : kYellow);
}
inline engine::Color4B rotrim(int u, int)  // 12 x 6
{
    return u < 6 ? kMagenta : kOrange;
}

inline engine::Color4B sheetPixel(int x, int y)
{
    if (x < 16 && y < 16) {
        return plain(x, y);
    }
    // An upright picture of height h turned clockwise: atlas (x', y') shows upright (y', h - 1 - x').
    if (x >= 16 && x < 24 && y < 16) {
        return rotated(y, 7 - (x - 16));
    }
    if (x >= 32 && x < 40 && y < 8) {
        return kCyan;
    }
    if (x >= 40 && x < 46 && y < 12) {
        return rotrim(y, 5 - (x - 40));
    }
    return kClear;
}

inline engine::Data sheetPng()
{
    return enginetest::makePng(64, 32, sheetPixel);
}

inline std::string fixturesDir()
{
    return std::string(GLINTRAIL_FIXTURES_DIR) + "/engine/";
}

}  // namespace sheetfixture
