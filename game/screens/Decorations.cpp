#include "screens/Decorations.h"

#include "engine/nodes/Node.h"

// Until the effect layer and particle systems are part of the game these are empty nodes, so
// the screens keep their layout and draw nothing in those places.
namespace decorations {

engine::Node* createAmbientEffect(int)
{
    return engine::Node::create();
}

engine::Node* createParticles(const std::string&)
{
    return engine::Node::create();
}

}  // namespace decorations
