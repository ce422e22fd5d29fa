#include <string>

#include "SceneFixture.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Layer.h"

namespace {

using namespace engine;
using Key = EventKeyboard::KeyCode;

struct KeyLayer : Layer {
    std::string* log = nullptr;
    void onKeyPressed(Key key, Event*) override
    {
        *log += getName() + "+" + std::to_string(static_cast<int>(key)) + " ";
    }
    void onKeyReleased(Key key, Event*) override
    {
        *log += getName() + "-" + std::to_string(static_cast<int>(key)) + " ";
    }
};

class KeyboardDispatch : public SceneFixture {
protected:
    KeyLayer* layer(const std::string& name, int z)
    {
        KeyLayer* l = createWithInit<KeyLayer>();
        l->log = &log;
        l->setName(name);
        scene->addChild(l, z);
        l->setKeypadEnabled(true);
        return l;
    }

    std::string log;
};

TEST_F(KeyboardDispatch, EveryKeypadLayerHearsTopFirstWithTheKeyNumbers)
{
    layer("low", 0);
    layer("high", 1);
    dispatcher()->queueKey(Key::KEY_BACK, true);
    dispatcher()->queueKey(Key::KEY_BACK, false);
    dispatcher()->queueKey(Key::KEY_MENU, false);
    frame();
    // The numbers are 6 for KEY_BACK and 18 for KEY_MENU. One event reaches both layers before the
    // next starts, and a release is delivered even without a press before it.
    EXPECT_EQ(log, "high+6 low+6 high-6 low-6 high-18 low-18 ");
}

TEST_F(KeyboardDispatch, StoppingPropagationHidesTheKeyFromTheRest)
{
    layer("low", 0);
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [&](Key, Event* event) {
        log += "stopper ";
        event->stopPropagation();
    };
    // At z 5 this node is above the layer at 0, so its listener runs first and the stopped event
    // does not get to the layer.
    Node* top = Node::create();
    scene->addChild(top, 5);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, top);
    dispatcher()->queueKey(Key::KEY_BACK, false);
    frame();
    EXPECT_EQ(log, "stopper ");
}

TEST_F(KeyboardDispatch, KeypadSwitchOffStopsTheHandlers)
{
    KeyLayer* only = layer("only", 0);
    only->setKeypadEnabled(false);
    dispatcher()->queueKey(Key::KEY_BACK, false);
    frame();
    EXPECT_EQ(log, "");
}

// While dispatch is off (a scene change), keys wait for the screen that takes input next, in
// order; touches are dropped, since where they fell belongs to the screen that went.
TEST_F(KeyboardDispatch, KeysWaitWhileDispatchIsOffAndArriveInOrderAfter)
{
    layer("screen", 0);
    bool touched = false;
    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](Touch*, Event*) { return touched = true; };
    dispatcher()->addEventListenerWithFixedPriority(touches, 1);

    dispatcher()->setEnabled(false);
    dispatcher()->queueKey(Key::KEY_ENTER, true);
    dispatcher()->queueTouch(EventTouch::EventCode::BEGAN, 1, {10, 10});
    frame();
    dispatcher()->queueKey(Key::KEY_ENTER, false);
    frame();
    EXPECT_EQ(log, "");
    dispatcher()->setEnabled(true);
    frame();
    EXPECT_EQ(log, "screen+101 screen-101 ");
    EXPECT_FALSE(touched);
    frame();
    EXPECT_EQ(log, "screen+101 screen-101 ") << "delivered once";
}

}  // namespace
