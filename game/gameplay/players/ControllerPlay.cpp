#include "gameplay/players/ControllerPlay.h"

#include <cmath>
#include <vector>

#include "gameplay/board/BoardRules.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/board/Shooter.h"
#include "gameplay/hud/LayerFunctionBallPanel.h"

#include "engine/ui/FocusRing.h"
#include "engine/ui/Menu.h"

namespace {

using Button = engine::GameController::Button;

}  // namespace

ControllerPlay* ControllerPlay::create()
{
    return engine::createWithInit<ControllerPlay>();
}

bool ControllerPlay::init()
{
    if (!Node::init()) {
        return false;
    }
    _panelFocus = engine::FocusRing::create();
    _panelFocus->setVisible(false);
    addChild(_panelFocus);
    scheduleUpdate();
    return true;
}

void ControllerPlay::onEnter()
{
    Node::onEnter();
    _seen = engine::GameController::getInstance().pressCounts();
}

bool ControllerPlay::pressed(Button button) const
{
    const int i = engine::GameController::index(button);
    return _now[i] != _seen[i];
}

void ControllerPlay::update(float)
{
    const engine::GameController& pad = engine::GameController::getInstance();
    _now = pad.pressCounts();
    LevelManager* manager = LevelManager::existingLevelManager();
    Shooter* shooter = manager ? manager->shooter : nullptr;
    const bool playing = shooter && manager->gameState == kGameStatePlaying && !manager->isDecided();
    _panelFocus->setVisible(playing && pad.isInUse());
    if (!playing) {
        // A press that resumed the game or closed an overlay is not a shot.
        _seen = _now;
        _turn.reset();
        return;
    }

    turnLauncher(pad, *shooter);
    if (pad.isInUse() && shooter->aimTimeLeft < kAimLineSeconds) {
        shooter->enableAim(kAimLineSeconds - shooter->aimTimeLeft);
    }
    pressButtons(*shooter);
    _seen = _now;
}

void ControllerPlay::turnLauncher(const engine::GameController& pad, Shooter& shooter)
{
    const engine::Vec2 stick = pad.leftStick();
    if (std::hypot(stick.x, stick.y) > kDeadZone) {
        _turn.reset();
        shooter.turnTo(Shooter::rotationTowards(stick.x, stick.y));
        return;
    }
    if (pressed(Button::DPAD_LEFT) != pressed(Button::DPAD_RIGHT)) {
        _turn.press(pressed(Button::DPAD_LEFT) ? -1 : 1);
    }
    const int held = (pad.isDown(Button::DPAD_RIGHT) ? 1 : 0) - (pad.isDown(Button::DPAD_LEFT) ? 1 : 0);
    if (const float turn = _turn.advance(held); turn != 0.0f) {
        shooter.turnTo(shooter.getRotation() + turn);
    }
}

void ControllerPlay::pressButtons(Shooter& shooter)
{
    if (pressed(Button::LEFT_SHOULDER)) {
        movePanelFocus(false);
    }
    if (pressed(Button::RIGHT_SHOULDER)) {
        movePanelFocus(true);
    }
    if (pressed(Button::Y)) {
        _panelFocus->pressFocused();
    }
    if (pressed(Button::X)) {
        shooter.swapBall();
    } else if (pressed(Button::A)) {
        shooter.shoot();
    }
}

void ControllerPlay::movePanelFocus(bool forward)
{
    auto* layer = dynamic_cast<FunctionBallPanelHost*>(getParent());
    LayerFunctionBallPanel* panel = layer ? layer->getFunctionBallPanel() : nullptr;
    if (!panel || !panel->getBallMenu()) {
        return;
    }
    // The panel rebuilds its buttons when a stock changes: take them as they are now.
    std::vector<engine::MenuItem*> items;
    for (const engine::RefPtr<engine::Node>& child : panel->getBallMenu()->getChildren()) {
        if (auto* item = dynamic_cast<engine::MenuItem*>(child.get())) {
            items.push_back(item);
        }
    }
    _panelFocus->setItems(items);
    if (forward) {
        _panelFocus->focusNext();
    } else {
        _panelFocus->focusPrevious();
    }
}
