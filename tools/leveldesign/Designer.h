#pragma once

#include "LevelDesign.h"

#include <string>
#include <vector>

struct DesignOutcome {
    LevelDesign design;
    // Empty when the design keeps every rule.
    std::vector<std::string> faults;
    int attempts = 0;
};

// Lays out a level's track from its theme's family, trying variants until one keeps every
// rule. Deterministic: the same level always gives the same design.
DesignOutcome designLevel(int level);

// Seconds the chain should take from the end of the roll-in to the hole with no shots.
double targetSecondsToHole(int level);
// Samples of track that give that time.
int targetSamples(int level);
// Distance between neighbouring stretches: smaller as the game goes on.
float targetSpacing(int level);
