#include "engine/backends/sdl/SdlGameControllers.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/GameController.h"

namespace engine {
namespace {

using Key = EventKeyboard::KeyCode;
using Button = GameController::Button;

// Ties an SDL button to the game's button and to the key screens get. KEY_NONE in `key` means the
// button only changes GameController's state and queues nothing.
struct ButtonRow {
    SDL_GameControllerButton sdl;
    Button button;
    Key key;
};

// One row per button the game knows.
constexpr ButtonRow kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, Button::A, Key::KEY_ENTER},
    {SDL_CONTROLLER_BUTTON_B, Button::B, Key::KEY_BACK},
    {SDL_CONTROLLER_BUTTON_X, Button::X, Key::KEY_NONE},
    {SDL_CONTROLLER_BUTTON_Y, Button::Y, Key::KEY_NONE},
    {SDL_CONTROLLER_BUTTON_BACK, Button::BACK, Key::KEY_BACK},
    {SDL_CONTROLLER_BUTTON_START, Button::START, Key::KEY_P},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Button::LEFT_SHOULDER, Key::KEY_NONE},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Button::RIGHT_SHOULDER, Key::KEY_NONE},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Button::DPAD_UP, Key::KEY_UP_ARROW},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Button::DPAD_DOWN, Key::KEY_DOWN_ARROW},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Button::DPAD_LEFT, Key::KEY_LEFT_ARROW},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Button::DPAD_RIGHT, Key::KEY_RIGHT_ARROW},
};

// Null for a button without a row, such as the guide button or a stick click, so callers must
// check. The pointer is into the constant table and stays valid.
const ButtonRow* rowFor(SDL_GameControllerButton button)
{
    for (const ButtonRow& row : kButtons) {
        if (row.sdl == button) {
            return &row;
        }
    }
    return nullptr;
}

// A stick pushed this far is an arrow held; it lets go below the lower mark, so a stick held
// near the edge does not chatter.
constexpr float kStickKeyPress = 0.6f;
constexpr float kStickKeyRelease = 0.4f;

// The two halves of the Sint16 range differ by one, so each has its own divisor: -32768 gives
// exactly -1 and 32767 exactly 1.
float axisValue(Sint16 value)
{
    return value < 0 ? value / 32768.0f : value / 32767.0f;
}

}  // namespace

SdlGameControllers::~SdlGameControllers()
{
    // After SDL_Quit the controllers are already closed and freed.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        return;
    }
    // Unlike close(), this queues no key releases, as there is no dispatcher here.
    for (const auto& [id, controller] : _open) {
        SDL_GameControllerClose(controller);
    }
    GameController::getInstance().reset();
}

Key SdlGameControllers::keyCodeFor(SDL_GameControllerButton button)
{
    const ButtonRow* row = rowFor(button);
    return row ? row->key : Key::KEY_NONE;
}

bool SdlGameControllers::handle(const SDL_Event& event, EventDispatcher& dispatcher)
{
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added pad `which` is a device index, for a removed one it is the instance id;
            // the two must not be mixed.
            open(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(event.cdevice.which, dispatcher);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            button(static_cast<SDL_GameControllerButton>(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN,
                   dispatcher);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            axis(static_cast<SDL_GameControllerAxis>(event.caxis.axis), event.caxis.value, dispatcher);
            return true;
        case SDL_CONTROLLERDEVICEREMAPPED:
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
        case SDL_KEYDOWN:
            // Returns false after noting the input, so the host still translates the press, touch
            // or key as usual.
            GameController::getInstance().noteOtherInput();
            return false;
        default:
            return false;
    }
}

void SdlGameControllers::open(int deviceIndex)
{
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A pad may be announced again while open. SDL counts opens, so a second one would need a
    // second close.
    if (id < 0 || _open.contains(id)) {
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        logWarning("Controller: cannot open \"%s\": %s", SDL_GameControllerNameForIndex(deviceIndex), SDL_GetError());
        return;
    }
    _open[id] = controller;
    GameController::getInstance().setConnectedCount(static_cast<int>(_open.size()));
    log("Controller: \"%s\" connected", SDL_GameControllerName(controller));
}

void SdlGameControllers::close(SDL_JoystickID id, EventDispatcher& dispatcher)
{
    const auto it = _open.find(id);
    if (it == _open.end()) {
        return;
    }
    // The name is read before the close, which may free the controller.
    log("Controller: \"%s\" disconnected", SDL_GameControllerName(it->second));
    SDL_GameControllerClose(it->second);
    _open.erase(it);
    GameController& state = GameController::getInstance();
    state.setConnectedCount(static_cast<int>(_open.size()));
    if (!_open.empty()) {
        return;
    }
    // Whatever the last pad held when it went is let go, or a screen would wait for ever on a
    // release.
    for (const ButtonRow& row : kButtons) {
        if (state.isDown(row.button)) {
            button(row.sdl, false, dispatcher);
        }
    }
    // A centred stick is below the release mark, so stickKey() lets go of any arrow it still
    // holds.
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0, dispatcher);
    axis(SDL_CONTROLLER_AXIS_LEFTY, 0, dispatcher);
    state.noteOtherInput();
}

void SdlGameControllers::button(SDL_GameControllerButton sdlButton, bool down, EventDispatcher& dispatcher)
{
    const ButtonRow* row = rowFor(sdlButton);
    if (!row) {
        return;
    }
    GameController& state = GameController::getInstance();
    if (state.isDown(row->button) == down) {
        return;
    }
    state.setButton(row->button, down);
    if (row->key != Key::KEY_NONE) {
        dispatcher.queueKey(row->key, down, EventKeyboard::Source::CONTROLLER);
    }
}

void SdlGameControllers::axis(SDL_GameControllerAxis sdlAxis, Sint16 value, EventDispatcher& dispatcher)
{
    if (sdlAxis == SDL_CONTROLLER_AXIS_LEFTX) {
        _stickX = axisValue(value);
        stickKey(_stickKeyX, _stickX, Key::KEY_LEFT_ARROW, Key::KEY_RIGHT_ARROW, dispatcher);
    } else if (sdlAxis == SDL_CONTROLLER_AXIS_LEFTY) {
        // SDL counts down as positive; the game's y is up.
        _stickY = -axisValue(value);
        stickKey(_stickKeyY, _stickY, Key::KEY_DOWN_ARROW, Key::KEY_UP_ARROW, dispatcher);
    } else {
        return;
    }
    // An SDL event carries one axis, so the other half of the vector comes from the value stored
    // last.
    GameController::getInstance().setLeftStick({_stickX, _stickY});
}

void SdlGameControllers::stickKey(Key& held, float value, Key negative, Key positive, EventDispatcher& dispatcher)
{
    Key wanted = held;
    if (std::fabs(value) >= kStickKeyPress) {
        wanted = value < 0.0f ? negative : positive;
    } else if (std::fabs(value) < kStickKeyRelease) {
        wanted = Key::KEY_NONE;
    }
    if (wanted == held) {
        return;
    }
    if (held != Key::KEY_NONE) {
        dispatcher.queueKey(held, false, EventKeyboard::Source::CONTROLLER);
    }
    held = wanted;
    if (held != Key::KEY_NONE) {
        dispatcher.queueKey(held, true, EventKeyboard::Source::CONTROLLER);
    }
}

}  // namespace engine
