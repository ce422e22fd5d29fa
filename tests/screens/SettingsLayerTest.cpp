#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Application.h"
#include "engine/platform/DisplayControl.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/MenuItemToggle.h"
#include "gameplay/board/Ball.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/scene/GameLayer.h"
#include "screens/ControlsLayer.h"
#include "screens/LayerWelcome.h"
#include "screens/PauseLayer.h"
#include "screens/PlayerSettings.h"
#include "screens/SettingsLayer.h"
#include "screens/VolumeSlider.h"

namespace {

class SettingsLayerTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The settings are static, so they are read again from the store that the base fixture has
        // just prepared.
        PlayerSettings::load();
    }
    void TearDown() override
    {
        ScreenFixture::TearDown();
        // They outlive the fixture as well; loading once more keeps this test's values from
        // reaching the next.
        PlayerSettings::load();
    }
    // The gear: the main menu's last focusable button.
    void openFromTheMainMenu()
    {
        show(LayerWelcome::scene());
        // From the first focus, back-tab wraps round to the last button.
        host().pressKey(Key::KEY_BACK_TAB);
        host().pressKey(Key::KEY_ENTER);
        host().step();
    }
};

}  // namespace

TEST_F(SettingsLayerTest, TheMainMenuGearOpensItAndKeysChangeEveryChoiceAtOnce)
{
    openFromTheMainMenu();
    auto* panel = find<SettingsLayer>();
    ASSERT_NE(panel, nullptr);
    engine::FocusRing* ring = panel->getFocusRing();
    EXPECT_EQ(ring->getFocusedItem(), panel->getMusicSlider());

    // Each press takes off 0.1: from the full 1.0 to 0.9, then 0.8.
    host().pressKey(Key::KEY_LEFT_ARROW);
    host().pressKey(Key::KEY_LEFT_ARROW);
    EXPECT_FLOAT_EQ(PlayerSettings::musicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance().getMusicVolume(), 0.8f);
    EXPECT_EQ(ring->getFocusedItem(), panel->getMusicSlider()) << "left and right move the knob, not the focus";

    host().pressKey(Key::KEY_DOWN_ARROW);
    EXPECT_EQ(ring->getFocusedItem(), panel->getEffectsSlider());
    host().pressKey(Key::KEY_LEFT_ARROW);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance().getEffectsVolume(), 0.9f);

    host().pressKey(Key::KEY_DOWN_ARROW);
    EXPECT_EQ(ring->getFocusedItem(), panel->getColourSymbolsSwitch());
    host().pressKey(Key::KEY_ENTER);
    EXPECT_TRUE(PlayerSettings::colourSymbols());
    EXPECT_TRUE(Ball::colourSymbolsShown());
    EXPECT_EQ(panel->getColourSymbolsSwitch()->getSelectedIndex(), 1u) << "shows On";

    host().pressKey(Key::KEY_DOWN_ARROW);
    EXPECT_EQ(ring->getFocusedItem(), panel->getVsyncSwitch()) << "fullscreen is greyed out without a window";
    host().pressKey(Key::KEY_ENTER);
    EXPECT_TRUE(PlayerSettings::vsync());

    // Kept: the store holds what the panel shows.
    restart();
    // Loading overwrites the values in memory, so the checks below see what was saved.
    PlayerSettings::load();
    EXPECT_FLOAT_EQ(PlayerSettings::musicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(PlayerSettings::effectsVolume(), 0.9f);
    EXPECT_TRUE(PlayerSettings::colourSymbols());
    EXPECT_TRUE(PlayerSettings::vsync());

    host().pressKey(Key::KEY_BACK);
    EXPECT_EQ(find<SettingsLayer>(), nullptr);
    EXPECT_NE(find<LayerWelcome>(), nullptr) << "back closes the panel, not the menu";
}

