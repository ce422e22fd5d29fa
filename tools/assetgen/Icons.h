#pragma once

#include <cairo.h>

#include "tools/assetgen/Draw.h"

namespace assetgen {

// Symbols of the screens' buttons, fitting a square of side `size` centred on (cx, cy), drawn
// in `fill` with an `outline` (0 width for none).
enum class Icon {
    Play,
    Pause,
    Restart,
    Menu,
    Shop,
    Speaker,
    Note,
    ArrowLeft,
    ArrowRight,
    Back,
    Close,
    Trophy,
    Invite,
    Lock,
    Star,
    MoreGames,
    Gear,
    Themes,  // a grid of cards: the choice of themes
};

void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size, Rgb fill, Rgb outline, double outlineWidth);
// A red slash over an icon, for the "off" switches.
void drawOffSlash(cairo_t* cr, double cx, double cy, double size);
// A gold coin, face on when `turn` is 0; `turn` in [0, 1) spins it once around its vertical axis.
void drawCoin(cairo_t* cr, double cx, double cy, double radius, double turn = 0.0);

}  // namespace assetgen
