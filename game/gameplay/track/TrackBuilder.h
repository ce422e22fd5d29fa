#pragma once

#include "gameplay/track/CurvePoint.h"

#include "engine/base/Vec2.h"

#include <span>
#include <vector>

// Samples every 2.0 units along the curve through control points P[0 ... n-1]: one quadratic
// segment per inner point, from the midpoint of the previous edge to the midpoint of the next
// (from P[0] itself for the first). The track starts at P[0], ends at the midpoint of the last
// two points, and never samples a point twice. Replaces what `track` held; fewer than three
// points give an empty track.
void buildTrack(std::span<const engine::Vec2> controlPoints, std::vector<CurvePoint>& track);

// Arc-length step between two samples.
inline constexpr double kTrackStepLength = 2.0;
