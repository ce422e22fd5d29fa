/*
 * Hides a scene change behind a colour layer that turns opaque and then clear again.
 * startTransition() puts the whole timeline on that layer as one action sequence, whose last step
 * calls finish() to end the hand-over.
 */
#include "engine/director/TransitionFade.h"

#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/LayerColor.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color)
{
    return createWithInit<TransitionFade>(duration, scene, color);
}

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color)
{
    if (!initWithDuration(duration, scene)) {
        return false;
    }
    _color = color;
    _curtain = LayerColor::create(Color4B{color, 0});
    addChild(_curtain, 1);
    return true;
}

void TransitionFade::startTransition()
{
    getInScene()->setVisible(false);
    _curtain->setOpacity(0);
    // A duration of 1 gives 0.5 to cover and 0.5 to uncover; the scenes swap visibility in
    // between, while the curtain is opaque.
    const float half = getDuration() / 2.0f;
    _curtain->runAction(Sequence::create(FadeIn::create(half), CallFunc::create([this] {
                                             // There is no outgoing scene when the transition is
                                             // the first scene shown.
                                             if (getOutScene()) {
                                                 getOutScene()->setVisible(false);
                                             }
                                             getInScene()->setVisible(true);
                                         }),
                                         FadeOut::create(half), CallFunc::create([this] { finish(); }), nullptr));
}

}  // namespace engine
