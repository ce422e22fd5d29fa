#pragma once

#include <string>

#include "engine/base/Data.h"

namespace engine {

struct EffectOptions {
    bool loop = false;
    float pitch = 1.0f;  // playback rate; a backend that cannot shift pitch plays at 1
    float pan = 0.0f;    // -1 left .. 1 right
    float gain = 1.0f;   // 0 .. 1
};

// What makes the sound behind AudioEngine. Sounds arrive once as the bytes of a whole file,
// already through the file reader's decode hook, under the name the game uses; later calls
// name them. A name that was never loaded plays nothing. Main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // The backend keeps what it needs of the bytes; false when they are not a sound it can play.
    virtual bool loadMusic(const std::string& path, Data bytes) = 0;
    virtual bool loadEffect(const std::string& path, Data bytes) = 0;
    virtual void unloadEffect(const std::string& path) = 0;

    // One track at a time: playing another replaces the current one.
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // True while a track plays: not when paused, stopped or finished.
    virtual bool isMusicPlaying() const = 0;
    // 0 .. 1, for the track playing and those after it.
    virtual void setMusicVolume(float volume) = 0;

    // Ids are never reused; a call naming an effect that has finished does nothing.
    virtual void playEffect(unsigned id, const std::string& path, const EffectOptions& options) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
};

}  // namespace engine
