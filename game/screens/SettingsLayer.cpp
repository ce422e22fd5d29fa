#include "screens/SettingsLayer.h"

#include <functional>

#include "engine/events/NotificationCenter.h"
#include "engine/platform/Application.h"
#include "engine/platform/DisplayControl.h"
#include "engine/render/Label.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemToggle.h"
#include "screens/ControlsLayer.h"
#include "screens/PlayerSettings.h"
#include "screens/ScreenKit.h"
#include "screens/VolumeSlider.h"

namespace {

using Key = engine::EventKeyboard::KeyCode;

constexpr engine::Size kPanelSize{640, 560};
// Labels start this far left of the centre; controls are centred this far right of it.
constexpr float kLabelX = -280.0f;
constexpr float kControlX = 130.0f;
constexpr float kRowGap = 70.0f;
// Controls and Done, side by side under the rows.
constexpr float kButtonsApart = 240.0f;

// An Off/On switch showing `on`; the callback gets the new state.
engine::MenuItemToggle* onOffSwitch(bool on, std::function<void(bool)> changed)
{
    engine::MenuItemToggle* toggle = engine::MenuItemToggle::createWithCallback(
        [changed = std::move(changed)](engine::Ref* sender) {
            screenkit::playClick();
            // The items are listed Off then On whatever the start state, so index 1 means on; the
            // toggle has already moved to the new item when this runs.
            changed(static_cast<engine::MenuItemToggle*>(sender)->getSelectedIndex() == 1);
        },
        screenkit::textButton("Off", nullptr), screenkit::textButton("On", nullptr));
    toggle->setSelectedIndex(on ? 1 : 0);
    return toggle;
}

}  // namespace

SettingsLayer* SettingsLayer::create()
{
    return engine::createWithInit<SettingsLayer>();
}

bool SettingsLayer::init()
{
    if (!initDialog({.size = kPanelSize, .title = kTitle, .titleDrop = 55})) {
        return false;
    }
    _controls = engine::Menu::create();
    _controls->setPosition(engine::Vec2::ZERO);
    addChild(_controls, screenkit::kDialogContentZOrder);

    _music = VolumeSlider::create(PlayerSettings::musicVolume(), [](float v) { PlayerSettings::setMusicVolume(v); });
    _effects =
        VolumeSlider::create(PlayerSettings::effectsVolume(), [](float v) { PlayerSettings::setEffectsVolume(v); });
    _colourSymbols =
        onOffSwitch(PlayerSettings::colourSymbols(), [](bool on) { PlayerSettings::setColourSymbols(on); });
    _fullscreen = onOffSwitch(PlayerSettings::fullscreen(), [](bool on) { PlayerSettings::setFullscreen(on); });
    // Without a window there is nothing to fill the screen with.
    const engine::DisplayControl* display = engine::Application::getInstance().getDisplayControl();
    _fullscreen->setEnabled(display != nullptr);
    if (!display || display->offersVsync()) {
        _vsync = onOffSwitch(PlayerSettings::vsync(), [](bool on) { PlayerSettings::setVsync(on); });
    }

    float y = kPanelSize.height / 2 - 130;
    addRow("Music", _music, y);
    addRow("Effects", _effects, y -= kRowGap);
    addRow("Colour symbols", _colourSymbols, y -= kRowGap);
    addRow("Fullscreen", _fullscreen, y -= kRowGap);
    if (_vsync) {
        addRow("Vsync", _vsync, y -= kRowGap);
    }
    _controlsButton = screenkit::textButton("Controls", [this](engine::Ref*) {
        screenkit::playClick();
        addChild(ControlsLayer::create(), ControlsLayer::kZOrder);
    });
    engine::MenuItem* done = screenkit::textButton("Done", [this](engine::Ref*) {
        screenkit::playClick();
        close();
    });
    const float buttonsY = y - kRowGap - 10;
    _controlsButton->setPosition(_visibleCenter + engine::Vec2{-kButtonsApart / 2, buttonsY});
    done->setPosition(_visibleCenter + engine::Vec2{kButtonsApart / 2, buttonsY});
    _controls->addChild(_controlsButton);
    _controls->addChild(done);
    _focus->addItem(_controlsButton);
    _focus->addItem(done);
    _focus->focus(_music);
    return true;
}

void SettingsLayer::onEnter()
{
    DialogLayer::onEnter();
    engine::NotificationCenter::getInstance()->addObserver(this, &SettingsLayer::showFullscreenState,
                                                           engine::DisplayControl::kFullscreenChanged);
    // The window may have changed while the panel was away.
    showFullscreenState(nullptr);
}

void SettingsLayer::onExit()
{
    engine::NotificationCenter::getInstance()->removeObserver(this, engine::DisplayControl::kFullscreenChanged);
    DialogLayer::onExit();
}

void SettingsLayer::showFullscreenState(engine::Ref*)
{
    _fullscreen->setSelectedIndex(PlayerSettings::fullscreen() ? 1 : 0);
}

void SettingsLayer::addRow(const char* label, engine::MenuItem* control, float y)
{
    engine::Label* text = screenkit::dialogLabel(label, 30, screenkit::kDialogTextFont);
    text->setAnchorPoint({0.0f, 0.5f});
    text->setPosition(_visibleCenter + engine::Vec2{kLabelX, y});
    addChild(text, screenkit::kDialogContentZOrder);
    control->setPosition(_visibleCenter + engine::Vec2{kControlX, y});
    // Sliders take their touches from this layer, so no menu may claim them.
    if (dynamic_cast<VolumeSlider*>(control)) {
        addChild(control, screenkit::kDialogContentZOrder);
    } else {
        // The menu stands at zero, so its children use the same coordinates as the layer's.
        _controls->addChild(control);
    }
    _focus->addItem(control);
}

VolumeSlider* SettingsLayer::sliderUnderFocus() const
{
    // Null when a switch or Done has the focus.
    return dynamic_cast<VolumeSlider*>(_focus->getFocusedItem());
}

void SettingsLayer::close()
{
    // This can free the layer, so callers do nothing after it.
    removeFromParentAndCleanup(true);
}

bool SettingsLayer::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    for (VolumeSlider* slider : {_music, _effects}) {
        if (slider->contains(touch->getLocation())) {
            // Remembering the slider lets the drag go on when the finger leaves it; the follow()
            // here makes a plain tap set the volume too.
            _dragged = slider;
            _focus->focus(slider);
            slider->follow(touch->getLocation());
        }
    }
    return true;
}

void SettingsLayer::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    if (_dragged) {
        _dragged->follow(touch->getLocation());
    }
}

void SettingsLayer::onTouchEnded(engine::Touch*, engine::Event*)
{
    _dragged = nullptr;
}

void SettingsLayer::onTouchCancelled(engine::Touch*, engine::Event*)
{
    _dragged = nullptr;
}

// Left and right change a focused slider; other keys, and arrows on a switch, are reported as not
// taken.
bool SettingsLayer::takeKeyPressed(Key key)
{
    VolumeSlider* slider = sliderUnderFocus();
    if (slider && (key == Key::KEY_LEFT_ARROW || key == Key::KEY_RIGHT_ARROW)) {
        slider->step(key == Key::KEY_RIGHT_ARROW);
        return true;
    }
    return false;
}

void SettingsLayer::onBack()
{
    screenkit::playClick();
    close();
}
