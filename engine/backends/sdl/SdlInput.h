#pragma once

#include <map>
#include <set>

#include <SDL.h>

#include "engine/base/Vec2.h"
#include "engine/events/Event.h"

namespace engine {

// What one SDL event means to the host.
struct HostInput {
    enum class Kind {
        NONE,
        QUIT,
        TOUCH_BEGAN,
        TOUCH_MOVED,
        TOUCH_ENDED,
        TOUCH_CANCELLED,
        KEY_PRESSED,
        KEY_RELEASED,
        BACKGROUND,
        FOREGROUND,
        RESIZED,
        REDRAW,  // what the window shows was lost (uncovered, a device reset): draw it again
        TOGGLE_FULLSCREEN,
        MOUSE_SCROLL,     // `scrollY` wheel steps at `pixel`
        SECONDARY_CLICK,  // the right button went down at `pixel`
        POINTER_MOVED,    // the mouse moved to `pixel` with its left button up
    };
    Kind kind = Kind::NONE;
    int touchId = 0;
    Vec2 pixel;  // in output pixels, y down
    EventKeyboard::KeyCode key = EventKeyboard::KeyCode::KEY_NONE;
    float scrollY = 0.0f;  // positive away from the user
};

// Turns SDL events into host input through one table per kind of event: keys, mouse buttons,
// touches and window events. The mouse is touch 0 while its left button is down; fingers get
// ids from 1. `pixelsPerWindowUnit` maps window coordinates to output pixels (high-DPI).
class SdlInput {
public:
    static constexpr int MOUSE_TOUCH_ID = 0;

    void setOutputSize(int width, int height, float pixelsPerWindowUnit);
    HostInput translate(const SDL_Event& event);

    // The engine key for an SDL key, KEY_NONE for keys the engine does not know.
    static EventKeyboard::KeyCode keyCodeFor(SDL_Keycode key);

private:
    HostInput translateMouse(const SDL_Event& event);
    HostInput translateFinger(const SDL_Event& event);
    HostInput translateKey(const SDL_Event& event);
    HostInput translateWheel(const SDL_Event& event) const;

    int _width = 1;
    int _height = 1;
    float _pixelsPerWindowUnit = 1.0f;
    bool _mouseDown = false;
    std::map<SDL_FingerID, int> _fingers;
    // Keys pressed as the fullscreen toggle, held until released; none of their events reach the game.
    std::set<SDL_Keycode> _toggleKeysDown;
    int _nextFingerId = 1;
};

}  // namespace engine
