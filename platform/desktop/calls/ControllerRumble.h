#pragma once

struct _SDL_GameController;

namespace glintrail::desktop {

// The desktop's vibration: rumbles the first connected game controller. Main thread only.
class ControllerRumble {
public:
    ControllerRumble() = default;
    ~ControllerRumble();
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    // False when no controller is connected, it cannot rumble, or the length is not positive.
    bool rumble(int milliseconds);

private:
    _SDL_GameController* openController();

    _SDL_GameController* _controller = nullptr;  // kept open: closing it would stop the rumble
    bool _startedSubsystem = false;
};

}  // namespace glintrail::desktop
