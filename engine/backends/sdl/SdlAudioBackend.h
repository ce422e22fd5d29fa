#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

struct MixerLibrary;

// Plays music and effects through SDL_mixer (opened with the first backend) from the bytes AudioEngine hands over (so encrypted
// assets play). Effects mix on a fixed set of channels; the oldest sound loses its channel when
// all are busy. Pitch is not supported: effects play at their own rate.
class SdlAudioBackend : public AudioBackend {
public:
    // Opens the audio device; without one, logs one line and returns the silent backend.
    static std::unique_ptr<AudioBackend> create();
    ~SdlAudioBackend() override;

    bool loadMusic(const std::string& path, Data bytes) override;
    bool loadEffect(const std::string& path, Data bytes) override;
    void unloadEffect(const std::string& path) override;

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    void playEffect(unsigned id, const std::string& path, const EffectOptions& options) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    // Whether the effect still sounds (paused counts).
    bool isEffectPlaying(unsigned id) const;

private:
    struct Music {
        Data bytes;  // SDL_mixer streams music from these while it plays
        _Mix_Music* music = nullptr;
    };

    explicit SdlAudioBackend(const MixerLibrary& mix);
    // The channel playing effect `id`, or -1 once it has finished or lost its channel.
    int channelOf(unsigned id) const;

    const MixerLibrary& _mix;
    std::unordered_map<std::string, Music> _music;
    std::unordered_map<std::string, Mix_Chunk*> _effects;
    // Effect id by channel; a channel reused for another effect forgets the old id.
    std::vector<unsigned> _channelEffect;
    std::vector<Mix_Chunk*> _channelChunk;
};

}  // namespace engine
