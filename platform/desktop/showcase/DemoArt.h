#pragma once

#include "engine/base/Color.h"

namespace engine {
class Texture2D;
}

// Pictures for the engine showcase, drawn with Cairo at start-up so the showcase needs no asset pack.
namespace demoart {

// A white shaded ball with a highlight, to be tinted.
engine::Texture2D* ball(int diameter);
// A rounded, vertically shaded button; `pressed` draws it darker.
engine::Texture2D* button(int width, int height, const engine::Color3B& colour, bool pressed);
// An arrow pointing right (to show rotation), white.
engine::Texture2D* arrow(int width, int height);
// A framed panel for nine-slice stretching: 48 x 48 with 16-unit borders.
engine::Texture2D* panel();
// A horizontal soft light stripe for motion streaks.
engine::Texture2D* light();

}  // namespace demoart
