#pragma once

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/Event.h"

namespace engine {

class Node;
class Touch;

// A set of handlers registered with the event dispatcher. A listener bound to a node (scene-
// graph priority) only hears while that node runs; one with a fixed priority always hears.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, MOUSE };

    Type getType() const { return _type; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // The node whose place in the draw order sets the priority; null for fixed priority.
    Node* getSceneGraphNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }
    bool isRegistered() const { return _registered; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;

    Type _type;
    bool _enabled = true;
    bool _registered = false;
    Node* _node = nullptr;  // not owned; the node removes its listeners when it dies
    int _fixedPriority = 0;
    unsigned long _order = 0;  // registration order, for ties
};

// One touch at a time: a listener claims a touch by returning true from onTouchBegan and then
// hears its moves and its end or cancel. With swallowing on, a claimed touch is hidden from
// the listeners after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    friend class EventDispatcher;

    bool _swallowTouches = false;
    std::vector<Touch*> _claimedTouches;  // not owned; the dispatcher holds live touches
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;
};

class EventListenerMouse : public EventListener {
public:
    static EventListenerMouse* create();
    bool init() { return true; }
    EventListenerMouse() : EventListener(Type::MOUSE) {}

    std::function<void(EventMouse*)> onMouseScroll;
    std::function<void(EventMouse*)> onMouseDown;  // the secondary button
    std::function<void(EventMouse*)> onMouseMove;  // no button held
};

}  // namespace engine
