#pragma once

#include <optional>
#include <string_view>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Draw.h"
#include "tools/assetgen/Icons.h"
#include "tools/assetgen/Text.h"

namespace assetgen {

// The button colours of the screens.
struct ButtonColours {
    Rgb top;
    Rgb bottom;
    Rgb border;
};
inline constexpr ButtonColours kGreenButton{rgb255(150, 235, 70), rgb255(40, 160, 30), rgb255(25, 95, 15)};
inline constexpr ButtonColours kOrangeButton{rgb255(255, 215, 80), rgb255(245, 125, 20), rgb255(150, 65, 5)};
inline constexpr ButtonColours kBlueButton{rgb255(110, 205, 255), rgb255(30, 110, 225), rgb255(15, 55, 135)};
inline constexpr ButtonColours kPurpleButton{rgb255(210, 140, 255), rgb255(125, 55, 210), rgb255(65, 25, 115)};
inline constexpr ButtonColours kPinkButton{rgb255(255, 135, 170), rgb255(225, 45, 95), rgb255(125, 15, 50)};
inline constexpr ButtonColours kTealButton{rgb255(100, 240, 215), rgb255(20, 160, 150), rgb255(10, 85, 85)};
inline constexpr ButtonColours kRedButton{rgb255(255, 120, 100), rgb255(215, 35, 30), rgb255(115, 10, 10)};

// Cream panels with a wooden-brown frame.
inline constexpr PanelStyle kPanelStyle{
    rgb255(255, 248, 228), rgb255(247, 220, 170), rgb255(140, 80, 35), 6.0, 28.0, 0.35, 0.4};

// A rounded, glossy button with a label and an optional icon left of it. Pressed buttons are
// darker and sit lower, in a picture of the same size.
Canvas drawButton(int width, int height, std::string_view label, const ButtonColours& colours, bool pressed,
                  std::optional<Icon> icon = std::nullopt);
// A round button with an icon; `off` adds the red slash of a switched-off switch.
Canvas drawRoundButton(int size, Icon icon, const ButtonColours& colours, bool pressed, bool off = false);

// Text that fills a `width` × `height` picture: digits and signs of the counters.
Canvas drawGlyph(std::string_view text, int width, int height, const TextStyle& style);

// The title style: bold, gold, a thick dark outline.
TextStyle titleStyle(double size);

}  // namespace assetgen
