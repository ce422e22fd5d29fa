#pragma once

#include "screens/DialogLayer.h"

namespace engine {
class MenuItem;
}  // namespace engine

// "Quit?" with Yes and No over a shade: what the back key opens on the main menu, so a stray
// Escape does not end the game. It is modal: it takes every touch and every key while it is up.
// No (focused first), the back key again or a tap on No closes it; Yes leaves the game.
class QuitBox : public DialogLayer {
public:
    static constexpr const char* kTitle = "Quit?";

    static QuitBox* create();
    bool init() override;

    void menuYesCallback(engine::Ref* sender);
    void menuNoCallback(engine::Ref* sender);

    engine::MenuItem* getYesButton() const { return _yes; }
    engine::MenuItem* getNoButton() const { return _no; }

private:
    void onBack() override { menuNoCallback(nullptr); }

    engine::MenuItem* _yes = nullptr;  // children
    engine::MenuItem* _no = nullptr;
};
