#pragma once

#include "gameplay/track/CurvePoint.h"

#include "engine/base/Vec2.h"

#include <span>
#include <vector>

// The built-in levels: 110 of them, ten to a theme. Everything here is constant data plus
// the one build step that turns a level into its track, so tools can use it without an
// engine running.
namespace LevelCatalogue {

inline constexpr int kLevelCount = 110;
inline constexpr int kLevelsPerTheme = 10;
inline constexpr int kThemeCount = kLevelCount / kLevelsPerTheme;
inline constexpr float kBoardWidth = 1280.0f;
inline constexpr float kBoardHeight = 720.0f;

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
