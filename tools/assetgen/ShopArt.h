#pragma once

#include "tools/assetgen/Canvas.h"

namespace assetgen {

// The shop panel: the eight items in the order and rows of the price buttons the game places
// over it, a title and the gold readout's label.
Canvas drawShopPanel();
Canvas drawPriceButton(int price, bool pressed);
Canvas drawCloseButton(bool pressed);

}  // namespace assetgen
