#pragma once

#include "engine/base/RefPtr.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Node.h"

namespace engine {

// A full-screen node that can take touches (one by one) and keys through its own virtual
// handlers. The switches may be flipped at any time; listeners only hear while the layer runs.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    ~Layer() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // Whether a touch this layer claims is hidden from the listeners after it. Default: yes.
    virtual void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return _swallowsTouches; }
    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return _keypadEnabled; }
    // The mouse wheel, the secondary button and the pointer's moves with no button held (the
    // primary button is a touch).
    virtual void setMouseEnabled(bool enabled);
    bool isMouseEnabled() const { return _mouseEnabled; }
    // A layer that covers what lies below it (a dialog, a panel over the board) takes the pointer
    // after its own buttons, so nothing below shows a hover. Turns the mouse on.
    void setCoversPointer(bool covers);

    // Return true to claim the touch: then its moves, end or cancel come here too.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onKeyPressed(EventKeyboard::KeyCode keyCode, Event* event);
    virtual void onKeyReleased(EventKeyboard::KeyCode keyCode, Event* event);
    virtual void onMouseScroll(EventMouse* event);
    virtual void onMouseDown(EventMouse* event);
    virtual void onMouseMove(EventMouse* event);

private:
    bool _touchEnabled = false;
    bool _swallowsTouches = true;
    bool _keypadEnabled = false;
    bool _mouseEnabled = false;
    bool _coversPointer = false;
    RefPtr<EventListenerTouchOneByOne> _touchListener;
    RefPtr<EventListenerKeyboard> _keyboardListener;
    RefPtr<EventListenerMouse> _mouseListener;
};

}  // namespace engine
