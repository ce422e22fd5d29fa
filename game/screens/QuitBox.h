#pragma once

#include "Base/ORVBaseLayer.h"

namespace engine {
class FocusRing;
class MenuItem;
}  // namespace engine

// "Quit?" with Yes and No over a shade: what the back key opens on the main menu, so a stray
// Escape does not end the game. It is modal: it takes every touch and every key while it is up.
// No (focused first), the back key again or a tap on No closes it; Yes leaves the game.
class QuitBox : public orvgames::ORVBaseLayer {
public:
    static constexpr const char* kTitle = "Quit?";

    static QuitBox* create();
    bool init() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event) override;

    void menuYesCallback(engine::Ref* sender);
    void menuNoCallback(engine::Ref* sender);

    engine::FocusRing* getFocusRing() const { return _focus; }
    engine::MenuItem* getYesButton() const { return _yes; }
    engine::MenuItem* getNoButton() const { return _no; }

private:
    engine::FocusRing* _focus = nullptr;  // children, all three
    engine::MenuItem* _yes = nullptr;
    engine::MenuItem* _no = nullptr;
};
