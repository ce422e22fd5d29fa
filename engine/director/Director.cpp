#include "engine/director/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/SceneRenderer.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

SceneRenderer::~SceneRenderer() = default;

Director* Director::getInstance()
{
    // Never destroyed: objects released during static destruction may still reach it.
    static Director* instance = new Director();
    return instance;
}

Director::Director() : _scheduler(std::make_unique<Scheduler>()), _actionManager(std::make_unique<ActionManager>())
{
}

Director::~Director() = default;

void Director::mainLoop(float dt)
{
    _actionManager->update(dt);
    _scheduler->update(dt);
    _scheduler->runFunctionsFromMainThreadQueue();
    if (_renderer) {
        _renderer->drawScene(nullptr);
    }
    AutoreleasePool::getInstance().drain();
}

}  // namespace engine
