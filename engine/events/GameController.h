#pragma once

#include <array>

#include "engine/base/Vec2.h"

namespace engine {

// The game controllers as the game sees them: every connected pad merged into one, the way a
// single-player game is played. The host writes it as controller events arrive (before the
// frame's input is dispatched); the game reads it in its updates. Presses are counted, so a
// reader that remembers the counts it saw knows what was pressed since, however the presses
// and the frames fall. Main thread only.
class GameController {
public:
    enum class Button {
        A,
        B,
        X,
        Y,
        BACK,
        START,
        LEFT_SHOULDER,
        RIGHT_SHOULDER,
        DPAD_UP,
        DPAD_DOWN,
        DPAD_LEFT,
        DPAD_RIGHT,
    };
    static constexpr int kButtonCount = 12;
    using PressCounts = std::array<unsigned, kButtonCount>;

    static GameController& getInstance();

    // Host side.
    void setConnectedCount(int count) { _connected = count; }
    void setButton(Button button, bool down);
    // -1 .. 1 on each axis, y up; raw, without a dead zone.
    void setLeftStick(const Vec2& position);
    // The mouse, a touch or the keyboard was used: the controller is no longer what plays.
    void noteOtherInput() { _inUse = false; }
    // Everything released and forgotten (tests, a host that shuts down).
    void reset();

    // Game side.
    int connectedCount() const { return _connected; }
    bool isDown(Button button) const { return _down[index(button)]; }
    const PressCounts& pressCounts() const { return _presses; }
    Vec2 leftStick() const { return _leftStick; }
    // Whether the controller was the last thing the player used.
    bool isInUse() const { return _inUse; }

    static constexpr int index(Button button) { return static_cast<int>(button); }

    // All the controller holds, so a recorded game can hand the board what it read then.
    struct State {
        int connected = 0;
        std::array<bool, kButtonCount> down{};
        PressCounts presses{};
        Vec2 leftStick;
        bool inUse = false;
        bool operator==(const State&) const = default;
    };
    State state() const { return {_connected, _down, _presses, _leftStick, _inUse}; }
    void setState(const State& state);

private:
    GameController() = default;

    int _connected = 0;
    std::array<bool, kButtonCount> _down{};
    PressCounts _presses{};
    Vec2 _leftStick;
    bool _inUse = false;
};

}  // namespace engine
