#pragma once

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/director/SceneRenderer.h"
#include "engine/render/Renderer.h"

namespace engine {

class View;

// Draws the director's scene through a Renderer: clears, walks the tree in draw order, sends the
// batches. The renderer is not owned and must outlive this drawer.
class SceneDrawer : public SceneRenderer {
public:
    explicit SceneDrawer(Renderer& renderer) : _renderer(&renderer) {}

    void drawScene(Scene* scene) override;

    // Places the design area as the view says (scale, letterbox) and keeps drawing inside it.
    void fitToView(const View& view);

    void setClearColor(const Color4B& color) { _clearColor = color; }
    Renderer& getRenderer() const { return *_renderer; }
    unsigned getFramesDrawn() const { return _framesDrawn; }
    // Frames the renderer sent rather than left out as repeats (Renderer::setSkippingUnchangedFrames):
    // a host presents only after a frame that counts here.
    unsigned getFramesSent() const { return _framesSent; }

private:
    Renderer* _renderer;
    Color4B _clearColor{0, 0, 0, 255};
    Rect _clip;  // in target pixels; empty: none
    unsigned _framesDrawn = 0;
    unsigned _framesSent = 0;
};

}  // namespace engine
