#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"

namespace engine {

class Node;
class Touch;

// Hands touches and keys to listeners in priority order: fixed priorities below 0 (lowest
// first), then listeners bound to nodes in reverse draw order (the node drawn last first; a
// node's children with z >= 0 come before it), then fixed priorities above 0. Listeners of
// nodes that are not running are skipped. Main thread only.
//
// Listeners added during a dispatch hear from the next event on; removed ones are skipped from
// the moment they are removed. The dispatcher retains its listeners, and the node of the
// listener being called is kept alive for the call.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 is the scene graph's own and is refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node, bool recursive = false);
    void removeAllEventListeners();

    // While disabled nothing is dispatched (scene transitions): touches and the mouse are dropped,
    // keys wait and reach the screen that takes input next, so a key pressed as a screen appears
    // is not lost.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // Input from the host in design units, y up; delivered at the start of the next frame.
    void queueTouch(EventTouch::EventCode code, int touchId, const Vec2& location);
    void queueKey(EventKeyboard::KeyCode keyCode, bool pressed,
                  EventKeyboard::Source source = EventKeyboard::Source::KEYBOARD);
    void queueMouseScroll(float scrollY, const Vec2& location);
    void queueSecondaryClick(const Vec2& location);
    // The pointer moved with no button held.
    void queuePointerMove(const Vec2& location);
    // Step 1 of a frame.
    void dispatchQueuedInput();

    // Immediate dispatch, for one touch per event.
    void dispatchTouchEvent(EventTouch& event);
    void dispatchKeyboardEvent(EventKeyboard& event);
    void dispatchMouseEvent(EventMouse& event);

    // One piece of input from the host, as it waits for the next frame.
    struct QueuedInput {
        enum class Kind { TOUCH, KEY, SCROLL, SECONDARY_CLICK, POINTER_MOVE };
        Kind kind;
        EventTouch::EventCode code;
        int touchId;
        Vec2 location;
        EventKeyboard::KeyCode keyCode;
        bool pressed;
        float scrollY;
        EventKeyboard::Source source;
    };
    // What the next frame will dispatch; an input tape reads or replaces it.
    std::vector<QueuedInput>& queuedInput() { return _queue; }

private:
    void add(EventListener* listener, Node* node, int fixedPriority);
    // The registered listeners of a type, in the order they are to be asked.
    std::vector<RefPtr<EventListener>> listenersInOrder(EventListener::Type type) const;
    void deliverTouch(EventTouch::EventCode code, int touchId, const Vec2& location);
    static bool hears(const EventListener& listener);
    void forgetTouch(Touch* touch);

    static constexpr std::size_t kMaxHeldKeys = 32;

    std::vector<RefPtr<EventListener>> _listeners;
    unsigned long _nextOrder = 1;
    bool _enabled = true;
    std::vector<QueuedInput> _queue;
    std::map<int, RefPtr<Touch>> _touches;  // live touches by id
};

}  // namespace engine
