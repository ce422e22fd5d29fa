#pragma once

namespace engine {

// Steps every running action once per frame (step 2 of the frame).
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void update(float dt);
};

}  // namespace engine
