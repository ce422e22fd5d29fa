/*
 * Draws a rectangle of the node's size in its displayed colour and opacity. The init overloads all
 * end in the one that takes a size; the one with only a colour then sets a flag that makes the
 * layer refit itself when the visible rect changes.
 */
#include "engine/nodes/LayerColor.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

LayerColor* LayerColor::create()
{
    return createWithInit<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color)
{
    return createWithInit<LayerColor>(color);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    return createWithInit<LayerColor>(color, width, height);
}

bool LayerColor::init()
{
    return init(Color4B{0, 0, 0, 0});
}

bool LayerColor::init(const Color4B& color)
{
    if (!init(color, 0.0f, 0.0f)) {
        return false;
    }
    _coversVisibleArea = true;
    coverVisibleArea();
    return true;
}

void LayerColor::coverVisibleArea()
{
    const Director* director = Director::getInstance();
    setPosition(director->getVisibleOrigin());
    setContentSize(director->getVisibleSize());
}

void LayerColor::onVisibleRectChanged()
{
    if (_coversVisibleArea) {
        coverVisibleArea();
    }
}

bool LayerColor::init(const Color4B& color, float width, float height)
{
    if (!Layer::init()) {
        return false;
    }
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    // Replaces the window size that Layer::init has set, so it must come after it.
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform)
{
    if (!renderer) {
        return;
    }
    // Displayed values let a cascading parent fade the fill: alpha 128 under a parent at 128 draws
    // at 64.
    const Color3B& color = getDisplayedColor();
    renderer->drawSolidRect(transform, {Vec2::ZERO, getContentSize()},
                            {color.r, color.g, color.b, getDisplayedOpacity()});
}

}  // namespace engine
