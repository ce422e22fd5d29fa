#pragma once

#include "engine/base/Vec2.h"

// One sample of a level's track. A track is a vector of these, 2.0 units apart along the
// curve; a curve position is an index into it.
struct CurvePoint {
    // Where samples that do not exist are reported: well off the board.
    static constexpr engine::Vec2 kOffBoard{-1984.0f, -1984.0f};

    // Tangent direction in degrees, counter-clockwise from +x, in (-180, 180].
    float angle = 0.0f;
    engine::Vec2 position = kOffBoard;

    bool init() { return true; }
};
