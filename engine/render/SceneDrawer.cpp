#include "engine/render/SceneDrawer.h"

#include <algorithm>

#include "engine/director/View.h"
#include "engine/nodes/Scene.h"

namespace engine {

void SceneDrawer::drawScene(Scene* scene)
{
    _renderer->beginFrame(_clearColor);
    const bool clipped = _clip.size.width > 0.0f && _clip.size.height > 0.0f;
    if (clipped) {
        _renderer->pushClip(_clip);
    }
    if (scene) {
        scene->visit(_renderer, AffineTransform::IDENTITY);
    }
    if (clipped) {
        _renderer->popClip();
    }
    if (_renderer->endFrame()) {
        ++_framesSent;
    }
    ++_framesDrawn;
}

void SceneDrawer::fitToView(const View& view)
{
    const Size& frame = view.getFrameSize();
    _renderer->setViewTransform(Renderer::makeViewTransform(frame, view.getDesignResolutionSize(), view.getScale()));
    // The bars of a show-all letterbox stay clear; a no-border frame is filled and cut.
    const Rect viewport = view.getVisibleFrameRect();
    // Cuts the viewport to the frame: x from -50 to 850 in an 800 wide frame becomes left 0, width
    // 800.
    const float left = std::max(0.0f, viewport.getMinX());
    const float top = std::max(0.0f, viewport.getMinY());
    _clip = {left, top, std::min(frame.width, viewport.getMaxX()) - left,
             std::min(frame.height, viewport.getMaxY()) - top};
}

}  // namespace engine
