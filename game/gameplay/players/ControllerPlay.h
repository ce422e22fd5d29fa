#pragma once

#include "gameplay/players/LauncherTurn.h"

#include "engine/events/GameController.h"
#include "engine/nodes/Node.h"

namespace engine {
class FocusRing;
}

class Shooter;

// A level played with a game controller: the left stick points the launcher where it is
// pushed (past a small dead zone), the d-pad turns it as the arrow keys do, A fires, X swaps, the
// shoulders move a focus over the function-ball panel and Y loads the focused ball. While the
// controller is what plays, the aim line shows where the launcher points. Start and B reach
// the scene as its pause and back keys, like every screen's. A child of the game scene.
class ControllerPlay : public engine::Node {
public:
    static constexpr float kDeadZone = 0.25f;
    // How long the aim line stays after the controller stops being used.
    static constexpr float kAimLineSeconds = 0.1f;

    static ControllerPlay* create();
    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    engine::FocusRing* getPanelFocus() const { return _panelFocus; }

private:
    // Presses since the last frame; presses made on another screen are not this level's.
    bool pressed(engine::GameController::Button button) const;
    void movePanelFocus(bool forward);
    // The stick points the launcher; else the d-pad turns it, faster while held.
    void turnLauncher(const engine::GameController& pad, Shooter& shooter);
    // The shoulders move the panel's focus, Y loads its ball, X swaps and A fires.
    void pressButtons(Shooter& shooter);

    engine::GameController::PressCounts _seen{};
    engine::GameController::PressCounts _now{};
    LauncherTurn _turn;
    engine::FocusRing* _panelFocus = nullptr;  // a child: the tree owns it
};
