#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/Pack.h"

namespace assetgen {

// Every frame and picture on one PNG, grouped by sheet, each labelled with its name and size,
// over a checkerboard so that transparency shows.
bool writeContactSheet(std::vector<Pack::Thumbnail> thumbnails, const std::string& path);

}  // namespace assetgen
