#pragma once

#include "TrackMetrics.h"

#include "engine/base/Vec2.h"

#include <string>
#include <vector>

// Every theme has one family of track shapes.
enum class Family {
    Meanders,      // a few broad, wavy sweeps across the board
    Serpentine,    // tight horizontal lanes above and below the launcher
    Columns,       // vertical lanes left and right of the launcher
    ZigZag,        // bands of sharp teeth across the board
    Combs,         // rows of short hairpins above and below the launcher
    Spiral,        // an oval spiral winding in towards the launcher
    Petals,        // a spiral whose rings bulge into petals
    SquareSpiral,  // a spiral of straight sides and rounded corners
    Cascades,      // wavy vertical lanes left and right of the launcher
    SawSpiral,     // a spiral with a toothed edge
    Thorns,        // vertical zig-zag lanes left and right of the launcher
};

Family familyOfLevel(int level);
const char* familyName(Family family);
// Whether a track's shape is recognisably of the family; `why` says what is missing.
bool familyMatches(Family family, const TrackMetrics& metrics, std::string& why);

// What a family needs to lay out one track.
struct ShapeParams {
    engine::Vec2 launcher;
    // Distance between neighbouring stretches of the shape.
    float spacing = 100.0f;
    // How much of the board the shape covers, 0 ... 1; longer tracks use more.
    float size = 1.0f;
    // Variety from the level's own random draws, 0 ... 1 each.
    float variant[4] = {0, 0, 0, 0};
    bool mirrorX = false;
    // The function-ball panel runs down the left edge instead of the right.
    bool panelLeft = false;
    bool mirrorY = false;
};

// The centreline the track should follow, densely sampled, starting off the board.
std::vector<engine::Vec2> shapeCentreline(Family family, const ShapeParams& params);
// Where the family puts the launcher of a level it designs from scratch.
engine::Vec2 familyLauncher(Family family, const float variant[4]);
