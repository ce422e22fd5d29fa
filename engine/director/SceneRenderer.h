#pragma once

namespace engine {

class Scene;

// Draws the running scene in step 5 of a frame; the drawing module provides one, tests may
// record calls, and without one nothing is drawn.
struct SceneRenderer {
    virtual ~SceneRenderer();
    virtual void drawScene(Scene* scene) = 0;
};

}  // namespace engine
