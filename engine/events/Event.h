#pragma once

#include <vector>

#include "engine/base/Vec2.h"

namespace engine {

class Node;
class Touch;

// Handed to listeners during one dispatch; lives on the dispatcher's stack.
class Event {
public:
    virtual ~Event() = default;

    enum class Type { TOUCH, KEYBOARD, MOUSE, CUSTOM };

    Type getType() const { return _type; }
    // Listeners after the current one are not asked.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    // The node of the listener being asked, if it has one.
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* target) { _currentTarget = target; }

protected:
    explicit Event(Type type) : _type(type) {}

private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode code, std::vector<Touch*> touches)
        : Event(Type::TOUCH), _code(code), _touches(std::move(touches))
    {}
    EventCode getEventCode() const { return _code; }
    // Not owned: valid during the dispatch.
    const std::vector<Touch*>& getTouches() const { return _touches; }

private:
    EventCode _code;
    std::vector<Touch*> _touches;
};

class EventKeyboard : public Event {
public:
    // The numbers are what the platform side and the game compare against.
    enum class KeyCode : int {
        KEY_NONE = 0,
        KEY_BACK = 6,
        KEY_MENU = 18,
        KEY_SPACE = 100,
        KEY_ENTER,
        KEY_LEFT_ARROW,
        KEY_RIGHT_ARROW,
        KEY_UP_ARROW,
        KEY_DOWN_ARROW,
        KEY_P,
        KEY_TAB,
        KEY_BACK_TAB,  // Shift+Tab
        KEY_A,
        KEY_D,
        KEY_S,
        KEY_W,
        KEY_X,
        KEY_1,  // KEY_1 ... KEY_8 follow one another
        KEY_2,
        KEY_3,
        KEY_4,
        KEY_5,
        KEY_6,
        KEY_7,
        KEY_8,
    };

    // A game controller sends keys too, so that every screen's menus take it; the board, which the
    // controller plays by itself, tells them apart.
    enum class Source { KEYBOARD, CONTROLLER };

    EventKeyboard(KeyCode keyCode, bool pressed, Source source = Source::KEYBOARD)
        : Event(Type::KEYBOARD), _keyCode(keyCode), _pressed(pressed), _source(source)
    {}
    KeyCode getKeyCode() const { return _keyCode; }
    bool isPressed() const { return _pressed; }
    Source getSource() const { return _source; }

private:
    KeyCode _keyCode;
    bool _pressed;
    Source _source;
};

// What a desktop mouse adds to touches: the wheel, the secondary (right) button and the pointer
// moving with no button held. The primary button is a touch.
class EventMouse : public Event {
public:
    enum class MouseEventType { SCROLL, SECONDARY_DOWN, MOVE };

    EventMouse(MouseEventType mouseType, float scrollY, const Vec2& location)
        : Event(Type::MOUSE), _mouseType(mouseType), _scrollY(scrollY), _location(location)
    {}
    MouseEventType getMouseEventType() const { return _mouseType; }
    // Wheel steps, positive away from the user (scroll up); 0 for a button.
    float getScrollY() const { return _scrollY; }
    // Design units, y up; for a scroll, where the pointer is.
    const Vec2& getLocation() const { return _location; }

    // A move is heard by every listener; the first that shows something under the pointer (a
    // hovered button, a panel that covers what lies below) takes it, and the later ones know
    // that nothing of theirs is under the pointer.
    void takePointer() { _pointerTaken = true; }
    bool isPointerTaken() const { return _pointerTaken; }

private:
    bool _pointerTaken = false;
    MouseEventType _mouseType;
    float _scrollY;
    Vec2 _location;
};

}  // namespace engine
