#pragma once

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/render/RenderTestSupport.h"

namespace enginetest {

// A running scene on the director, stepped at 60 frames per second, with touches in design units.
class UiStage {
public:
    explicit UiStage(engine::Size size = {400, 300})
    {
        engine::Director::getInstance()->setWinSize(size);
        _scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(_scene);
        step();
    }
    ~UiStage()
    {
        // The director lets go first, then the stage's own reference; draining the pool last keeps
        // pending releases from reaching the next test.
        engine::Director::getInstance()->purge();
        _scene.reset();
        engine::AutoreleasePool::getInstance().drain();
    }

    engine::Scene* scene() const { return _scene.get(); }
    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
        }
    }
    void touch(engine::EventTouch::EventCode code, engine::Vec2 at, int id = 1)
    {
        engine::Director::getInstance()->getEventDispatcher()->queueTouch(code, id, at);
        step();
    }
    void down(engine::Vec2 at) { touch(engine::EventTouch::EventCode::BEGAN, at); }
    void move(engine::Vec2 at) { touch(engine::EventTouch::EventCode::MOVED, at); }
    void up(engine::Vec2 at) { touch(engine::EventTouch::EventCode::ENDED, at); }
    void cancel(engine::Vec2 at) { touch(engine::EventTouch::EventCode::CANCELLED, at); }
    void tap(engine::Vec2 at)
    {
        down(at);
        up(at);
    }
    // The mouse moving with no button held.
    void hover(engine::Vec2 at)
    {
        engine::Director::getInstance()->getEventDispatcher()->queuePointerMove(at);
        step();
    }
    // A straight drag in `moves` frames, lifted at the end.
    void drag(engine::Vec2 from, engine::Vec2 to, int moves)
    {
        down(from);
        for (int i = 1; i <= moves; ++i) {
            move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
        }
        up(to);
    }

private:
    engine::RefPtr<engine::Scene> _scene;
};

}  // namespace enginetest
