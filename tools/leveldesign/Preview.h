#pragma once

#include "LevelDesign.h"

#include <string>
#include <vector>

// Writes one contact sheet per theme ("theme01.png" ...) and one of the whole game
// ("all.png") into `directory`. Returns false, with a message, when a file cannot be written.
bool writePreviews(const std::vector<LevelDesign>& levels, const std::string& directory, std::string& error);
