#pragma once

#include "tools/assetgen/Canvas.h"

namespace assetgen {

// The ring of the pause, backward and slow-down waves (grown to 40 times its size).
Canvas drawExplodeWave();
// The dye cloud, white so the dye colour tints it.
Canvas drawSandCloud();
// The danger sign over the hole; it spins by quarter turns, so it looks the same at each.
Canvas drawCaveMask();
// The spinning glow under a falling gift box.
Canvas drawGiftGlow();
// The gift box, and frames 1..5 of it opening (same size and place).
Canvas drawGiftBox();
Canvas drawGiftBoxOpening(int frame);

}  // namespace assetgen
