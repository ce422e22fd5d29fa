#pragma once

#include "gameplay/GameShape.h"
#include "gameplay/track/CurvePoint.h"

#include "engine/base/Vec2.h"

#include <span>
#include <vector>

// The built-in levels, shape::kLevelCount of them in themes of shape::kLevelsPerTheme. Everything here is constant data plus
// the one build step that turns a level into its track, so tools can use it without an
// engine running.
namespace LevelCatalogue {

using shape::kLevelCount;
using shape::kLevelsPerTheme;
using shape::kThemeCount;
inline constexpr float kBoardWidth = shape::kDesignWidth;
inline constexpr float kBoardHeight = shape::kDesignHeight;

struct LevelRecord {
    std::span<const engine::Vec2> controlPoints;
    // Balls that enter in the fast roll-in at the start.
    int rollInBalls = 0;
    // Balls that enter after the first one.
    int totalBalls = 0;
    engine::Vec2 launcherPosition;
};

// 1 ... kThemeCount.
int themeOfLevel(int level);
bool isValidLevel(int level);
// level must be 1 ... kLevelCount.
LevelRecord levelRecord(int level);
// Exclusive upper bound of the random length of one-colour runs fed onto the track.
int sameColorRunMax(int level);
// Offset added to every sample of the level's built track (not to its launcher).
engine::Vec2 trackShift(int level);
// Builds the level's track from its control points and applies its shift; replaces `track`.
void buildLevelTrack(int level, std::vector<CurvePoint>& track);

}  // namespace LevelCatalogue
