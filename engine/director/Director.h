#pragma once

#include <memory>

#include "engine/base/Size.h"

namespace engine {

class ActionManager;
class Scene;
class Scheduler;
struct SceneRenderer;

// The process-wide frame driver: owns the scheduler and the action manager and runs one
// frame per mainLoop() call. Main thread only.
class Director {
public:
    static Director* getInstance();

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }

    // Not owned; null draws nothing.
    void setRenderer(SceneRenderer* renderer) { _renderer = renderer; }
    SceneRenderer* getRenderer() const { return _renderer; }

    // The design area in design units.
    const Size& getWinSize() const { return _winSize; }
    void setWinSize(const Size& size) { _winSize = size; }

    // One frame: (1) queued input, (2) actions, (3) updates by priority then timers,
    // (4) the main-thread queue, (5) drawing, (6) the autorelease pool.
    void mainLoop(float dt);

private:
    Director();
    ~Director();

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    SceneRenderer* _renderer = nullptr;
    Size _winSize;
};

}  // namespace engine
