#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

// Accepts every sound and plays none: the default, and the choice of a muted or headless run.
class SilentAudioBackend : public AudioBackend {
public:
    bool loadMusic(const std::string&, Data) override { return true; }
    bool loadEffect(const std::string&, Data) override { return true; }
    void unloadEffect(const std::string&) override {}
    void playMusic(const std::string&, bool) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return false; }
    void setMusicVolume(float) override {}
    void playEffect(unsigned, const std::string&, const EffectOptions&) override {}
    void stopEffect(unsigned) override {}
    void pauseEffect(unsigned) override {}
    void resumeEffect(unsigned) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
};

}  // namespace engine
