#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct AudioRequest {
    enum class Kind {
        LoadMusic,
        LoadEffect,
        UnloadEffect,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        PlayEffect,
        StopEffect,
        PauseEffect,
        ResumeEffect,
        StopAllEffects,
        PauseAllEffects,
        ResumeAllEffects,
    };

    Kind kind;
    std::string path;           // loads, unloads and plays
    unsigned id = 0;            // effect calls
    EffectOptions options;      // PlayEffect; PlayMusic keeps its loop flag in options.loop
    std::size_t byteCount = 0;  // loads
};

// Plays nothing and records every request, for tests that assert which sounds were asked
// for. Music counts as playing from its play until a pause or stop, whatever the loop flag.
class RecordingAudioBackend : public AudioBackend {
public:
    const std::vector<AudioRequest>& requests() const { return _requests; }
    void clear() { _requests.clear(); }
    // Paths of the requests of one kind, in order.
    std::vector<std::string> pathsOf(AudioRequest::Kind kind) const;
    std::size_t countOf(AudioRequest::Kind kind) const;
    // Loads fail while this is off, as for bytes that are not a sound.
    void setAcceptLoads(bool accept) { _acceptLoads = accept; }

    bool loadMusic(const std::string& path, Data bytes) override;
    bool loadEffect(const std::string& path, Data bytes) override;
    void unloadEffect(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return _musicState == MusicState::Playing; }
    void setMusicVolume(float volume) override { _musicVolume = volume; }
    float musicVolume() const { return _musicVolume; }
    void playEffect(unsigned id, const std::string& path, const EffectOptions& options) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

private:
    enum class MusicState { Stopped, Playing, Paused };

    void record(AudioRequest::Kind kind, const std::string& path = {}, unsigned id = 0, EffectOptions options = {},
                std::size_t byteCount = 0);

    std::vector<AudioRequest> _requests;
    MusicState _musicState = MusicState::Stopped;
    bool _acceptLoads = true;
    float _musicVolume = 1.0f;
};

}  // namespace engine
