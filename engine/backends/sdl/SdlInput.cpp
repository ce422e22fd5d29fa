#include "engine/backends/sdl/SdlInput.h"

namespace engine {

namespace {

using Kind = HostInput::Kind;
using KeyCode = EventKeyboard::KeyCode;

struct KeyBinding {
    SDL_Keycode sdl;
    KeyCode engine;
};

// Escape and Backspace are the device's back key, F1 its menu key.
constexpr KeyBinding kKeys[] = {
    {SDLK_ESCAPE, KeyCode::KEY_BACK},
    {SDLK_BACKSPACE, KeyCode::KEY_BACK},
    {SDLK_AC_BACK, KeyCode::KEY_BACK},
    {SDLK_F1, KeyCode::KEY_MENU},
    {SDLK_MENU, KeyCode::KEY_MENU},
    {SDLK_SPACE, KeyCode::KEY_SPACE},
    {SDLK_RETURN, KeyCode::KEY_ENTER},
    {SDLK_KP_ENTER, KeyCode::KEY_ENTER},
    {SDLK_LEFT, KeyCode::KEY_LEFT_ARROW},
    {SDLK_RIGHT, KeyCode::KEY_RIGHT_ARROW},
    {SDLK_UP, KeyCode::KEY_UP_ARROW},
    {SDLK_DOWN, KeyCode::KEY_DOWN_ARROW},
    {SDLK_p, KeyCode::KEY_P},
    {SDLK_TAB, KeyCode::KEY_TAB},
    {SDLK_a, KeyCode::KEY_A},
    {SDLK_d, KeyCode::KEY_D},
    {SDLK_s, KeyCode::KEY_S},
    {SDLK_w, KeyCode::KEY_W},
    {SDLK_x, KeyCode::KEY_X},
    {SDLK_1, KeyCode::KEY_1},
    {SDLK_2, KeyCode::KEY_2},
    {SDLK_3, KeyCode::KEY_3},
    {SDLK_4, KeyCode::KEY_4},
    {SDLK_5, KeyCode::KEY_5},
    {SDLK_6, KeyCode::KEY_6},
    {SDLK_7, KeyCode::KEY_7},
    {SDLK_8, KeyCode::KEY_8},
    {SDLK_KP_1, KeyCode::KEY_1},
    {SDLK_KP_2, KeyCode::KEY_2},
    {SDLK_KP_3, KeyCode::KEY_3},
    {SDLK_KP_4, KeyCode::KEY_4},
    {SDLK_KP_5, KeyCode::KEY_5},
    {SDLK_KP_6, KeyCode::KEY_6},
    {SDLK_KP_7, KeyCode::KEY_7},
    {SDLK_KP_8, KeyCode::KEY_8},
};

struct WindowRule {
    Uint8 sdl;
    Kind kind;
};

constexpr WindowRule kWindowEvents[] = {
    {SDL_WINDOWEVENT_FOCUS_LOST, Kind::BACKGROUND},   {SDL_WINDOWEVENT_MINIMIZED, Kind::BACKGROUND},
    {SDL_WINDOWEVENT_FOCUS_GAINED, Kind::FOREGROUND}, {SDL_WINDOWEVENT_RESTORED, Kind::FOREGROUND},
    {SDL_WINDOWEVENT_SIZE_CHANGED, Kind::RESIZED},    {SDL_WINDOWEVENT_CLOSE, Kind::QUIT},
    {SDL_WINDOWEVENT_EXPOSED, Kind::REDRAW},
};

struct TypeRule {
    Uint32 sdl;
    Kind kind;  // for touch and key events, refined by the event's own fields
};

constexpr TypeRule kEventTypes[] = {
    {SDL_QUIT, Kind::QUIT},
    {SDL_MOUSEBUTTONDOWN, Kind::TOUCH_BEGAN},
    {SDL_MOUSEMOTION, Kind::TOUCH_MOVED},
    {SDL_MOUSEBUTTONUP, Kind::TOUCH_ENDED},
    {SDL_FINGERDOWN, Kind::TOUCH_BEGAN},
    {SDL_FINGERMOTION, Kind::TOUCH_MOVED},
    {SDL_FINGERUP, Kind::TOUCH_ENDED},
    {SDL_KEYDOWN, Kind::KEY_PRESSED},
    {SDL_KEYUP, Kind::KEY_RELEASED},
    {SDL_MOUSEWHEEL, Kind::MOUSE_SCROLL},
    {SDL_APP_WILLENTERBACKGROUND, Kind::BACKGROUND},
    {SDL_APP_WILLENTERFOREGROUND, Kind::FOREGROUND},
    {SDL_RENDER_TARGETS_RESET, Kind::REDRAW},
    {SDL_RENDER_DEVICE_RESET, Kind::REDRAW},
};

HostInput only(Kind kind)
{
    HostInput input;
    input.kind = kind;
    return input;
}

}  // namespace

void SdlInput::setOutputSize(int width, int height, float pixelsPerWindowUnit)
{
    // Zero or negative values become 1, which keeps the stored size and scale positive whatever
    // the caller passes.
    _width = width > 0 ? width : 1;
    _height = height > 0 ? height : 1;
    _pixelsPerWindowUnit = pixelsPerWindowUnit > 0.0f ? pixelsPerWindowUnit : 1.0f;
}

EventKeyboard::KeyCode SdlInput::keyCodeFor(SDL_Keycode key)
{
    // Several SDL keys may share an engine key, but each SDL key is listed once, so the order of
    // the table does not matter.
    for (const KeyBinding& binding : kKeys) {
        if (binding.sdl == key) {
            return binding.engine;
        }
    }
    return KeyCode::KEY_NONE;
}

HostInput SdlInput::translate(const SDL_Event& event)
{
    // All window events share one SDL type and differ only in a subtype, hence their separate
    // table.
    if (event.type == SDL_WINDOWEVENT) {
        for (const WindowRule& rule : kWindowEvents) {
            if (rule.sdl == event.window.event) {
                return only(rule.kind);
            }
        }
        return {};
    }
    // A type must be in the table to get any further: a new case in the switch has no effect
    // without its own row.
    for (const TypeRule& rule : kEventTypes) {
        if (rule.sdl != event.type) {
            continue;
        }
        switch (event.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONUP:
                return translateMouse(event);
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                return translateFinger(event);
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                return translateKey(event);
            case SDL_MOUSEWHEEL:
                return translateWheel(event);
            default:
                return only(rule.kind);
        }
    }
    return {};
}

HostInput SdlInput::translateMouse(const SDL_Event& event)
{
    // Touch screens also send mouse events; the finger events already carry them.
    const Uint32 which = event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which;
    if (which == SDL_TOUCH_MOUSEID) {
        return {};
    }
    HostInput input;
    input.touchId = MOUSE_TOUCH_ID;
    if (event.type == SDL_MOUSEMOTION) {
        input.kind = _mouseDown ? Kind::TOUCH_MOVED : Kind::POINTER_MOVED;
        input.pixel = {static_cast<float>(event.motion.x) * _pixelsPerWindowUnit,
                       static_cast<float>(event.motion.y) * _pixelsPerWindowUnit};
        return input;
    }
    if (event.button.button == SDL_BUTTON_RIGHT && event.type == SDL_MOUSEBUTTONDOWN) {
        input.kind = Kind::SECONDARY_CLICK;
        input.pixel = {static_cast<float>(event.button.x) * _pixelsPerWindowUnit,
                       static_cast<float>(event.button.y) * _pixelsPerWindowUnit};
        return input;
    }
    if (event.button.button != SDL_BUTTON_LEFT) {
        return {};
    }
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (down == _mouseDown) {
        return {};
    }
    _mouseDown = down;
    input.kind = down ? Kind::TOUCH_BEGAN : Kind::TOUCH_ENDED;
    input.pixel = {static_cast<float>(event.button.x) * _pixelsPerWindowUnit,
                   static_cast<float>(event.button.y) * _pixelsPerWindowUnit};
    return input;
}

HostInput SdlInput::translateFinger(const SDL_Event& event)
{
    const SDL_TouchFingerEvent& finger = event.tfinger;
    HostInput input;
    // SDL gives finger positions as fractions of the window, so they scale by the output size and
    // not by _pixelsPerWindowUnit: x = 0.25 on a 1280-pixel width gives 320.
    input.pixel = {finger.x * static_cast<float>(_width), finger.y * static_cast<float>(_height)};
    const auto known = _fingers.find(finger.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        input.kind = Kind::TOUCH_BEGAN;
        // A repeated down event keeps the finger's id, and a new finger takes the next number.
        // Numbers are not reused: a finger that got 1 and was lifted comes back as 2 or higher.
        input.touchId = known != _fingers.end() ? known->second : _nextFingerId++;
        _fingers[finger.fingerId] = input.touchId;
        return input;
    }
    // Motion or release of a finger whose press was not seen has no id to report.
    if (known == _fingers.end()) {
        return {};
    }
    input.touchId = known->second;
    if (event.type == SDL_FINGERUP) {
        input.kind = Kind::TOUCH_ENDED;
        // The id was copied out above, because erasing invalidates the iterator.
        _fingers.erase(known);
    } else {
        input.kind = Kind::TOUCH_MOVED;
    }
    return input;
}

HostInput SdlInput::translateWheel(const SDL_Event& event) const
{
    const SDL_MouseWheelEvent& wheel = event.wheel;
    if (wheel.which == SDL_TOUCH_MOUSEID || wheel.y == 0) {
        return {};
    }
    HostInput input;
    input.kind = Kind::MOUSE_SCROLL;
    const float steps = static_cast<float>(wheel.y);
    // A flipped wheel reports the opposite sign, so -2 becomes 2 and positive keeps meaning away
    // from the user.
    input.scrollY = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps;
    input.pixel = {static_cast<float>(wheel.mouseX) * _pixelsPerWindowUnit,
                   static_cast<float>(wheel.mouseY) * _pixelsPerWindowUnit};
    return input;
}

HostInput SdlInput::translateKey(const SDL_Event& event)
{
    const SDL_Keysym& key = event.key.keysym;
    const bool pressed = event.type == SDL_KEYDOWN;
    // Alt counts only with the main Enter key; keypad Enter stays an ordinary KEY_ENTER even with
    // Alt held.
    const bool toggleKey = key.sym == SDLK_F11 || (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT) != 0);
    if (pressed && toggleKey) {
        // Alt may be let go before Enter: the release that ends this press belongs to the toggle.
        _toggleKeysDown.insert(key.sym);
        // Holding the keys sends repeated presses; only the first one toggles, and the rest are
        // swallowed.
        return event.key.repeat ? HostInput{} : only(Kind::TOGGLE_FULLSCREEN);
    }
    // Take Alt+Enter down, Alt up, Enter up: the last event no longer looks like a toggle, but
    // SDLK_RETURN is still in the set, so the game sees no stray KEY_RELEASED. A repeat of Enter
    // after Alt is let go is caught here too.
    if (_toggleKeysDown.count(key.sym) != 0) {
        if (!pressed) {
            _toggleKeysDown.erase(key.sym);
        }
        return {};
    }
    if (event.key.repeat) {
        return {};
    }
    KeyCode code = keyCodeFor(key.sym);
    // SDL reports Shift+Tab as Tab plus a modifier, so the key table alone cannot tell the two
    // apart.
    if (code == KeyCode::KEY_TAB && (key.mod & KMOD_SHIFT) != 0) {
        code = KeyCode::KEY_BACK_TAB;
    }
    if (code == KeyCode::KEY_NONE) {
        return {};
    }
    HostInput input;
    input.kind = pressed ? Kind::KEY_PRESSED : Kind::KEY_RELEASED;
    input.key = code;
    return input;
}

}  // namespace engine
