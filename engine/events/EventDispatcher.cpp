#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Node.h"

namespace engine {
namespace {

// Numbers the nodes of a tree in draw order: children with z < 0, the node, the others.
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, long>& numbers, long& next)
{
    const auto& children = node->getChildren();
    std::size_t i = 0;
    // Relies on the children standing in ascending z, since the loop stops at the first one that
    // is not negative. For a root with childless children at z -1, 0 and 2, the children get 0, 2
    // and 3 and the root itself 1.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawOrder(children[i], numbers, next);
    }
    numbers[node] = next++;
    for (; i < children.size(); ++i) {
        numberInDrawOrder(children[i], numbers, next);
    }
}

// Climbs to the node without a parent; the argument must not be null.
const Node* rootOf(const Node* node)
{
    while (node->getParent()) {
        node = node->getParent();
    }
    return node;
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher()
{
    // Uses the normal removal, so listeners still held elsewhere are marked unregistered and can
    // be added again.
    removeAllEventListeners();
}

void EventDispatcher::add(EventListener* listener, Node* node, int fixedPriority)
{
    assert(listener && "null listener");
    assert(!listener->_registered && "the listener is already registered");
    // Where asserts are compiled out, a null listener or a second registration is ignored.
    if (!listener || listener->_registered) {
        return;
    }
    listener->_registered = true;
    listener->_node = node;
    listener->_fixedPriority = fixedPriority;
    // A running number that breaks ties between equal priorities and between listeners on the same
    // node.
    listener->_order = _nextOrder++;
    _listeners.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    assert(node && "a scene-graph listener needs a node");
    if (node) {
        add(listener, node, 0);
    }
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority)
{
    // Fixed listeners go before or after the scene graph by the sign of their priority, and 0 has
    // none.
    if (fixedPriority == 0) {
        logWarning("EventDispatcher: fixed priority 0 is reserved for the scene graph; listener not added");
        return;
    }
    add(listener, nullptr, fixedPriority);
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    const auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (!listener || it == _listeners.end()) {
        return;
    }
    // The list may hold the last reference; this one puts off the listener's destruction until the
    // erase is complete.
    const RefPtr<EventListener> hold(listener);
    // A dispatch in progress may still have this listener in its snapshot; the cleared flag makes
    // hears() skip it.
    listener->_registered = false;
    listener->_node = nullptr;
    if (listener->_type == EventListener::Type::TOUCH_ONE_BY_ONE) {
        static_cast<EventListenerTouchOneByOne*>(listener)->_claimedTouches.clear();
    }
    _listeners.erase(it);
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive)
{
    // Gathered first, because removeEventListener() erases from the very list this loop walks.
    std::vector<EventListener*> bound;
    for (const auto& listener : _listeners) {
        if (listener->_node == node) {
            bound.push_back(listener);
        }
    }
    for (EventListener* listener : bound) {
        removeEventListener(listener);
    }
    if (recursive && node) {
        for (const auto& child : node->getChildren()) {
            removeEventListenersForTarget(child, true);
        }
    }
}

void EventDispatcher::removeAllEventListeners()
{
    // One removal per pass, so each listener has its flag and claims reset; erasing at the end
    // moves no other entry.
    while (!_listeners.empty()) {
        removeEventListener(_listeners.back());
    }
}

// A listener bound to a node is silent while that node is not running; a fixed-priority one has no
// node and skips that test.
bool EventDispatcher::hears(const EventListener& listener)
{
    return listener._registered && listener._enabled && (!listener._node || listener._node->isRunning());
}

// Returns negative fixed priorities in ascending order, then node listeners from the topmost down,
// then positive priorities ascending, for example -2, -1, the graph, 1, 5. The result holds
// references, so a listener removed by a handler stays alive until the walk ends.
std::vector<RefPtr<EventListener>> EventDispatcher::listenersInOrder(EventListener::Type type) const
{
    std::vector<RefPtr<EventListener>> before, graph, after;
    std::vector<const Node*> roots;
    for (const auto& listener : _listeners) {
        if (listener->_type != type) {
            continue;
        }
        if (listener->_node) {
            graph.push_back(listener);
            const Node* root = rootOf(listener->_node);
            // Each tree is noted once, however many listeners it holds, and trees without a
            // listener of this type are not numbered at all.
            if (std::find(roots.begin(), roots.end(), root) == roots.end()) {
                roots.push_back(root);
            }
        } else {
            (listener->_fixedPriority < 0 ? before : after).push_back(listener);
        }
    }
    const auto byPriority = [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        return a->_fixedPriority != b->_fixedPriority ? a->_fixedPriority < b->_fixedPriority : a->_order < b->_order;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);

    std::unordered_map<const Node*, long> drawIndex;
    long next = 0;
    // The counter runs on from tree to tree, so no two nodes share an index.
    for (const Node* root : roots) {
        numberInDrawOrder(root, drawIndex, next);
    }
    std::sort(graph.begin(), graph.end(), [&](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        const long ia = drawIndex[a->_node];
        const long ib = drawIndex[b->_node];
        // A higher index is drawn later and lies on top, so a node numbered 5 is asked before one
        // numbered 2. Listeners on one node are asked in the order they were added.
        return ia != ib ? ia > ib : a->_order < b->_order;
    });

    before.insert(before.end(), graph.begin(), graph.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

void EventDispatcher::queueTouch(EventTouch::EventCode code, int touchId, const Vec2& location)
{
    _queue.push_back({QueuedInput::Kind::TOUCH, code, touchId, location, EventKeyboard::KeyCode::KEY_NONE, false, 0.0f,
                      EventKeyboard::Source::KEYBOARD});
}

void EventDispatcher::queueKey(EventKeyboard::KeyCode keyCode, bool pressed, EventKeyboard::Source source)
{
    _queue.push_back(
        {QueuedInput::Kind::KEY, EventTouch::EventCode::BEGAN, 0, Vec2::ZERO, keyCode, pressed, 0.0f, source});
}

void EventDispatcher::queueMouseScroll(float scrollY, const Vec2& location)
{
    _queue.push_back({QueuedInput::Kind::SCROLL, EventTouch::EventCode::BEGAN, 0, location,
                      EventKeyboard::KeyCode::KEY_NONE, false, scrollY, EventKeyboard::Source::KEYBOARD});
}

void EventDispatcher::queueSecondaryClick(const Vec2& location)
{
    _queue.push_back({QueuedInput::Kind::SECONDARY_CLICK, EventTouch::EventCode::BEGAN, 0, location,
                      EventKeyboard::KeyCode::KEY_NONE, false, 0.0f, EventKeyboard::Source::KEYBOARD});
}

void EventDispatcher::queuePointerMove(const Vec2& location)
{
    _queue.push_back({QueuedInput::Kind::POINTER_MOVE, EventTouch::EventCode::BEGAN, 0, location,
                      EventKeyboard::KeyCode::KEY_NONE, false, 0.0f, EventKeyboard::Source::KEYBOARD});
}

void EventDispatcher::dispatchQueuedInput()
{
    std::vector<QueuedInput> pending;
    pending.swap(_queue);
    std::vector<QueuedInput> held;
    for (const QueuedInput& input : pending) {
        switch (input.kind) {
            case QueuedInput::Kind::TOUCH:
                deliverTouch(input.code, input.touchId, input.location);
                break;
            case QueuedInput::Kind::KEY:
                if (_enabled) {
                    EventKeyboard event(input.keyCode, input.pressed, input.source);
                    dispatchKeyboardEvent(event);
                } else {
                    held.push_back(input);
                }
                break;
            case QueuedInput::Kind::SCROLL:
            case QueuedInput::Kind::SECONDARY_CLICK:
            case QueuedInput::Kind::POINTER_MOVE:
                if (_enabled) {
                    const EventMouse::MouseEventType type =
                        input.kind == QueuedInput::Kind::SCROLL            ? EventMouse::MouseEventType::SCROLL
                        : input.kind == QueuedInput::Kind::SECONDARY_CLICK ? EventMouse::MouseEventType::SECONDARY_DOWN
                                                                           : EventMouse::MouseEventType::MOVE;
                    EventMouse event(type, input.scrollY, input.location);
                    dispatchMouseEvent(event);
                }
                break;
        }
    }
    // Keys wait for the screen that comes; the newest are kept should a wait be long.
    if (held.size() > kMaxHeldKeys) {
        held.erase(held.begin(), held.end() - static_cast<long>(kMaxHeldKeys));
    }
    _queue.insert(_queue.begin(), held.begin(), held.end());
}

// Takes the touch out of every listener's claims, so that no claim outlives the touch it stands
// for.
void EventDispatcher::forgetTouch(Touch* touch)
{
    for (const auto& listener : _listeners) {
        if (listener->_type == EventListener::Type::TOUCH_ONE_BY_ONE) {
            auto& claimed = static_cast<EventListenerTouchOneByOne*>(listener.get())->_claimedTouches;
            claimed.erase(std::remove(claimed.begin(), claimed.end(), touch), claimed.end());
        }
    }
}

void EventDispatcher::deliverTouch(EventTouch::EventCode code, int touchId, const Vec2& location)
{
    RefPtr<Touch> touch;
    const auto known = _touches.find(touchId);
    if (code == EventTouch::EventCode::BEGAN) {
        if (known != _touches.end()) {
            forgetTouch(known->second);  // a begin without an end: the old touch is gone
        }
        touch = new Touch(touchId, location);
        // The new object starts with a reference of its own; giving it up leaves the RefPtr
        // holders as the owners.
        touch->release();
        _touches[touchId] = touch;
    } else {
        // A move or an end for an id that has no begun touch, such as a second end, is ignored.
        if (known == _touches.end()) {
            return;
        }
        touch = known->second;
        touch->moveTo(location);
    }
    const bool ends = code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;
    if (_enabled) {
        EventTouch event(code, {touch.get()});
        dispatchTouchEvent(event);
    }
    // Runs after the dispatch, so handlers still find the touch, and also while disabled, so a
    // touch that ends then leaves no table entry or claim behind.
    if (ends) {
        forgetTouch(touch);
        _touches.erase(touchId);
    }
}

void EventDispatcher::dispatchTouchEvent(EventTouch& event)
{
    if (!_enabled || event.getTouches().empty()) {
        return;
    }
    // Only the first touch is delivered; deliverTouch() puts exactly one in each event.
    Touch* touch = event.getTouches().front();
    const EventTouch::EventCode code = event.getEventCode();
    for (const auto& entry : listenersInOrder(EventListener::Type::TOUCH_ONE_BY_ONE)) {
        auto& listener = static_cast<EventListenerTouchOneByOne&>(*entry);
        if (!hears(listener)) {
            continue;
        }
        // Keeps the node alive through the handler, which may remove it from the scene.
        const RefPtr<Node> node(listener._node);
        event.setCurrentTarget(node.get());
        bool claimed = false;
        if (code == EventTouch::EventCode::BEGAN) {
            claimed = listener.onTouchBegan && listener.onTouchBegan(touch, &event);
            // The handler may have removed its own listener, which clears the claims; adding one
            // now would leave a claim on an unregistered listener.
            if (claimed && listener._registered) {
                listener._claimedTouches.push_back(touch);
            }
        } else {
            auto& touches = listener._claimedTouches;
            const auto it = std::find(touches.begin(), touches.end(), touch);
            if (it == touches.end()) {
                continue;
            }
            // Counts as claimed even without a callback for this phase, so a swallowing listener
            // still keeps the touch from those behind it.
            claimed = true;
            if (code == EventTouch::EventCode::MOVED) {
                if (listener.onTouchMoved) {
                    listener.onTouchMoved(touch, &event);
                }
            } else {
                // The claim goes before the handler runs, because a handler that removes the
                // listener clears this vector and would leave the iterator invalid.
                touches.erase(it);
                const auto& handler =
                    code == EventTouch::EventCode::ENDED ? listener.onTouchEnded : listener.onTouchCancelled;
                if (handler) {
                    handler(touch, &event);
                }
            }
        }
        // A claim alone does not end the walk. If A claims without swallowing and B behind it
        // claims and swallows, both follow the touch and the listeners behind B are not asked.
        if ((claimed && listener._swallowTouches) || event.isStopped()) {
            break;
        }
    }
    event.setCurrentTarget(nullptr);
}

void EventDispatcher::dispatchKeyboardEvent(EventKeyboard& event)
{
    if (!_enabled) {
        return;
    }
    for (const auto& entry : listenersInOrder(EventListener::Type::KEYBOARD)) {
        auto& listener = static_cast<EventListenerKeyboard&>(*entry);
        if (!hears(listener)) {
            continue;
        }
        const RefPtr<Node> node(listener._node);
        event.setCurrentTarget(node.get());
        const auto& handler = event.isPressed() ? listener.onKeyPressed : listener.onKeyReleased;
        if (handler) {
            handler(event.getKeyCode(), &event);
        }
        // Keys know no claims: listeners are asked in turn until one stops the event. A release
        // walks the list afresh, so it can reach a listener that did not get the press.
        if (event.isStopped()) {
            break;
        }
    }
    event.setCurrentTarget(nullptr);
}

void EventDispatcher::dispatchMouseEvent(EventMouse& event)
{
    if (!_enabled) {
        return;
    }
    for (const auto& entry : listenersInOrder(EventListener::Type::MOUSE)) {
        auto& listener = static_cast<EventListenerMouse&>(*entry);
        if (!hears(listener)) {
            continue;
        }
        const RefPtr<Node> node(listener._node);
        event.setCurrentTarget(node.get());
        const EventMouse::MouseEventType type = event.getMouseEventType();
        const auto& handler = type == EventMouse::MouseEventType::SCROLL ? listener.onMouseScroll
                              : type == EventMouse::MouseEventType::MOVE ? listener.onMouseMove
                                                                         : listener.onMouseDown;
        if (handler) {
            handler(&event);
        }
        if (event.isStopped()) {
            break;
        }
    }
    event.setCurrentTarget(nullptr);
}

}  // namespace engine
