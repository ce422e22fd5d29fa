#include "screens/PlayerSettings.h"

#include <algorithm>

#include "Data/ORVUserDefaultManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/DisplayControl.h"
#include "gameplay/board/Ball.h"

namespace {

// The stored choices default to the same values that load() falls back on when a key is absent.
struct Choices {
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    bool colourSymbols = false;
    bool colourSymbolsForThisRun = false;
    bool vsync = false;
};

Choices& choices()
{
    static Choices stored;
    return stored;
}

orvgames::ORVUserDefaultManager* store()
{
    return orvgames::ORVUserDefaultManager::getInstance();
}

// May be null when the host has no display control, so each caller checks it.
engine::DisplayControl* display()
{
    return engine::Application::getInstance().getDisplayControl();
}

// A damaged stored volume (not a number, out of range) plays at the nearest sound level.
float volumeFrom(float stored)
{
    // Not-a-number fails the comparison and becomes 0, as does -0.2; 1.7 becomes 1. Testing for >=
    // 0 is what catches it, since clamping alone would let it through.
    return stored >= 0.0f ? std::min(stored, 1.0f) : 0.0f;
}

void applyColourSymbols()
{
    Ball::setColourSymbolsShown(PlayerSettings::colourSymbols());
}

}  // namespace

void PlayerSettings::load()
{
    Choices& c = choices();
    c.musicVolume = volumeFrom(store()->getFloatForKey(kMusicVolumeKey, 1.0f));
    c.effectsVolume = volumeFrom(store()->getFloatForKey(kEffectsVolumeKey, 1.0f));
    c.colourSymbols = store()->getBoolForKey(kColourSymbolsKey, false);
    // Clears a request made earlier, so showColourSymbolsForThisRun() has to be called after
    // load() to last.
    c.colourSymbolsForThisRun = false;
    c.vsync = store()->getBoolForKey(kVsyncKey, false);
    engine::AudioEngine::getInstance().setMusicVolume(c.musicVolume);
    engine::AudioEngine::getInstance().setEffectsVolume(c.effectsVolume);
    applyColourSymbols();
    if (engine::DisplayControl* host = display()) {
        host->setVsync(c.vsync);
    }
    engine::log("settings: music volume %g, effects volume %g, colour symbols %s, vsync %s", c.musicVolume,
                c.effectsVolume, c.colourSymbols ? "on" : "off", c.vsync ? "on" : "off");
}

float PlayerSettings::musicVolume()
{
    return choices().musicVolume;
}

void PlayerSettings::setMusicVolume(float volume)
{
    // Clamped before it is stored or applied, so 1.3 is kept and played as 1.
    choices().musicVolume = std::clamp(volume, 0.0f, 1.0f);
    store()->setFloatForKey(kMusicVolumeKey, choices().musicVolume);
    engine::AudioEngine::getInstance().setMusicVolume(choices().musicVolume);
}

float PlayerSettings::effectsVolume()
{
    return choices().effectsVolume;
}

void PlayerSettings::setEffectsVolume(float volume)
{
    choices().effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    store()->setFloatForKey(kEffectsVolumeKey, choices().effectsVolume);
    engine::AudioEngine::getInstance().setEffectsVolume(choices().effectsVolume);
}

bool PlayerSettings::colourSymbols()
{
    return choices().colourSymbols || choices().colourSymbolsForThisRun;
}

void PlayerSettings::setColourSymbols(bool on)
{
    // Switching off ends the one-run request too: the player sees what they chose.
    choices().colourSymbolsForThisRun = false;
    choices().colourSymbols = on;
    store()->setBoolForKey(kColourSymbolsKey, on);
    applyColourSymbols();
}

void PlayerSettings::showColourSymbolsForThisRun()
{
    // Not written to the store, so the player's own choice is untouched.
    choices().colourSymbolsForThisRun = true;
    applyColourSymbols();
}

bool PlayerSettings::fullscreen()
{
    // Asked of the host each time, with no copy kept here that could fall out of step with the
    // window.
    const engine::DisplayControl* host = display();
    return host && host->isFullscreen();
}

void PlayerSettings::setFullscreen(bool on)
{
    if (engine::DisplayControl* host = display()) {
        host->setFullscreen(on);
    }
}

bool PlayerSettings::vsync()
{
    return choices().vsync;
}

void PlayerSettings::setVsync(bool on)
{
    choices().vsync = on;
    // Stored even without a display, so the choice can be applied at a later launch that has one.
    store()->setBoolForKey(kVsyncKey, on);
    if (engine::DisplayControl* host = display()) {
        host->setVsync(on);
    }
}
