#pragma once

#include "Base/ORVBaseLayer.h"
#include "screens/ScreenKit.h"

namespace engine {
class FocusRing;
}  // namespace engine

// A modal desktop dialog: the frame of screenkit::addDialogFrame and a focus ring for the keys.
// While it is up it takes every touch and every key; the back key calls onBack, the others go to
// the focus ring.
class DialogLayer : public orvgames::ORVBaseLayer {
public:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event) override;

    engine::FocusRing* getFocusRing() const { return _focus; }

protected:
    // The frame, the (empty) focus ring, touches and keys on; the dialog adds its items after.
    bool initDialog(const screenkit::DialogFrame& frame);
    virtual void onBack() = 0;
    // A key the dialog handles itself before the focus ring sees it; true when it did.
    virtual bool takeKeyPressed(engine::EventKeyboard::KeyCode) { return false; }

    engine::FocusRing* _focus = nullptr;  // a child
};
