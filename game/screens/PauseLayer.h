#pragma once

#include "engine/nodes/Layer.h"

namespace engine {
class FocusRing;
class MenuItemToggle;
}  // namespace engine

// The panel over the paused board: Resume, Restart, Menu and Shop, the two sound switches, and
// the ways to the settings panel and the Controls page.
// It takes every touch while it is up, so the board below hears none. It reaches the game scene
// through its parent.
class PauseLayer : public engine::Layer {
public:
    static constexpr const char* kMusic = "sound/bg_gameplay.mp3";
    static constexpr int kPauseShadeTag = 45986;
    static constexpr float kMenuFadeSeconds = 1.0f;

    static PauseLayer* create();
    bool init() override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // The focus keys stay here; the back key and P go on to the game scene, which resumes.
    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event) override;

    void menuResumeCallback(engine::Ref* sender);
    void menuReplayCallback(engine::Ref* sender);
    void menuMenuCallback(engine::Ref* sender);
    // The Shop button.
    void menuMoreCallback(engine::Ref* sender);
    // Opens the settings panel over the overlay.
    void menuSettingsCallback(engine::Ref* sender);
    // Opens the Controls page over the overlay.
    void menuControlsCallback(engine::Ref* sender);
    void menuSoundCallBack(engine::Ref* sender);
    void menuBGSoundCallBack(engine::Ref* sender);

    engine::FocusRing* getFocusRing() const { return _focus; }

private:
    void addSettingsButton(const engine::Node* panel);
    void addControlsButton(const engine::Node* panel);
    void addSwitches(const engine::Vec2& panelPosition);
    void addColumn(const engine::Vec2& origin, const engine::Size& size);
    static bool resumesTheGame(engine::EventKeyboard::KeyCode key);

    engine::FocusRing* _focus = nullptr;  // a child
};
