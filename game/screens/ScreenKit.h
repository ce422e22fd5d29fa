#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/events/Event.h"
#include "engine/render/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemSprite.h"

namespace engine {
class Label;
class MenuItemToggle;
class Scene;
}  // namespace engine

// Small helpers every screen uses. A button whose pictures cannot be loaded is built of empty
// sprites, so a screen with a missing asset still builds and shows nothing in that place.
namespace screenkit {

inline constexpr const char* kClickSound = "sound/click.mp3";
// The notification posted when a function-ball stock or the gold changes.
inline constexpr const char* kStockChangedNotification = "NOTI_MSG_IAP_ITEM_AMOUNT_CHANGED";

// A button of two sheet frames, normal and pressed.
engine::MenuItemSprite* frameButton(const std::string& normal, const std::string& pressed,
                                    engine::MenuItem::Callback callback);

// A two-state switch of an "on" and an "off" button (each a normal and a pressed frame). The
// item listed first is the one shown, so a muted switch starts on its off picture; every tap
// shows the other item, then runs the callback.
engine::MenuItemToggle* soundSwitch(const char* on, const char* onPressed, const char* off, const char* offPressed,
                                    bool muted, engine::MenuItem::Callback callback);

// Whether the screens offer More games: only with something to show (games the promotion service
// lists, its page, or the host's own page of more games); a host may leave it out altogether (the
// browser's page).
void setMoreGamesOffered(bool offered);
bool moreGamesOffered();
// A More games button of two sheet frames, shown exactly while More games is offered: when it
// is built, and again whenever the promotion service's configuration changes while it is on
// screen; `changed` (may be empty) runs after each change of whether it shows.
engine::MenuItemSprite* moreGamesButton(const std::string& normal, const std::string& pressed,
                                        engine::MenuItem::Callback callback, std::function<void()> changed = {});

// The screen over which a dialog opens: the running scene's first layer; null during a scene
// change.
engine::Node* runningScreen();

// Replaces the running scene through a fade of `seconds`; nothing for no scene.
void fadeTo(engine::Scene* scene, float seconds);
// A new scene holding `layer` (none when it is null).
engine::Scene* sceneWith(engine::Node* layer);

// Texts of the desktop's own dialogs, in the popup box's fonts.
inline constexpr const char* kDialogFont = "fonts/HelveticaNeue-Medium.ttf";
inline constexpr const char* kDialogTextFont = "fonts/HelveticaNeue.ttf";
engine::Label* dialogLabel(const std::string& text, float fontSize, const char* font = kDialogFont);
// The popup box's stretched panel, `size` large, anchored at its centre.
engine::Node* dialogPanel(const engine::Size& size);
// The popup box's button with `text` on it.
engine::MenuItemSprite* textButton(const std::string& text, engine::MenuItem::Callback callback);

// A desktop dialog's frame: a shade over the screen, the panel, and the title near the panel's
// top, its middle `titleDrop` below the top edge. The dialog's own items go above it, at
// kDialogContentZOrder, and its focus ring at kDialogFocusZOrder.
inline constexpr int kDialogContentZOrder = 2;
inline constexpr int kDialogFocusZOrder = 3;
struct DialogFrame {
    engine::Size size;
    std::string title;
    float titleSize = 44.0f;
    float titleDrop = 55.0f;
    std::uint8_t shade = 160;
};
// Adds the frame to `layer`, the panel centred on `centre`.
void addDialogFrame(engine::Node* layer, const engine::Vec2& centre, const DialogFrame& frame);

// A short note ("copied") near the bottom of the running screen that fades after a moment;
// false when no screen runs (a scene change).
inline constexpr int kNoteZOrder = 900;
bool showNote(const std::string& text);

void playClick();
// What the two sound switches do: mute what plays, or unmute it (music restarts with `track`).
void flipSound();
void flipMusic(const char* track);
void logKeyPressed(engine::EventKeyboard::KeyCode key);
void logKeyReleased(engine::EventKeyboard::KeyCode key);

}  // namespace screenkit
