/*
 * Passes the game's sound requests to the current backend and remembers enough of them to repeat
 * them to another one. Plays and preloads go through ensureLoaded, which reads a file and hands
 * its bytes over once per backend. The last music request and the music volume live here rather
 * than in the backend, which lets setBackend restore both.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

AudioEngine& AudioEngine::getInstance()
{
    static AudioEngine instance;
    return instance;
}

AudioEngine::AudioEngine() : _backend(std::make_unique<SilentAudioBackend>()) {}

// The order matters. The loaded sets describe the old backend, so they are cleared before
// ensureLoaded, which would otherwise return early and leave the new backend without the track.
// The volume is set before the music starts, so the track begins at the right level. Paused music
// is played and then paused, because a backend can only resume a track it was given.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend)
{
    if (!backend) {
        _music.reset();
    }
    // The assignment destroys the previous backend, so a reference taken earlier from getBackend()
    // is no longer valid.
    _backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    _backend->setMusicVolume(_musicVolume);
    _loadedMusic.clear();
    _loadedEffects.clear();
    _reportedFailures.clear();
    if (_music) {
        ensureLoaded(Kind::Music, _music->path);
        _backend->playMusic(_music->path, _music->loop);
        if (_music->paused) {
            _backend->pauseMusic();
        }
    }
}

void AudioEngine::setMusicVolume(float volume)
{
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    _backend->setMusicVolume(_musicVolume);
}

void AudioEngine::setEffectsVolume(float volume)
{
    _effectsVolume = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioEngine::ensureLoaded(Kind kind, const std::string& path)
{
    std::unordered_set<std::string>& loaded = kind == Kind::Music ? _loadedMusic : _loadedEffects;
    if (loaded.contains(path)) {
        return true;
    }
    Data bytes = FileUtils::getInstance().getDataFromFile(path);
    // Null bytes stop the test here, so a backend is not offered a file that could not be read.
    const bool ok = !bytes.isNull() && (kind == Kind::Music ? _backend->loadMusic(path, std::move(bytes))
                                                            : _backend->loadEffect(path, std::move(bytes)));
    if (ok) {
        loaded.insert(path);
        // A sound that loads is forgotten as a failure, so if it fails again after an unload it is
        // logged again.
        _reportedFailures.erase(path);
    } else if (_reportedFailures.insert(path).second) {
        logWarning("AudioEngine: cannot load the sound \"%s\"", path.c_str());
    }
    return ok;
}

void AudioEngine::preloadBackgroundMusic(const std::string& path)
{
    ensureLoaded(Kind::Music, path);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    // Stored before the load and whatever its result, so a track this backend refuses is still
    // offered to the next one.
    _music = Music{path, loop, false};
    ensureLoaded(Kind::Music, path);
    _backend->playMusic(path, loop);
}

void AudioEngine::stopBackgroundMusic()
{
    _music.reset();
    _backend->stopMusic();
}

void AudioEngine::pauseBackgroundMusic()
{
    if (_music) {
        _music->paused = true;
    }
    _backend->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic()
{
    if (_music) {
        _music->paused = false;
    }
    _backend->resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    return _backend->isMusicPlaying();
}

void AudioEngine::preloadEffect(const std::string& path)
{
    ensureLoaded(Kind::Effect, path);
}

void AudioEngine::unloadEffect(const std::string& path)
{
    // Forwarded only for a loaded effect: a second unload, or one after a failed load, stops here.
    if (_loadedEffects.erase(path) > 0) {
        _backend->unloadEffect(path);
    }
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain)
{
    ensureLoaded(Kind::Effect, path);
    // When the counter wraps from its maximum to 0, the second increment moves it on to 1.
    if (++_lastEffectId == 0) {
        ++_lastEffectId;
    }
    const unsigned id = _lastEffectId;
    // Clamped before scaling: a gain of 1.5 with an effects volume of 0.5 reaches the backend as
    // 0.5, not 0.75.
    _backend->playEffect(id, path,
                         {loop, pitch, std::clamp(pan, -1.0f, 1.0f), std::clamp(gain, 0.0f, 1.0f) * _effectsVolume});
    return id;
}

void AudioEngine::stopEffect(unsigned id)
{
    _backend->stopEffect(id);
}

void AudioEngine::pauseEffect(unsigned id)
{
    _backend->pauseEffect(id);
}

void AudioEngine::resumeEffect(unsigned id)
{
    _backend->resumeEffect(id);
}

void AudioEngine::stopAllEffects()
{
    _backend->stopAllEffects();
}

void AudioEngine::pauseAllEffects()
{
    _backend->pauseAllEffects();
}

void AudioEngine::resumeAllEffects()
{
    _backend->resumeAllEffects();
}

}  // namespace engine