TEST_F(SettingsLayerTest, TheKnobFollowsTheFinger)
{
    openFromTheMainMenu();
    auto* panel = find<SettingsLayer>();
    ASSERT_NE(panel, nullptr);
    VolumeSlider* effects = panel->getEffectsSlider();
    const engine::Rect track = engine::FocusRing::worldRect(effects);
    // The drag ends 30 units left of the track, and the volume stops at 0 instead of going
    // negative.
    host().drag(centreOf(effects), {track.getMinX() - 30.0f, track.getMidY()});
    EXPECT_FLOAT_EQ(PlayerSettings::effectsVolume(), 0.0f);
    // The knob now sits at the left end, so the drag starts there. Halfway along is 0.5, and the
    // 10 units of upward drift do not count.
    host().drag({track.getMinX(), track.getMidY()}, {track.getMidX(), track.getMidY() + 10.0f});
    EXPECT_NEAR(PlayerSettings::effectsVolume(), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(PlayerSettings::musicVolume(), 1.0f) << "the other slider stays";
    // A tap on the panel beside the sliders reaches nothing below.
    host().tap({track.getMidX(), track.getMaxY() + 120.0f});
    EXPECT_NE(find<SettingsLayer>(), nullptr);
}

TEST_F(SettingsLayerTest, ThePauseOverlayOpensItAndBackReturnsToTheOverlay)
{
    LevelManager::sharedLevelManager()->currentLevel = 1;
    show(GameLayer::scene());
    host().runFor(1.0f);
    host().pressKey(Key::KEY_P);
    host().runFor(0.6f);
    auto* pause = dynamic_cast<PauseLayer*>(find<GameLayer>()->getPauseOverlay());
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(pause->getParent(), nullptr);
    host().pressKey(Key::KEY_BACK_TAB);
    host().pressKey(Key::KEY_ENTER);
    host().step();
    ASSERT_NE(find<ControlsLayer>(), nullptr) << "Controls is the overlay's last button";
    host().pressKey(Key::KEY_BACK);
    EXPECT_EQ(find<ControlsLayer>(), nullptr);
    host().pressKey(Key::KEY_BACK_TAB);
    host().pressKey(Key::KEY_ENTER);
    host().step();
    ASSERT_NE(find<SettingsLayer>(), nullptr) << "the gear comes before it";

    // The settings panel leads to the Controls page too; Done there comes back to the panel.
    tap(find<SettingsLayer>()->getControlsButton());
    ASSERT_NE(find<ControlsLayer>(), nullptr);
    tap(find<ControlsLayer>()->getDoneButton());
    EXPECT_EQ(find<ControlsLayer>(), nullptr);
    ASSERT_NE(find<SettingsLayer>(), nullptr);

    host().pressKey(Key::KEY_BACK);
    EXPECT_EQ(find<SettingsLayer>(), nullptr);
    EXPECT_NE(pause->getParent(), nullptr) << "the game stays paused under its overlay";
    EXPECT_EQ(LevelManager::sharedLevelManager()->gameState, kGameStatePaused);
}

TEST_F(SettingsLayerTest, AHostThatPacesItsOwnFramesOffersNoVsync)
{
    struct BrowserDisplay final : engine::DisplayControl {
        bool isFullscreen() const override { return false; }
        void setFullscreen(bool) override {}
        void setVsync(bool) override {}
        bool offersVsync() const override { return false; }
    } display;
    engine::Application::getInstance().setDisplayControl(&display);
    openFromTheMainMenu();
    auto* panel = find<SettingsLayer>();
    engine::Application::getInstance().setDisplayControl(nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getVsyncSwitch(), nullptr);
    engine::FocusRing* ring = panel->getFocusRing();
    ring->focus(panel->getColourSymbolsSwitch());
    host().pressKey(Key::KEY_DOWN_ARROW);
    EXPECT_EQ(ring->getFocusedItem(), panel->getFullscreenSwitch()) << "fullscreen is the last choice";
}
