#pragma once

// How a held direction turns the launcher, for the keys and the controller's d-pad alike: a
// press turns it one step at once; held, it turns steadily after a short wait, and faster once
// it has been held a while. Counted in frames, as every speed of the game.
class LauncherTurn {
public:
    static constexpr float kStepDegrees = 2.0f;
    static constexpr int kHoldDelayFrames = 12;
    static constexpr float kHoldDegreesPerFrame = 1.2f;
    static constexpr int kFastAfterFrames = 40;
    static constexpr float kFastDegreesPerFrame = 2.4f;

    // A press towards `direction` (-1 left, +1 right) since the last frame; it turns one step
    // even when it was let go within the frame.
    void press(int direction) { _pressed = direction; }
    // The rotation to add this frame with `held` the direction held now (0 for none, or both).
    // Left turns the aim counter-clockwise, which is a smaller clockwise rotation.
    float advance(int held);
    // Forgets the press and the hold (the level paused, the key went to something else).
    void reset();

private:
    int _pressed = 0;
    int _direction = 0;
    int _heldFrames = 0;
};
