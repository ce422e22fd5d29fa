#pragma once

#include "LevelDesign.h"
#include "Playability.h"
#include "TrackMetrics.h"

#include <string>
#include <vector>

inline constexpr int kMinControlPoints = 16;
inline constexpr int kMaxControlPoints = 59;
inline constexpr int kMinSamples = 1300;
inline constexpr int kMaxSamples = 2800;

// Levels whose tracks are given rather than designed: their faults are only reported.
bool isGivenLevel(int level);

// Every rule of the track's shape, as one line per broken rule.
std::vector<std::string> levelFaults(const LevelDesign& design, const std::vector<CurvePoint>& track,
                                     const TrackMetrics& metrics);
// Every rule of playing the level: time, room and a visible hole.
std::vector<std::string> playabilityFaults(const LevelDesign& design, const std::vector<CurvePoint>& track,
                                           const NoShotRun& run);

struct LevelSummary {
    int level = 0;
    TrackMetrics metrics;
};

// Rules over the whole game: the chains get longer and the tracks turn more late in the game.
std::vector<std::string> progressionFaults(const std::vector<LevelSummary>& levels);
