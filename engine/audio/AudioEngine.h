#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Music and sound effects for the game, played by the installed backend (silent until one is
// set). Sound files are read through FileUtils, so encrypted assets play; each file is read
// once and handed to the backend, and a file that cannot be read or played logs one line and
// is tried again the next time it is asked for. Requests go to the backend even then, so a
// recording backend sees every sound the game asked for. Main thread only.
class AudioEngine {
public:
    static AudioEngine& getInstance();

    // Sounds are loaded again into the new backend, and music asked for and not stopped starts
    // again in it: a device opened after the game began (once its first frame shows) plays what
    // the game already asked for. nullptr puts the silent backend back and forgets the music.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& getBackend() { return *_backend; }

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;

    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    // Returns the effect's id, never 0. Pan is clamped to -1..1 and gain to 0..1.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();

    // 0 .. 1 (clamped). The music volume applies to the track playing too; the effects volume
    // scales the gain of every effect played after it.
    void setMusicVolume(float volume);
    float getMusicVolume() const { return _musicVolume; }
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return _effectsVolume; }

private:
    AudioEngine();

    enum class Kind { Music, Effect };
    // True when the backend holds the sound.
    bool ensureLoaded(Kind kind, const std::string& path);

    // The music asked for last, until it is stopped.
    struct Music {
        std::string path;
        bool loop = false;
        bool paused = false;
    };

    std::unique_ptr<AudioBackend> _backend;
    std::optional<Music> _music;
    std::unordered_set<std::string> _loadedMusic;
    std::unordered_set<std::string> _loadedEffects;
    std::unordered_set<std::string> _reportedFailures;
    unsigned _lastEffectId = 0;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
};

}  // namespace engine
