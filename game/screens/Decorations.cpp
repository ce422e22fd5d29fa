#include "screens/Decorations.h"

#include "engine/nodes/Node.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/scene/EffectLayer.h"

namespace decorations {

engine::Node* createAmbientEffect(int effectType)
{
    // The number is cast as it is, with no range check here.
    if (EffectLayer* effect = EffectLayer::create(static_cast<EffectType>(effectType))) {
        return effect;
    }
    return engine::Node::create();
}

engine::Node* createParticles(const std::string& plist)
{
    if (engine::ParticleSystem* particles = engine::ParticleSystem::create(plist)) {
        return particles;
    }
    return engine::Node::create();
}

}  // namespace decorations
