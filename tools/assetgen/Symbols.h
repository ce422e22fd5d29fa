#pragma once

#include <cairo.h>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/Palette.h"

namespace assetgen {

struct SymbolStyle {
    Rgb top = kWhite;  // fill, as a vertical gradient
    Rgb bottom = kWhite;
    Rgb outline = kInk;
    double outlineWidth = 2.0;  // pixels; 0 for none
    bool rainbow = false;       // fill with the seven ball colours instead
};

// The symbol of a power-up, fitting a square of side `size` centred on (cx, cy). Symbols with a
// direction (backward, arrow) point along the picture's y axis: on the track a ball's bottom
// edge faces the hole, so "backward" points up and the arrow points down, the way it flies.
void drawSymbol(cairo_t* cr, BallType power, double cx, double cy, double size, const SymbolStyle& style);

}  // namespace assetgen
