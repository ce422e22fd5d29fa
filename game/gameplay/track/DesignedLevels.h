#pragma once

#include "engine/base/Vec2.h"

#include <span>

// Tracks of levels 3 ... 110 and launchers of levels 11 ... 110, as written by
// tools/leveldesign into DesignedLevels.generated.cpp.
namespace DesignedLevels {

inline constexpr int kFirstTrackLevel = 3;
inline constexpr int kFirstLauncherLevel = 11;

// Empty outside 3 ... 110.
std::span<const engine::Vec2> controlPoints(int level);
// Meaningful for 11 ... 110 only.
engine::Vec2 launcherPosition(int level);

}  // namespace DesignedLevels
