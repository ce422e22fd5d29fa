#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Scene.h"

namespace engine {

// A scene that stands in for the running scene while it hands over to the next one. When the
// director shows it, the incoming scene enters at once and input stops; when it finishes, the
// outgoing scene exits and is cleaned up, the incoming one becomes the running scene and hears
// onEnterTransitionDidFinish, and input resumes.
class TransitionScene : public Scene {
public:
    Scene* getInScene() const { return _inScene.get(); }
    Scene* getOutScene() const { return _outScene.get(); }
    float getDuration() const { return _duration; }
    bool isFinished() const { return _finished; }

    // Ends the hand-over now; called by the transition's own timeline, or by the director
    // when another scene replaces an unfinished transition.
    void finish();

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    // Both scenes of the hand-over lay themselves out again.
    void onVisibleRectChanged() override;
    // Draws the outgoing and incoming scenes (those visible), then its own children on top.
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

protected:
    bool initWithDuration(float duration, Scene* inScene);
    // Starts the timeline; it must call finish() at its end.
    virtual void startTransition() = 0;

private:
    friend class Director;
    void setOutScene(Scene* scene) { _outScene = scene; }

    RefPtr<Scene> _inScene;
    RefPtr<Scene> _outScene;
    float _duration = 0.0f;
    bool _finished = false;
};

}  // namespace engine
