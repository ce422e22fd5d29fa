#pragma once

#include "engine/base/Color.h"
#include "engine/nodes/Layer.h"

namespace engine {

// A layer filled with one colour: the colour is the node colour, alpha its opacity.
class LayerColor : public Layer {
public:
    // Transparent black over the whole visible area.
    static LayerColor* create();
    // Covers the visible area of the frame (in the space of a parent at the world origin, as
    // screens are) and keeps covering it when the frame changes size.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);

    void changeWidth(float width) { setContentSize({width, getContentSize().height}); }
    void changeHeight(float height) { setContentSize({getContentSize().width, height}); }
    void changeWidthAndHeight(float width, float height) { setContentSize({width, height}); }

    void draw(Renderer* renderer, const AffineTransform& transform) override;
    void onVisibleRectChanged() override;

private:
    void coverVisibleArea();

    bool _coversVisibleArea = false;
};

}  // namespace engine
