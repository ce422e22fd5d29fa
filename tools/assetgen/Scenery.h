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

// Full-screen pictures reach past the 1280 x 720 design area by a bleed on every side, so a
// window of any shape from 4:3 (1280 x 960 units) to 20:9 (1600 x 720) shows more of the same
// scene. Only scenery goes in the bleed: titles and controls stay inside the design area.
constexpr int kDesignWidth = 1280;
constexpr int kDesignHeight = 720;
constexpr int kBleedX = 160;
constexpr int kBleedY = 120;
constexpr int kScreenPictureWidth = kDesignWidth + 2 * kBleedX;
constexpr int kScreenPictureHeight = kDesignHeight + 2 * kBleedY;

// A side view of a theme's land: sky, clouds or stars, two rows of hills and props. The scene
// is laid out on the canvas less `bleedX` and `bleedY` on each side and continues into them.
void paintLandscape(Canvas& canvas, const Theme& theme, std::uint64_t seed, int bleedX = 0, int bleedY = 0);
// A theme's ground seen from above, as the level boards show it; lit for the canvas less the bleed.
void paintGround(Canvas& canvas, const Theme& theme, std::uint64_t seed, int bleedX = 0, int bleedY = 0);
// Props scattered over a board, avoiding nothing; callers paint what must stay clear later.
void scatterProps(cairo_t* cr, int width, int height, const Theme& theme, Rng& rng, int count, double size);

}  // namespace assetgen
