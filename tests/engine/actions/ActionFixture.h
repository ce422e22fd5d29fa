/*
 * Gives an action test a pair of nodes entered by hand, without a scene, steps them through the
 * shared director, and takes the pair down again afterwards.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/nodes/Node.h"

// A running root with one running child to act on; frames step the director.
class ActionFixture : public testing::Test {
protected:
    void SetUp() override
    {
        root = engine::Node::create();
        root->onEnter();
        node = engine::Node::create();
        root->addChild(node);
    }

    void TearDown() override
    {
        // Exit and clean-up run while the references are still held. The pool is drained last, to
        // let go of objects still waiting in it.
        root->onExit();
        root->cleanup();
        node = nullptr;
        root = nullptr;
        engine::AutoreleasePool::getInstance().drain();
    }

    void frame(float dt) { engine::Director::getInstance()->mainLoop(dt); }
    bool running(engine::Node* target) const
    {
        return engine::Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(target) > 0;
    }

    engine::RefPtr<engine::Node> root;
    engine::RefPtr<engine::Node> node;
};
