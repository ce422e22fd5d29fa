#include "engine/nodes/Layer.h"

#include "engine/director/Director.h"

namespace engine {

Layer* Layer::create()
{
    return createWithInit<Layer>();
}

bool Layer::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return Node::init();
}

Layer::~Layer() = default;

void Layer::setTouchEnabled(bool enabled)
{
    _touchEnabled = enabled;
}

void Layer::setSwallowsTouches(bool swallows)
{
    _swallowsTouches = swallows;
}

void Layer::setKeypadEnabled(bool enabled)
{
    _keypadEnabled = enabled;
}

bool Layer::onTouchBegan(Touch*, Event*)
{
    return false;
}

void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onKeyPressed(EventKeyboard::KeyCode, Event*) {}
void Layer::onKeyReleased(EventKeyboard::KeyCode, Event*) {}

}  // namespace engine
