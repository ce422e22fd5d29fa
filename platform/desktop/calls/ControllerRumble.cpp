/*
 * Rumbles a game controller through SDL, starting SDL's controller subsystem on demand and keeping
 * one controller open between calls. A request looks for another controller only when none is open
 * or the open one has been unplugged. The destructor closes the controller first and stops the
 * subsystem only if this object started it.
 */
#include "platform/desktop/calls/ControllerRumble.h"

#include <SDL.h>

namespace glintrail::desktop {

namespace {

// SDL takes strengths from 0 to 0xFFFF, so these are about three quarters and one half.
constexpr Uint16 kLowFrequencyStrength = 0xC000;
constexpr Uint16 kHighFrequencyStrength = 0x8000;

}  // namespace

ControllerRumble::~ControllerRumble()
{
    // After SDL_Quit the controller is already closed and freed.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        return;
    }
    if (_controller) {
        SDL_GameControllerClose(_controller);
    }
    if (_startedSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

SDL_GameController* ControllerRumble::openController()
{
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            return nullptr;
        }
        _startedSubsystem = true;
    }
    if (_controller && SDL_GameControllerGetAttached(_controller)) {
        return _controller;
    }
    // An unplugged controller still has an open handle. Clearing the pointer makes a search that
    // finds nothing return null instead of the closed handle.
    if (_controller) {
        SDL_GameControllerClose(_controller);
        _controller = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i)) {
            _controller = SDL_GameControllerOpen(i);
            if (_controller) {
                break;
            }
        }
    }
    return _controller;
}

bool ControllerRumble::rumble(int milliseconds)
{
    // Checked before the cast below, which would turn a negative length into a huge unsigned one.
    if (milliseconds <= 0) {
        return false;
    }
    SDL_GameController* controller = openController();
    return controller && SDL_GameControllerRumble(controller, kLowFrequencyStrength, kHighFrequencyStrength,
                                                  static_cast<Uint32>(milliseconds)) == 0;
}

}  // namespace glintrail::desktop
