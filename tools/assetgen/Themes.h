#pragma once

#include <array>

#include "gameplay/GameShape.h"

#include "tools/assetgen/Draw.h"

namespace assetgen {

// What each theme's pictures are built from: one palette and one motif.
enum class Motif { Flower, Leaf, Shell, Pyramid, Palm, Candy, Blossom, Coral, Mushroom, Snowflake, Star };

// The table below fills this by position, so the field order is part of its meaning. Swapping two
// neighbouring Rgb fields would still compile and quietly exchange their colours in all the
// themes.
struct Theme {
    int number;  // 1..11
    const char* name;
    Motif motif;
    Rgb skyTop;
    Rgb skyBottom;
    Rgb groundLight;  // the board, seen from above
    Rgb groundDark;
    Rgb accent;  // frames and ribbons
    Rgb accentDark;
    Rgb prop;     // the motif's main colour
    bool night;   // dark sky with stars
    Rgb path;     // the bed of the track's groove
    bool grassy;  // the ground has blades of grass
};

inline constexpr std::array<Theme, shape::kThemeCount> kThemes = {{
    {1, "Sunny Meadow", Motif::Flower, rgb255(110, 190, 255), rgb255(210, 240, 255), rgb255(130, 205, 80),
     rgb255(70, 150, 50), rgb255(120, 200, 60), rgb255(40, 110, 20), rgb255(255, 120, 170), false, rgb255(120, 85, 50),
     true},
    {2, "Autumn Woods", Motif::Leaf, rgb255(255, 180, 110), rgb255(255, 230, 180), rgb255(200, 140, 80),
     rgb255(130, 80, 45), rgb255(240, 130, 40), rgb255(130, 50, 10), rgb255(230, 80, 30), false, rgb255(95, 55, 30),
     false},
    {3, "Shell Beach", Motif::Shell, rgb255(80, 200, 250), rgb255(200, 245, 255), rgb255(245, 220, 160),
     rgb255(215, 180, 115), rgb255(40, 190, 210), rgb255(10, 100, 130), rgb255(255, 150, 130), false,
     rgb255(150, 120, 80), false},
    {4, "Desert Ruins", Motif::Pyramid, rgb255(255, 200, 120), rgb255(255, 240, 200), rgb255(235, 195, 120),
     rgb255(190, 135, 70), rgb255(230, 170, 60), rgb255(120, 70, 20), rgb255(200, 120, 50), false, rgb255(120, 90, 60),
     false},
    {5, "Jungle Temple", Motif::Palm, rgb255(120, 210, 170), rgb255(220, 250, 210), rgb255(90, 160, 70),
     rgb255(40, 100, 45), rgb255(40, 160, 80), rgb255(15, 80, 40), rgb255(60, 180, 60), false, rgb255(70, 80, 60),
     true},
    {6, "Candy Land", Motif::Candy, rgb255(255, 170, 220), rgb255(255, 230, 245), rgb255(255, 205, 225),
     rgb255(235, 150, 190), rgb255(255, 110, 180), rgb255(150, 30, 100), rgb255(120, 210, 255), false,
     rgb255(120, 60, 40), false},
    {7, "Blossom Garden", Motif::Blossom, rgb255(200, 190, 255), rgb255(255, 235, 245), rgb255(235, 215, 200),
     rgb255(190, 160, 150), rgb255(240, 140, 180), rgb255(130, 40, 80), rgb255(255, 190, 215), false,
     rgb255(120, 110, 120), false},
    {8, "Coral Reef", Motif::Coral, rgb255(20, 110, 190), rgb255(60, 190, 230), rgb255(60, 140, 180),
     rgb255(25, 80, 130), rgb255(40, 150, 230), rgb255(10, 50, 120), rgb255(255, 110, 90), false, rgb255(30, 50, 80),
     false},
    {9, "Twilight Forest", Motif::Mushroom, rgb255(50, 30, 100), rgb255(150, 90, 170), rgb255(95, 85, 140),
     rgb255(50, 45, 90), rgb255(150, 90, 220), rgb255(60, 20, 110), rgb255(240, 70, 90), true, rgb255(60, 40, 80),
     true},
    {10, "Frozen Peaks", Motif::Snowflake, rgb255(120, 170, 230), rgb255(225, 240, 255), rgb255(225, 240, 250),
     rgb255(160, 195, 225), rgb255(90, 170, 240), rgb255(25, 75, 150), rgb255(180, 230, 255), false,
     rgb255(70, 110, 160), false},
    {11, "Starlight", Motif::Star, rgb255(10, 10, 45), rgb255(60, 40, 120), rgb255(70, 70, 110), rgb255(35, 35, 70),
     rgb255(120, 100, 240), rgb255(40, 20, 110), rgb255(255, 220, 90), true, rgb255(40, 30, 70), false},
}};

inline const Theme& themeOfLevel(int level)
{
    return kThemes[static_cast<std::size_t>(shape::themeOfLevel(level) - 1)];
}

}  // namespace assetgen
