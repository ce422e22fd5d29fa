#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// The root of what the director shows; as large as the design area, placed by its corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
