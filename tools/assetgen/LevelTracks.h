#pragma once

#include <vector>

namespace assetgen {

// A point of a board in picture coordinates: 1280 × 720, y down.
struct BoardPoint {
    double x, y;
};

// The level's track as the game builds it (catalogue control points, then the level's shift),
// every `stride`-th sample and the last one. Safe to call from any drawing thread.
std::vector<BoardPoint> levelTrack(int level, int stride);
BoardPoint launcherPosition(int level);

}  // namespace assetgen
