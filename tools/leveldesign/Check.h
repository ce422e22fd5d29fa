#pragma once

#include "LevelDesign.h"

#include <cstdio>
#include <vector>

// Measures every level, writes one table row per level and one line per broken rule to `out`;
// 0 when every designed level keeps every rule (given levels are only reported), else 1.
int checkLevels(const std::vector<LevelDesign>& levels, std::FILE* out);
