#pragma once

#include "engine/base/Ref.h"

namespace orvgames {

// The game's sound switchboard: effects and music play only while their switch is on. The two
// mute flags mirror the settings store and every change is written through to it.
// Main thread only.
class ORVAudioManager : public engine::Ref {
public:
    // Created on first use, with both flags read from the settings store's cache.
    static ORVAudioManager* getInstance();
    static void destroyInstance();
    // Re-reads both flags from the settings store's cache.
    bool init();

    // The effect's id, or 0 (nothing played) while effects are muted.
    unsigned playSound(const char* file);
    unsigned playSound(const char* file, bool loop);
    void stopSound(unsigned id);
    void stopAllSounds();
    void enableSound();
    // Also stops every effect that is playing.
    void disableSound();

    // Resumes the track already playing, else starts `file`: a call while another track
    // plays does not switch tracks. Nothing while music is muted.
    void playBGSound(const char* file, bool loop);
    // Unmutes and plays `file` looped.
    void enableBGSound(const char* file);
    void enableBGSoundWithoutPlay();
    // Pauses the music and mutes.
    void disableBGSound();
    // These three do nothing while music is muted.
    void pauseBGSound();
    void resumeBGSound();
    void stopBGSound();

    bool isSoundMuted() const { return _isSoundMuted; }
    bool isBGSoundMuted() const { return _isBGSoundMuted; }

private:
    ORVAudioManager() = default;
    ~ORVAudioManager() override = default;

    bool _isSoundMuted = false;
    bool _isBGSoundMuted = false;
};

}  // namespace orvgames
