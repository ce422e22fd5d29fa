#pragma once

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/director/TransitionScene.h"

namespace engine {

class LayerColor;

// Over `duration` t: the outgoing scene fades to the colour over t/2, then the incoming scene
// fades in from it over t/2.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);
    bool init(float duration, Scene* scene, const Color3B& color);

protected:
    void startTransition() override;

private:
    Color3B _color;
    RefPtr<LayerColor> _curtain;
};

}  // namespace engine
