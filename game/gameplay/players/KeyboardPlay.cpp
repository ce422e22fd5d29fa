#include "gameplay/players/KeyboardPlay.h"

#include "gameplay/board/LevelManager.h"
#include "gameplay/board/Shooter.h"
#include "gameplay/hud/LayerFunctionBallPanel.h"

#include "engine/ui/Menu.h"

namespace {

using Key = engine::EventKeyboard::KeyCode;

Shooter* playingShooter()
{
    LevelManager* manager = LevelManager::existingLevelManager();
    if (!manager || !manager->shooter || manager->gameState != kGameStatePlaying || manager->isDecided()) {
        return nullptr;
    }
    return manager->shooter;
}

}  // namespace

KeyboardPlay* KeyboardPlay::create()
{
    return engine::createWithInit<KeyboardPlay>();
}

bool KeyboardPlay::init()
{
    if (!Node::init()) {
        return false;
    }
    scheduleUpdate();
    return true;
}

int KeyboardPlay::turnOf(Key key)
{
    switch (key) {
        case Key::KEY_LEFT_ARROW:
        case Key::KEY_A:
            return -1;
        case Key::KEY_RIGHT_ARROW:
        case Key::KEY_D:
            return 1;
        default:
            return 0;
    }
}

bool KeyboardPlay::keyPressed(Key key)
{
    if (const int turn = turnOf(key); turn != 0) {
        (turn < 0 ? _leftHeld : _rightHeld) = true;
        if (playingShooter()) {
            _turn.press(turn);
        }
        return true;
    }
    Shooter* shooter = playingShooter();
    switch (key) {
        case Key::KEY_SPACE:
        case Key::KEY_UP_ARROW:
        case Key::KEY_W:
            if (shooter) {
                shooter->shoot();
            }
            return true;
        case Key::KEY_DOWN_ARROW:
        case Key::KEY_S:
        case Key::KEY_X:
            if (shooter) {
                shooter->swapBall();
            }
            return true;
        default:
            break;
    }
    if (key >= Key::KEY_1 && key <= Key::KEY_8) {
        if (shooter) {
            loadPanelBall(static_cast<int>(key) - static_cast<int>(Key::KEY_1));
        }
        return true;
    }
    return false;
}

bool KeyboardPlay::keyReleased(Key key)
{
    const int turn = turnOf(key);
    if (turn != 0) {
        (turn < 0 ? _leftHeld : _rightHeld) = false;
    }
    return turn != 0;
}

void KeyboardPlay::update(float)
{
    Shooter* shooter = playingShooter();
    if (!shooter) {
        // Keys let go while an overlay had them never reach the board: start again from nothing.
        _leftHeld = _rightHeld = false;
        _turn.reset();
        return;
    }
    const int held = (_rightHeld ? 1 : 0) - (_leftHeld ? 1 : 0);
    const float turn = _turn.advance(held);
    if (turn != 0.0f) {
        shooter->turnTo(shooter->getRotation() + turn);
    }
}

void KeyboardPlay::loadPanelBall(int index) const
{
    auto* layer = dynamic_cast<FunctionBallPanelHost*>(getParent());
    LayerFunctionBallPanel* panel = layer ? layer->getFunctionBallPanel() : nullptr;
    engine::Menu* menu = panel ? panel->getBallMenu() : nullptr;
    if (!menu) {
        return;
    }
    // The panel rebuilds its buttons when a stock changes, in the order it shows them.
    int seen = 0;
    for (const engine::RefPtr<engine::Node>& child : menu->getChildren()) {
        auto* item = dynamic_cast<engine::MenuItem*>(child.get());
        if (item && item->isVisible() && item->isEnabled() && seen++ == index) {
            // Loading a ball rebuilds the panel, menu and all, under the call.
            const engine::RefPtr<engine::Menu> keepMenu(menu);
            const engine::RefPtr<engine::MenuItem> keepItem(item);
            item->activate();
            return;
        }
    }
}
