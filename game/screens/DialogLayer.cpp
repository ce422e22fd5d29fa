#include "screens/DialogLayer.h"

#include "engine/ui/FocusRing.h"

bool DialogLayer::initDialog(const screenkit::DialogFrame& frame)
{
    if (!ORVBaseLayer::init()) {
        return false;
    }
    screenkit::addDialogFrame(this, _visibleCenter, frame);
    _focus = engine::FocusRing::create();
    addChild(_focus, screenkit::kDialogFocusZOrder);
    setTouchEnabled(true);
    setCoversPointer(true);
    setKeypadEnabled(true);
    return true;
}

// Returning true claims the touch wherever it lands, even outside the frame.
bool DialogLayer::onTouchBegan(engine::Touch*, engine::Event*)
{
    return true;
}

void DialogLayer::onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event)
{
    if (event) {
        event->stopPropagation();
    }
    screenkit::logKeyPressed(key);
    if (!takeKeyPressed(key)) {
        _focus->handleKeyPressed(key);
    }
}

void DialogLayer::onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event)
{
    if (event) {
        event->stopPropagation();
    }
    screenkit::logKeyReleased(key);
    // Back acts on release, not on press.
    if (key == engine::EventKeyboard::KeyCode::KEY_BACK) {
        onBack();
    } else {
        _focus->handleKeyReleased(key);
    }
}
