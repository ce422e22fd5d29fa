#include "engine/nodes/Layer.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"

namespace engine {

Layer* Layer::create()
{
    return createWithInit<Layer>();
}

bool Layer::init()
{
    // With the anchor ignored the position names the lower left corner, while scale and rotation
    // still work about the middle.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return Node::init();
}

Layer::~Layer() = default;

void Layer::setTouchEnabled(bool enabled)
{
    // Without this check a second enable would replace the pointer while the first listener stayed
    // registered, out of reach of a later disable.
    if (enabled == _touchEnabled) {
        return;
    }
    _touchEnabled = enabled;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        // Must come before the pointer is cleared, as the pointer is what names the listener to
        // remove.
        dispatcher->removeEventListener(_touchListener);
        _touchListener = nullptr;
        return;
    }
    _touchListener = EventListenerTouchOneByOne::create();
    // The setting may have been changed while no listener existed, so it is carried over from the
    // field.
    _touchListener->setSwallowTouches(_swallowsTouches);
    _touchListener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    _touchListener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    _touchListener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    _touchListener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void Layer::setSwallowsTouches(bool swallows)
{
    _swallowsTouches = swallows;
    if (_touchListener) {
        _touchListener->setSwallowTouches(swallows);
    }
}

void Layer::setKeypadEnabled(bool enabled)
{
    if (enabled == _keypadEnabled) {
        return;
    }
    _keypadEnabled = enabled;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        dispatcher->removeEventListener(_keyboardListener);
        _keyboardListener = nullptr;
        return;
    }
    _keyboardListener = EventListenerKeyboard::create();
    _keyboardListener->onKeyPressed = [this](EventKeyboard::KeyCode key, Event* event) { onKeyPressed(key, event); };
    _keyboardListener->onKeyReleased = [this](EventKeyboard::KeyCode key, Event* event) { onKeyReleased(key, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(_keyboardListener, this);
}

void Layer::setMouseEnabled(bool enabled)
{
    if (enabled == _mouseEnabled) {
        return;
    }
    _mouseEnabled = enabled;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        dispatcher->removeEventListener(_mouseListener);
        _mouseListener = nullptr;
        return;
    }
    _mouseListener = EventListenerMouse::create();
    _mouseListener->onMouseScroll = [this](EventMouse* event) { onMouseScroll(event); };
    _mouseListener->onMouseDown = [this](EventMouse* event) { onMouseDown(event); };
    _mouseListener->onMouseMove = [this](EventMouse* event) {
        onMouseMove(event);
        if (_coversPointer) {
            event->takePointer();
        }
    };
    dispatcher->addEventListenerWithSceneGraphPriority(_mouseListener, this);
}

void Layer::setCoversPointer(bool covers)
{
    _coversPointer = covers;
    if (covers) {
        setMouseEnabled(true);
    }
}

// Refusing by default keeps a touch-enabled layer from swallowing touches that it has no handler
// for.
bool Layer::onTouchBegan(Touch*, Event*)
{
    return false;
}

void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onKeyPressed(EventKeyboard::KeyCode, Event*) {}
void Layer::onKeyReleased(EventKeyboard::KeyCode, Event*) {}
void Layer::onMouseScroll(EventMouse*) {}
void Layer::onMouseDown(EventMouse*) {}
void Layer::onMouseMove(EventMouse*) {}

}  // namespace engine
