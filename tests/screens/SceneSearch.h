#pragma once

#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

// Looking things up on the running stage, for tests that drive the real screens.
namespace scenesearch {

inline engine::Scene* runningScene()
{
    return engine::Director::getInstance()->getRunningScene();
}

// Whether a fade or another hand-over is under way.
inline bool inTransition()
{
    return dynamic_cast<engine::TransitionScene*>(runningScene()) != nullptr;
}

// The first node of type T under `from` (the running scene when null), depth first.
template <typename T>
T* find(engine::Node* from = nullptr)
{
    engine::Node* root = from ? from : static_cast<engine::Node*>(runningScene());
    if (!root) {
        return nullptr;
    }
    if (auto* match = dynamic_cast<T*>(root)) {
        return match;
    }
    for (const auto& child : root->getChildren()) {
        if (T* found = find<T>(child.get())) {
            return found;
        }
    }
    return nullptr;
}

// The centre of a node's content, in design units.
inline engine::Vec2 centreOf(const engine::Node* node)
{
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

}  // namespace scenesearch
