/*
 * Puts two mute switches, one for effects and one for music, between the game and the audio
 * engine. The single instance is made on first use and loads both flags in init. Play calls check
 * their flag first, while the enable and disable calls change flag and store together. Stopping
 * effects ignores the flag; pausing, resuming and stopping music obey it.
 */
#include "Base/ORVAudioManager.h"

#include "Data/ORVUserDefaultManager.h"
#include "engine/audio/AudioEngine.h"

namespace orvgames {
namespace {

ORVAudioManager* instance = nullptr;

engine::AudioEngine& audio()
{
    return engine::AudioEngine::getInstance();
}
ORVUserDefaultManager& settings()
{
    return *ORVUserDefaultManager::getInstance();
}

}  // namespace

ORVAudioManager* ORVAudioManager::getInstance()
{
    if (!instance) {
        instance = new ORVAudioManager();
        instance->init();
    }
    return instance;
}

// The next getInstance call builds a new instance, which loads the flags again.
void ORVAudioManager::destroyInstance()
{
    if (instance) {
        instance->release();
    }
    instance = nullptr;
}

bool ORVAudioManager::init()
{
    _isSoundMuted = settings().getSound(false);
    _isBGSoundMuted = settings().getBGSound(false);
    return true;
}

unsigned ORVAudioManager::playSound(const char* file)
{
    return playSound(file, false);
}

unsigned ORVAudioManager::playSound(const char* file, bool loop)
{
    if (_isSoundMuted) {
        return 0;
    }
    return audio().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void ORVAudioManager::stopSound(unsigned id)
{
    audio().stopEffect(id);
}

void ORVAudioManager::stopAllSounds()
{
    audio().stopAllEffects();
}

void ORVAudioManager::enableSound()
{
    if (_isSoundMuted) {
        _isSoundMuted = false;
        // The store holds the muted state, not the enabled one, so switching sound on writes
        // false.
        settings().setSound(false);
    }
}

void ORVAudioManager::disableSound()
{
    if (!_isSoundMuted) {
        _isSoundMuted = true;
        settings().setSound(true);
        stopAllSounds();
    }
}

void ORVAudioManager::playBGSound(const char* file, bool loop)
{
    if (_isBGSoundMuted) {
        return;
    }
    if (audio().isBackgroundMusicPlaying()) {
        audio().resumeBackgroundMusic();
    } else {
        audio().playBackgroundMusic(file, loop);
    }
}

void ORVAudioManager::enableBGSound(const char* file)
{
    // The flag must be cleared before playBGSound, which would otherwise return at once. Unlike
    // the other switches, this one has no check for a change: it writes the store and asks for
    // music even when music was already on.
    _isBGSoundMuted = false;
    settings().setBGSound(false);
    playBGSound(file, true);
}

void ORVAudioManager::enableBGSoundWithoutPlay()
{
    if (_isBGSoundMuted) {
        _isBGSoundMuted = false;
        settings().setBGSound(false);
    }
}

void ORVAudioManager::disableBGSound()
{
    if (!_isBGSoundMuted) {
        audio().pauseBackgroundMusic();
        _isBGSoundMuted = true;
        settings().setBGSound(true);
    }
}

void ORVAudioManager::pauseBGSound()
{
    if (!_isBGSoundMuted) {
        audio().pauseBackgroundMusic();
    }
}

void ORVAudioManager::resumeBGSound()
{
    if (!_isBGSoundMuted) {
        audio().resumeBackgroundMusic();
    }
}

void ORVAudioManager::stopBGSound()
{
    if (!_isBGSoundMuted) {
        audio().stopBackgroundMusic();
    }
}

}  // namespace orvgames
