/*
 * Gives the event tests a live scene and helpers that queue input and run the frame that delivers
 * it. SetUp() spends one frame because runWithScene() takes effect only then. TearDown() purges
 * the director and drops the fixture's own reference before it drains the pool.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"

// A running scene on the director; input goes through the dispatcher's queue, one frame each.
class SceneFixture : public testing::Test {
protected:
    void SetUp() override
    {
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        frame();
    }

    void TearDown() override
    {
        director()->purge();
        scene = nullptr;
        engine::AutoreleasePool::getInstance().drain();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }
    static void frame() { director()->mainLoop(1.0f / 60); }
    // To put several events into one frame, call queueTouch() directly and then frame().
    static void touch(engine::EventTouch::EventCode code, const engine::Vec2& at, int id = 1)
    {
        dispatcher()->queueTouch(code, id, at);
        frame();
    }

    engine::RefPtr<engine::Scene> scene;
};
