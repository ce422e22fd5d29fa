#pragma once

#include <string>

namespace engine {
class Node;
}

// The moving decorations of the menu screens: the ambient effect layer and particle emitters.
namespace decorations {

// The ambient effect of the given type (0 fog), as the game scene uses it.
engine::Node* createAmbientEffect(int effectType);
// A running emitter from a particle description.
engine::Node* createParticles(const std::string& plist);

}  // namespace decorations
