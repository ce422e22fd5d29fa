#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {
class Layer;
}

// The promotion views the screens open: the full-screen offer wall, the pop-up box, the update
// reminder and the cross-promotion icon strip. Each call is the bridge's (or the icon list's)
// operation of the same name.
namespace promotion {

void showOfferWall(engine::Layer* parent, int style, float a, float b, float c, float d);
void showOfferWallOnlyOnce(engine::Layer* parent, float a, int style, float b, float c, float d);
void showPopupBox(engine::Layer* parent, int buttonStyle, const engine::Size& size, float delay, int frequency);
void checkNewVersion(engine::Layer* parent, const engine::Size& size, float delay);
void showIconList(engine::Layer* parent, const engine::Vec2& position, int moveStyle, float moveDuration,
                  float delay, float scrollInterval, const engine::Size& iconSize);

}  // namespace promotion
