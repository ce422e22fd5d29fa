#pragma once

#include <cairo.h>

#include <cstdint>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Rng.h"
#include "tools/assetgen/Themes.h"

namespace assetgen {

// Smooth value noise in [0, 1] with `octaves` layers, the same for the same seed everywhere.
double fractalNoise(double x, double y, int octaves, std::uint32_t seed);

// A theme's motif: the small picture that themes its cards, boards and props.
void drawMotif(cairo_t* cr, Motif motif, double cx, double cy, double size, double rotation, const Theme& theme);

// A side view of a theme's land: sky, clouds or stars, two rows of hills and props.
void paintLandscape(Canvas& canvas, const Theme& theme, std::uint64_t seed);
// A theme's ground seen from above, as the level boards show it.
void paintGround(Canvas& canvas, const Theme& theme, std::uint64_t seed);
// Props scattered over a board, avoiding nothing; callers paint what must stay clear later.
void scatterProps(cairo_t* cr, int width, int height, const Theme& theme, Rng& rng, int count, double size);

}  // namespace assetgen
