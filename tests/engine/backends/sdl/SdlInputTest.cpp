#include <gtest/gtest.h>

#include "engine/backends/sdl/SdlInput.h"

using engine::HostInput;
using engine::SdlInput;
using Kind = HostInput::Kind;
using KeyCode = engine::EventKeyboard::KeyCode;

namespace {

// A nonzero repeat marks a key press produced by holding the key down.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// The last argument is the mouse device, not the button; SDL_TOUCH_MOUSEID there marks a mouse
// event that SDL made from a touch.
SDL_Event button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT, Uint32 mouse = 0)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    e.button.which = mouse;
    return e;
}

SDL_Event motion(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Finger positions are fractions of the window from 0 to 1, unlike mouse positions, which are in
// window units.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event window(Uint8 what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST(SdlInput, MapsKeysThroughTheTable)
{
    const struct {
        SDL_Keycode sdl;
        KeyCode expected;
    } cases[] = {
        {SDLK_ESCAPE, KeyCode::KEY_BACK},
        {SDLK_BACKSPACE, KeyCode::KEY_BACK},
        {SDLK_F1, KeyCode::KEY_MENU},
        {SDLK_RETURN, KeyCode::KEY_ENTER},
        {SDLK_LEFT, KeyCode::KEY_LEFT_ARROW},
        {SDLK_a, KeyCode::KEY_A},
        {SDLK_x, KeyCode::KEY_X},
        {SDLK_1, KeyCode::KEY_1},
        {SDLK_KP_8, KeyCode::KEY_8},
        {SDLK_9, KeyCode::KEY_NONE},
        {SDLK_q, KeyCode::KEY_NONE},
    };
    for (const auto& c : cases) {
        SdlInput input;
        const HostInput down = input.translate(key(SDL_KEYDOWN, c.sdl));
        const HostInput up = input.translate(key(SDL_KEYUP, c.sdl));
        if (c.expected == KeyCode::KEY_NONE) {
            EXPECT_EQ(down.kind, Kind::NONE);
            continue;
        }
        EXPECT_EQ(down.kind, Kind::KEY_PRESSED);
        EXPECT_EQ(down.key, c.expected);
        EXPECT_EQ(up.kind, Kind::KEY_RELEASED);
        EXPECT_EQ(up.key, c.expected);
    }
    SdlInput input;
    EXPECT_EQ(input.translate(key(SDL_KEYDOWN, SDLK_TAB)).key, KeyCode::KEY_TAB);
    EXPECT_EQ(input.translate(key(SDL_KEYDOWN, SDLK_TAB, KMOD_LSHIFT)).key, KeyCode::KEY_BACK_TAB);
    EXPECT_EQ(static_cast<int>(SdlInput::keyCodeFor(SDLK_ESCAPE)), 6);
    EXPECT_EQ(static_cast<int>(SdlInput::keyCodeFor(SDLK_F1)), 18);
}

TEST(SdlInput, TheWheelScrollsInStepsAwayFromTheUserWhateverTheDeviceSetting)
{
    const struct {
        Sint32 y;
        Uint32 direction;
        float expected;
    } cases[] = {{1, SDL_MOUSEWHEEL_NORMAL, 1}, {-2, SDL_MOUSEWHEEL_NORMAL, -2}, {1, SDL_MOUSEWHEEL_FLIPPED, -1}};
    // A flipped device reports the opposite sign, so 1 becomes -1, while a normal -2 passes
    // unchanged and keeps its size.
    for (const auto& c : cases) {
        SdlInput input;
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = c.y;
        e.wheel.direction = c.direction;
        const HostInput wheel = input.translate(e);
        EXPECT_EQ(wheel.kind, Kind::MOUSE_SCROLL);
        EXPECT_EQ(wheel.scrollY, c.expected);
    }
    SdlInput input;
    SDL_Event sideways{};
    sideways.type = SDL_MOUSEWHEEL;
    // Only the horizontal amount is set. With no vertical movement there is nothing to scroll, so
    // no input results.
    sideways.wheel.x = 1;
    EXPECT_EQ(input.translate(sideways).kind, Kind::NONE);
}

TEST(SdlInput, F11AndAltEnterToggleFullscreenAndRepeatsAreDropped)
{
    SdlInput input;
    EXPECT_EQ(input.translate(key(SDL_KEYDOWN, SDLK_F11)).kind, Kind::TOGGLE_FULLSCREEN);
    // The release of a key whose press toggled fullscreen is swallowed too; otherwise the game
    // would see a release without a press.
    EXPECT_EQ(input.translate(key(SDL_KEYUP, SDLK_F11)).kind, Kind::NONE);
    EXPECT_EQ(input.translate(key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT)).kind, Kind::TOGGLE_FULLSCREEN);
    EXPECT_EQ(input.translate(key(SDL_KEYUP, SDLK_RETURN, KMOD_LALT)).kind, Kind::NONE);
    // Escape is normally mapped, so it is the repeat flag alone that drops this press.
    EXPECT_EQ(input.translate(key(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_NONE, 1)).kind, Kind::NONE);
}

