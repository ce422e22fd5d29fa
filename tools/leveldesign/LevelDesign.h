#pragma once

#include "gameplay/track/CurvePoint.h"

#include "engine/base/Vec2.h"

#include <string>
#include <vector>

// One level as the designer sees it: its control polygon (before the catalogue's shift),
// its launcher and the name of the shape family it belongs to.
struct LevelDesign {
    int level = 0;
    std::string family;
    std::vector<engine::Vec2> controlPoints;
    engine::Vec2 launcher;
};

// The track the game will build for it, shift included.
std::vector<CurvePoint> buildDesignTrack(const LevelDesign& design);
// The catalogue's level as compiled into the game.
LevelDesign catalogueDesign(int level);
