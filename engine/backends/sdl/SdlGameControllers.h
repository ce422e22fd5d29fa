#pragma once

#include <map>

#include <SDL.h>

#include "engine/events/Event.h"

namespace engine {

class EventDispatcher;

// Game controllers through SDL's game controller API, any pad SDL knows: each is opened when
// it is plugged in (SDL also reports those present at start) and closed when it goes. Buttons
// and the left stick go to GameController for play; they also reach the screens as keys, so
// every menu's focus works with a pad: d-pad and stick give arrows, A Enter, B back and Start
// the pause key. Main thread only; needs SDL's game controller subsystem.
class SdlGameControllers {
public:
    SdlGameControllers() = default;
    ~SdlGameControllers();
    SdlGameControllers(const SdlGameControllers&) = delete;
    SdlGameControllers& operator=(const SdlGameControllers&) = delete;

    // True when the event was a controller's; a mouse press, a touch or a key tells
    // GameController that something else is playing now.
    bool handle(const SDL_Event& event, EventDispatcher& dispatcher);

    // The key a screen receives for a controller button, KEY_NONE for none.
    static EventKeyboard::KeyCode keyCodeFor(SDL_GameControllerButton button);

private:
    void open(int deviceIndex);
    void close(SDL_JoystickID id, EventDispatcher& dispatcher);
    void button(SDL_GameControllerButton button, bool down, EventDispatcher& dispatcher);
    void axis(SDL_GameControllerAxis axis, Sint16 value, EventDispatcher& dispatcher);
    // The arrow a stick axis holds down, pressed and released with some slack.
    void stickKey(EventKeyboard::KeyCode& held, float value, EventKeyboard::KeyCode negative,
                  EventKeyboard::KeyCode positive, EventDispatcher& dispatcher);

    std::map<SDL_JoystickID, SDL_GameController*> _open;
    float _stickX = 0.0f;
    float _stickY = 0.0f;  // up is positive
    EventKeyboard::KeyCode _stickKeyX = EventKeyboard::KeyCode::KEY_NONE;
    EventKeyboard::KeyCode _stickKeyY = EventKeyboard::KeyCode::KEY_NONE;
};

}  // namespace engine