TEST(SdlInput, AQuickAltEnterNeverReachesTheGameAsEnter)
{
    // Alt let go first: Enter is released without the modifier and is still the toggle's.
    SdlInput input;
    EXPECT_EQ(input.translate(key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT)).kind, Kind::TOGGLE_FULLSCREEN);
    // Enter is still held but Alt is gone. As a repeat it is dropped, and it does not end the
    // toggle's claim on the key.
    EXPECT_EQ(input.translate(key(SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE, 1)).kind, Kind::NONE);
    // This release ends that claim, which is why the plain Enter further down works again.
    EXPECT_EQ(input.translate(key(SDL_KEYUP, SDLK_RETURN)).kind, Kind::NONE);
    EXPECT_EQ(input.translate(key(SDL_KEYDOWN, SDLK_F11)).kind, Kind::TOGGLE_FULLSCREEN);
    // The claim goes by key, not by modifiers, so Alt held at the release changes nothing.
    EXPECT_EQ(input.translate(key(SDL_KEYUP, SDLK_F11, KMOD_LALT)).kind, Kind::NONE);
    // The next plain Enter is Enter again.
    EXPECT_EQ(input.translate(key(SDL_KEYDOWN, SDLK_RETURN)).kind, Kind::KEY_PRESSED);
    EXPECT_EQ(input.translate(key(SDL_KEYUP, SDLK_RETURN)).kind, Kind::KEY_RELEASED);
}

TEST(SdlInput, TheLeftMouseButtonIsTouchZero)
{
    SdlInput input;
    input.setOutputSize(2560, 1440, 2.0f);
    const HostInput hover = input.translate(motion(10, 10));
    EXPECT_EQ(hover.kind, Kind::POINTER_MOVED) << "no touch without a button, only the pointer";
    EXPECT_EQ(hover.pixel, engine::Vec2(20, 20));
    const HostInput right = input.translate(button(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT));
    EXPECT_EQ(right.kind, Kind::SECONDARY_CLICK) << "the right button is no touch";
    EXPECT_EQ(right.pixel, engine::Vec2(10, 10));
    EXPECT_EQ(input.translate(button(SDL_MOUSEBUTTONUP, 5, 5, SDL_BUTTON_RIGHT)).kind, Kind::NONE);
    const HostInput down = input.translate(button(SDL_MOUSEBUTTONDOWN, 100, 50));
    EXPECT_EQ(down.kind, Kind::TOUCH_BEGAN);
    EXPECT_EQ(down.touchId, SdlInput::MOUSE_TOUCH_ID);
    EXPECT_EQ(down.pixel, engine::Vec2(200, 100)) << "window units to output pixels";
    const HostInput moved = input.translate(motion(110, 60));
    EXPECT_EQ(moved.kind, Kind::TOUCH_MOVED);
    EXPECT_EQ(moved.pixel, engine::Vec2(220, 120));
    EXPECT_EQ(input.translate(button(SDL_MOUSEBUTTONUP, 110, 60)).kind, Kind::TOUCH_ENDED);
    EXPECT_EQ(input.translate(button(SDL_MOUSEBUTTONUP, 110, 60)).kind, Kind::NONE);
    EXPECT_EQ(input.translate(button(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)).kind, Kind::NONE)
        << "mouse events made from touches are left to the finger events";
}

TEST(SdlInput, FingersGetTheirOwnTouchIds)
{
    SdlInput input;
    // Fractions are multiplied by the output size: 0.5 of 1000 and 0.5 of 500 give (500, 250).
    input.setOutputSize(1000, 500, 1.0f);
    const HostInput a = input.translate(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    const HostInput b = input.translate(finger(SDL_FINGERDOWN, 91, 0.1f, 0.2f));
    EXPECT_EQ(a.kind, Kind::TOUCH_BEGAN);
    EXPECT_EQ(a.pixel, engine::Vec2(500, 250));
    // Only the differences are checked, so the translator is free to choose the numbers. An id
    // must also stay clear of the mouse's, or a finger and the mouse would share a touch.
    EXPECT_NE(a.touchId, b.touchId);
    EXPECT_NE(a.touchId, SdlInput::MOUSE_TOUCH_ID);
    const HostInput moved = input.translate(finger(SDL_FINGERMOTION, 91, 0.2f, 0.2f));
    EXPECT_EQ(moved.kind, Kind::TOUCH_MOVED);
    // The SDL finger id 91 leads back to the touch it began, even with another finger down.
    EXPECT_EQ(moved.touchId, b.touchId);
    EXPECT_EQ(input.translate(finger(SDL_FINGERUP, 77, 0.5f, 0.5f)).touchId, a.touchId);
    // Lifting finger 77 forgot it, so a late movement with that id is ignored.
    EXPECT_EQ(input.translate(finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f)).kind, Kind::NONE);
}

TEST(SdlInput, WindowEventsBecomeLifecycleCalls)
{
    const struct {
        Uint8 sdl;
        Kind expected;
    } cases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, Kind::BACKGROUND}, {SDL_WINDOWEVENT_FOCUS_GAINED, Kind::FOREGROUND},
        {SDL_WINDOWEVENT_MINIMIZED, Kind::BACKGROUND},  {SDL_WINDOWEVENT_RESTORED, Kind::FOREGROUND},
        {SDL_WINDOWEVENT_SIZE_CHANGED, Kind::RESIZED},  {SDL_WINDOWEVENT_MOVED, Kind::NONE},
    };
    // One translator serves the whole table, whose first four rows alternate between leaving and
    // returning.
    SdlInput input;
    for (const auto& c : cases) {
        EXPECT_EQ(input.translate(window(c.sdl)).kind, c.expected) << static_cast<int>(c.sdl);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Quit is an event type of its own and not a window event, so it is checked outside the table.
    EXPECT_EQ(input.translate(quit).kind, Kind::QUIT);
}

}  // namespace
