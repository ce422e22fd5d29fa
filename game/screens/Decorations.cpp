#include "screens/Decorations.h"

#include "engine/nodes/Node.h"
#include "engine/render/ParticleSystem.h"

namespace decorations {

// The effect layer is not part of the game yet: an empty node keeps the screens' layout.
engine::Node* createAmbientEffect(int)
{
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
