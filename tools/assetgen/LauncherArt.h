#pragma once

#include "tools/assetgen/Canvas.h"

namespace assetgen {

// The launcher's barrel, pointing down, pivot at the picture's centre, with open windows where
// the queued balls sit (the pivot, 50 below it and 25 above it).
Canvas drawLauncher();
// The pedestal under the launcher; it does not turn.
Canvas drawLauncherBase();
// The aim line, pointing down from its top centre, white so the ball colour tints it.
Canvas drawAimLine();
// Lightning bolt frame 1..6, from the left edge to the right, white for the game's tint.
Canvas drawLightning(int frame);

}  // namespace assetgen
