#pragma once

#include "LevelDesign.h"

#include <string>
#include <vector>

// The catalogue's data file: control points of levels 3 ... 110 and launchers of levels
// 11 ... 110, as C++ source.
std::string designedLevelsSource(const std::vector<LevelDesign>& designs);
