#pragma once

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Palette.h"

namespace assetgen {

// The shape that tells a ball colour apart without its hue ("coloursymbol/<type>.png"): a white
// ring, triangle, square, star, cross, diamond or heart with a dark outline, readable on every
// ball colour. The game draws it upright on the ball, so it needs no shading that turns.
Canvas drawColourSymbol(const BallColour& colour);

}  // namespace assetgen
