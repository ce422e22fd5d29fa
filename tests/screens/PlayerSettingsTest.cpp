#include "support/StoreFixture.h"

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/Application.h"
#include "engine/platform/DisplayControl.h"
#include "gameplay/board/Ball.h"
#include "screens/PlayerSettings.h"

namespace {

// The fields are public so that a test can change them without going through the settings and then
// see whether load() puts them back.
class FakeDisplay : public engine::DisplayControl {
public:
    bool isFullscreen() const override { return fullscreen; }
    void setFullscreen(bool on) override { fullscreen = on; }
    void setVsync(bool on) override { vsync = on; }
    bool fullscreen = false;
    bool vsync = false;
};

class PlayerSettingsTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        // The engine takes over the backend in the next step, so the plain pointer is fetched
        // before the move. It is valid until TearDown() replaces the backend.
        audio = backend.get();
        engine::AudioEngine::getInstance().setBackend(std::move(backend));
        engine::Application::getInstance().setDisplayControl(&display);
        // Comes after the display and the backend are in place, because loading applies the stored
        // values to them.
        PlayerSettings::load();
    }
    void TearDown() override
    {
        // The display is a member of this fixture, so the application has to let go of it before
        // the fixture is destroyed.
        engine::Application::getInstance().setDisplayControl(nullptr);
        engine::AudioEngine::getInstance().setBackend(nullptr);
        restart();
        // Loading again also ends a request for symbols in one run, which would otherwise reach
        // the next test.
        PlayerSettings::load();
        StoreFixture::TearDown();
    }
    // The display and the backend stay the same objects, so a test must reset them itself to see
    // what loading changes.
    void relaunch()
    {
        restart();
        PlayerSettings::load();
    }

    FakeDisplay display;
    engine::RecordingAudioBackend* audio = nullptr;
};

}  // namespace

TEST_F(PlayerSettingsTest, AFreshInstallationPlaysAtFullVolumeWithoutSymbols)
{
    EXPECT_FLOAT_EQ(PlayerSettings::musicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(PlayerSettings::effectsVolume(), 1.0f);
    EXPECT_FALSE(PlayerSettings::colourSymbols());
    EXPECT_FALSE(Ball::colourSymbolsShown());
    EXPECT_FALSE(PlayerSettings::vsync());
    EXPECT_FALSE(display.vsync);
}

TEST_F(PlayerSettingsTest, ChoicesApplyAtOnceAndSurviveARelaunch)
{
    PlayerSettings::setMusicVolume(0.3f);
    PlayerSettings::setEffectsVolume(0.6f);
    PlayerSettings::setColourSymbols(true);
    PlayerSettings::setVsync(true);
    EXPECT_FLOAT_EQ(audio->musicVolume(), 0.3f);
    EXPECT_TRUE(Ball::colourSymbolsShown());
    EXPECT_TRUE(display.vsync);
    engine::AudioEngine::getInstance().playEffect("sound/click.mp3", false, 1.0f, 0.0f, 0.5f);
    // The effect's own gain is multiplied by the effects volume: 0.5 * 0.6 = 0.3.
    EXPECT_FLOAT_EQ(audio->requests().back().options.gain, 0.3f);

    // These three go back to their first values by hand; otherwise the checks after the relaunch
    // would pass on what was left over.
    display.vsync = false;
    Ball::setColourSymbolsShown(false);
    audio->setMusicVolume(1.0f);
    relaunch();
    EXPECT_FLOAT_EQ(PlayerSettings::musicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(PlayerSettings::effectsVolume(), 0.6f);
    EXPECT_FLOAT_EQ(audio->musicVolume(), 0.3f);
    EXPECT_TRUE(Ball::colourSymbolsShown());
    EXPECT_TRUE(display.vsync);
    // Kept scrambled like every other setting.
    EXPECT_NE(raw().getStringForKey(PlayerSettings::kMusicVolumeKey, ""), "0.3");
    // A missing entry would also differ from 0.3, so this makes sure that something was stored.
    EXPECT_NE(raw().getStringForKey(PlayerSettings::kMusicVolumeKey, ""), "");
}

TEST_F(PlayerSettingsTest, SymbolsForOneRunAreNotKept)
{
    PlayerSettings::showColourSymbolsForThisRun();
    EXPECT_TRUE(PlayerSettings::colourSymbols());
    EXPECT_TRUE(Ball::colourSymbolsShown());
    relaunch();
    EXPECT_FALSE(PlayerSettings::colourSymbols());
    EXPECT_FALSE(Ball::colourSymbolsShown());

    // Switching them off in the panel wins over the run's request.
    PlayerSettings::showColourSymbolsForThisRun();
    PlayerSettings::setColourSymbols(false);
    EXPECT_FALSE(Ball::colourSymbolsShown());
}

TEST_F(PlayerSettingsTest, VolumesOutOfRangeAreHeldToIt)
{
    struct Case {
        const char* stored;
        float read;
    };
    // 7 is held to 1 and -2 to 0. Text that is no number reads as 0 and not as the full volume of
    // a fresh installation.
    for (const Case& c : {Case{"7", 1.0f}, Case{"-2", 0.0f}, Case{"loud", 0.0f}, Case{"0.25", 0.25f}}) {
        settings().setStringForKey(PlayerSettings::kEffectsVolumeKey, c.stored);
        relaunch();
        EXPECT_FLOAT_EQ(PlayerSettings::effectsVolume(), c.read) << c.stored;
    }
    // The limit also holds for a value set during the run, without a reload.
    PlayerSettings::setMusicVolume(1.5f);
    EXPECT_FLOAT_EQ(PlayerSettings::musicVolume(), 1.0f);
}

TEST_F(PlayerSettingsTest, FullscreenGoesToTheHostAndIsOffWithoutOne)
{
    PlayerSettings::setFullscreen(true);
    EXPECT_TRUE(display.fullscreen);
    EXPECT_TRUE(PlayerSettings::fullscreen());
    engine::Application::getInstance().setDisplayControl(nullptr);
    EXPECT_FALSE(PlayerSettings::fullscreen());
    // With no display control the call goes nowhere, so the fake display keeps the true it was
    // given before.
    PlayerSettings::setFullscreen(false);
    EXPECT_TRUE(display.fullscreen);
}
