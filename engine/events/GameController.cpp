#include "engine/events/GameController.h"

#include <cmath>

namespace engine {
namespace {

// A stick resting off centre by less than this is not the player using it.
constexpr float kStickNoise = 0.3f;

}  // namespace

GameController& GameController::getInstance()
{
    static GameController instance;
    return instance;
}

void GameController::setButton(Button button, bool down)
{
    const int i = index(button);
    if (down && !_down[i]) {
        ++_presses[i];
    }
    _down[i] = down;
    _inUse = _inUse || down;
}

void GameController::setLeftStick(const Vec2& position)
{
    _leftStick = position;
    if (std::hypot(position.x, position.y) > kStickNoise) {
        _inUse = true;
    }
}

void GameController::setState(const State& state)
{
    _connected = state.connected;
    _down = state.down;
    _presses = state.presses;
    _leftStick = state.leftStick;
    _inUse = state.inUse;
}

void GameController::reset()
{
    _connected = 0;
    _down.fill(false);
    _presses.fill(0);
    _leftStick = {};
    _inUse = false;
}

}  // namespace engine
