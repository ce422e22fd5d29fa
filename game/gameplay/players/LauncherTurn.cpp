#include "gameplay/players/LauncherTurn.h"

float LauncherTurn::advance(int held)
{
    if (_pressed != 0 || (held != 0 && held != _direction)) {
        // A new press: a press event, or a hold that begins or changes side between frames.
        _direction = _pressed != 0 ? _pressed : held;
        _pressed = 0;
        _heldFrames = 0;
        return static_cast<float>(_direction) * kStepDegrees;
    }
    if (held == 0) {
        _direction = 0;
        _heldFrames = 0;
        return 0.0f;
    }
    ++_heldFrames;
    if (_heldFrames < kHoldDelayFrames) {
        return 0.0f;
    }
    return static_cast<float>(held) * (_heldFrames >= kFastAfterFrames ? kFastDegreesPerFrame : kHoldDegreesPerFrame);
}

void LauncherTurn::reset()
{
    _pressed = 0;
    _direction = 0;
    _heldFrames = 0;
}
