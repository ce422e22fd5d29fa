#pragma once

#include "screens/DialogLayer.h"

namespace engine {
class MenuItem;
class MenuItemToggle;
}  // namespace engine

class VolumeSlider;

// The settings panel over a shade, opened from the main menu and from the pause overlay: music
// and effects volume, colour symbols, fullscreen and vsync, each applied and kept the moment it
// changes, and the way to the Controls page. It is modal: it takes every touch and key while it
// is up. Done or the back key closes it. Fullscreen is greyed out without a window, and follows
// the window however it changes (F11 while the panel is up).
class SettingsLayer : public DialogLayer {
public:
    static constexpr const char* kTitle = "Settings";
    // Above the pause overlay and the shop.
    static constexpr int kZOrder = 800;

    static SettingsLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    void close();

    VolumeSlider* getMusicSlider() const { return _music; }
    VolumeSlider* getEffectsSlider() const { return _effects; }
    engine::MenuItemToggle* getColourSymbolsSwitch() const { return _colourSymbols; }
    engine::MenuItemToggle* getFullscreenSwitch() const { return _fullscreen; }
    // Null where the host offers no vsync.
    engine::MenuItemToggle* getVsyncSwitch() const { return _vsync; }
    // Opens the Controls page over the panel.
    engine::MenuItem* getControlsButton() const { return _controlsButton; }

private:
    bool takeKeyPressed(engine::EventKeyboard::KeyCode key) override;
    void onBack() override;
    void addRow(const char* label, engine::MenuItem* control, float y);
    VolumeSlider* sliderUnderFocus() const;
    void showFullscreenState(engine::Ref*);

    // Children: the tree owns them.
    VolumeSlider* _music = nullptr;
    VolumeSlider* _effects = nullptr;
    engine::MenuItemToggle* _colourSymbols = nullptr;
    engine::MenuItemToggle* _fullscreen = nullptr;
    engine::MenuItemToggle* _vsync = nullptr;
    engine::Node* _controls = nullptr;
    engine::MenuItem* _controlsButton = nullptr;
    VolumeSlider* _dragged = nullptr;
};
