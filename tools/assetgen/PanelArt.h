#pragma once

#include <string_view>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Draw.h"

namespace assetgen {

// The pause overlay's panel with its title; the game stacks four buttons and two switches on it.
Canvas drawPausePanel();
// The result screen's headline panels: the title and stars at the top, room for the three
// buttons the game stacks over the middle.
Canvas drawWinPanel();
Canvas drawLosePanel();
// A ribbon banner with a title, `width` × `height`.
Canvas drawRibbon(int width, int height, std::string_view title, Rgb top, Rgb bottom, Rgb border);

}  // namespace assetgen
