#pragma once

#include "tools/assetgen/Canvas.h"

namespace assetgen {

// The main menu's three layers, back to front: the sky and land, the portal behind the buttons,
// and a front frame of foliage with the title, see-through where the others show.
Canvas drawMenuBack();
Canvas drawMenuPortal();
Canvas drawMenuFront();

}  // namespace assetgen
