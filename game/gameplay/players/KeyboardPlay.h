#pragma once

#include "gameplay/players/LauncherTurn.h"

#include "engine/events/Event.h"
#include "engine/nodes/Node.h"

// A level played with the keys: Left/Right (or A/D) turn the launcher, Space (or Up/W) fires,
// Down/S or X swaps, 1 to 8 load the function balls of the panel in the order shown. The game
// scene hands it the keys it hears; keys act only while the level is being played. A child of
// the game scene.
class KeyboardPlay : public engine::Node {
public:
    static KeyboardPlay* create();
    bool init() override;
    void update(float dt) override;

    // Whether the key is one of the board's.
    bool keyPressed(engine::EventKeyboard::KeyCode key);
    bool keyReleased(engine::EventKeyboard::KeyCode key);

private:
    // -1 for a key that turns left, +1 right, 0 for the others.
    static int turnOf(engine::EventKeyboard::KeyCode key);
    void loadPanelBall(int index) const;

    LauncherTurn _turn;
    bool _leftHeld = false;
    bool _rightHeld = false;
};
