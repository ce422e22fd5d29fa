/*
 * Builds the three kinds of listener through createWithInit, leaving their handlers empty for the
 * caller to set.
 */
#include "engine/events/EventListener.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    return createWithInit<EventListenerTouchOneByOne>();
}

EventListenerKeyboard* EventListenerKeyboard::create()
{
    return createWithInit<EventListenerKeyboard>();
}

EventListenerMouse* EventListenerMouse::create()
{
    return createWithInit<EventListenerMouse>();
}

}  // namespace engine
