#include "engine/render/SceneDrawer.h"

#include "engine/nodes/Scene.h"

namespace engine {

void SceneDrawer::drawScene(Scene* scene)
{
    _renderer->beginFrame(_clearColor);
    if (scene) {
        scene->visit(_renderer, AffineTransform::IDENTITY);
    }
    _renderer->endFrame();
    ++_framesDrawn;
}

}  // namespace engine
