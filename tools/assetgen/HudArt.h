#pragma once

#include <string_view>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

// The bar behind the plates, flush with the top edge.
Canvas drawScoreBar();
// A plate: `label` on its left, a dark well for the digits from `digitsFrom` (pixels right of the
// centre) to the plate's right end. `width` is symmetric about the centre the game places.
Canvas drawPlate(int width, int contentLeft, int contentRight, std::string_view label, int labelRight, int digitsFrom,
                 bool coinSpot);
// Counter digits and signs: "display" (number%d.png, 20 apart), "default" (16 apart) and the
// big combo digits.
enum class DigitSet { Display, Default, Combo };
Canvas drawDigit(DigitSet set, std::string_view glyph);
// Coin frame 1..8 of the spin; frame 1 is face on.
Canvas drawCoinFrame(int frame);
Canvas drawPauseButton(bool pressed);
// The settings panel's gear button and its volume slider.
Canvas drawSettingsButton(bool pressed);
Canvas drawSliderTrack();
Canvas drawSliderKnob();
Canvas drawComboBanner();

}  // namespace assetgen
