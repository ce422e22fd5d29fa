#pragma once

#include "engine/base/Vec2.h"

// The game's shape, written once: how many levels and themes there are, the size the screens are
// designed at and where the board ends. Everything else reads it here; a number repeated in
// another file is a second copy that a change would miss. Header only, so tools read it without
// an engine.
namespace shape {

inline constexpr int kLevelCount = 110;
inline constexpr int kLevelsPerTheme = 10;
inline constexpr int kThemeCount = kLevelCount / kLevelsPerTheme;
static_assert(kThemeCount * kLevelsPerTheme == kLevelCount, "every theme is full");

// 1 ... kThemeCount for a level of 1 ... kLevelCount.
constexpr int themeOfLevel(int level)
{
    return (level - 1) / kLevelsPerTheme + 1;
}
// The first level of a theme, and where a level stands in its theme (0 ... kLevelsPerTheme - 1).
constexpr int firstLevelOfTheme(int theme)
{
    return (theme - 1) * kLevelsPerTheme + 1;
}
constexpr int placeInTheme(int level)
{
    return (level - 1) % kLevelsPerTheme;
}
constexpr bool isLevel(int level)
{
    return level >= 1 && level <= kLevelCount;
}

// Design units of the screen the game is laid out on; the board fills it.
inline constexpr float kDesignWidth = 1280.0f;
inline constexpr float kDesignHeight = 720.0f;

// A flying ball whose last position lies outside this rectangle (the board and a margin a little
// over a ball's radius) has left the board.
inline constexpr float kBoardMargin = 60.0f;
inline constexpr float kBoardLeft = -kBoardMargin;
inline constexpr float kBoardBottom = -kBoardMargin;
inline constexpr float kBoardRight = kDesignWidth + kBoardMargin;
inline constexpr float kBoardTop = kDesignHeight + kBoardMargin;

// Where idle balls and the launcher's hidden parts wait, well off the board.
inline constexpr engine::Vec2 kParkingSpot{-1000.0f, -600.0f};

}  // namespace shape
