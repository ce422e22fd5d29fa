/*
 * Plays sounds through SDL_mixer, reached by the function table from MixerLibrary. Loaded sounds
 * are kept by path: music with its file bytes, effects as decoded chunks. SDL_mixer knows
 * channels, not the engine's effect ids, so two tables indexed by channel record which id and
 * chunk were last started on each. channelOf uses them to turn an id back into a channel for stop,
 * pause and resume.
 */
#include "engine/backends/sdl/SdlAudioBackend.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include "engine/audio/SilentAudioBackend.h"
#include "engine/backends/sdl/MixerLibrary.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr int kChannels = 32;
}  // namespace

// Does not return null: each failure undoes the steps already taken and falls back to the silent
// backend, so the game runs on without sound.
std::unique_ptr<AudioBackend> SdlAudioBackend::create()
{
    const MixerLibrary* mix = MixerLibrary::shared();
    if (!mix) {
        logWarning("Audio: without SDL_mixer sound is off");
        return std::make_unique<SilentAudioBackend>();
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("Audio: no audio device (%s); sound is off", SDL_GetError());
        return std::make_unique<SilentAudioBackend>();
    }
    mix->Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // 44100 Hz stereo with a buffer of 1024 sample frames, about 23 ms of sound per buffer.
    if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Mix_GetError is a macro for SDL_GetError, so it works without an entry in the function
        // table.
        log("Audio: no audio device (%s); sound is off", Mix_GetError());
        mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentAudioBackend>();
    }
    return std::unique_ptr<AudioBackend>(new SdlAudioBackend(*mix));
}

SdlAudioBackend::SdlAudioBackend(const MixerLibrary& mix) : _mix(mix)
{
    // The tables take the count SDL_mixer reports, not the one asked for, so each channel it can
    // return has a slot.
    const int channels = _mix.AllocateChannels(kChannels);
    _channelEffect.assign(static_cast<std::size_t>(channels), 0);
    _channelChunk.assign(static_cast<std::size_t>(channels), nullptr);
}

// Playback is halted before any sound is freed. Music is freed in the body because the bytes it
// streams from are members, which are destroyed only after the body ends.
SdlAudioBackend::~SdlAudioBackend()
{
    _mix.HaltChannel(-1);
    _mix.HaltMusic();
    for (auto& [path, chunk] : _effects) {
        _mix.FreeChunk(chunk);
    }
    for (auto& [path, music] : _music) {
        _mix.FreeMusic(music.music);
    }
    _mix.CloseAudio();
    _mix.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::loadMusic(const std::string& path, Data bytes)
{
    if (_music.contains(path)) {
        return true;
    }
    if (bytes.isNull()) {
        return false;
    }
    // Music is decoded while it plays, so the entry must own the file bytes for as long as the
    // music exists.
    Music entry{std::move(bytes), nullptr};
    SDL_RWops* stream = SDL_RWFromConstMem(entry.bytes.getBytes(), static_cast<int>(entry.bytes.getSize()));
    // The 1 hands the stream to SDL_mixer, which closes it when the music is freed.
    entry.music = stream ? _mix.LoadMUS_RW(stream, 1) : nullptr;
    if (!entry.music) {
        return false;
    }
    // Moving the bytes keeps their buffer, so the stream SDL_mixer reads from stays valid.
    _music.emplace(path, std::move(entry));
    return true;
}

// Unlike music, an effect is decoded in full into its chunk, so the file bytes can go when this
// returns.
bool SdlAudioBackend::loadEffect(const std::string& path, Data bytes)
{
    if (_effects.contains(path)) {
        return true;
    }
    if (bytes.isNull()) {
        return false;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.getBytes(), static_cast<int>(bytes.getSize()));
    if (!stream) {
        return false;
    }
    // Closed here: SDL_mixer does not free the stream of a file it cannot recognise.
    Mix_Chunk* chunk = _mix.LoadWAV_RW(stream, 0);
    SDL_RWclose(stream);
    if (!chunk) {
        return false;
    }
    _effects.emplace(path, chunk);
    return true;
}

void SdlAudioBackend::unloadEffect(const std::string& path)
{
    const auto it = _effects.find(path);
    if (it == _effects.end()) {
        return;
    }
    // A chunk must not be freed while a channel plays it. Clearing the slots also keeps a later
    // chunk allocated at the same address from being taken for this one.
    for (std::size_t channel = 0; channel < _channelChunk.size(); ++channel) {
        if (_channelChunk[channel] == it->second) {
            _mix.HaltChannel(static_cast<int>(channel));
            _channelChunk[channel] = nullptr;
            _channelEffect[channel] = 0;
        }
    }
    _mix.FreeChunk(it->second);
    _effects.erase(it);
}

void SdlAudioBackend::playMusic(const std::string& path, bool loop)
{
    const auto it = _music.find(path);
    // An unknown path returns before PlayMusic, so the current track carries on.
    if (it == _music.end()) {
        return;
    }
    // A loop count of -1 repeats without end; 0 plays once.
    if (_mix.PlayMusic(it->second.music, loop ? -1 : 0) != 0) {
        logWarning("Audio: cannot play \"%s\": %s", path.c_str(), Mix_GetError());
    }
}

void SdlAudioBackend::setMusicVolume(float volume)
{
    // Scales to SDL_mixer's 0..128 range with rounding: 0.7 gives 89.6, sent as 90.
    _mix.VolumeMusic(static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlAudioBackend::stopMusic()
{
    _mix.HaltMusic();
}

void SdlAudioBackend::pauseMusic()
{
    _mix.PauseMusic();
}

void SdlAudioBackend::resumeMusic()
{
    _mix.ResumeMusic();
}

bool SdlAudioBackend::isMusicPlaying() const
{
    // SDL_mixer still reports paused music as playing, so both tests are needed.
    return _mix.PlayingMusic() != 0 && _mix.PausedMusic() == 0;
}

void SdlAudioBackend::playEffect(unsigned id, const std::string& path, const EffectOptions& options)
{
    const auto it = _effects.find(path);
    if (it == _effects.end()) {
        return;
    }
    // Channel -1 asks for the first free one; a negative result means none could be used.
    int channel = _mix.PlayChannel(-1, it->second, options.loop ? -1 : 0);
    if (channel < 0) {
        // Every channel busy: the sound that started first makes way.
        const int oldest = _mix.GroupOldest(-1);
        if (oldest < 0) {
            return;
        }
        _mix.HaltChannel(oldest);
        channel = _mix.PlayChannel(oldest, it->second, options.loop ? -1 : 0);
        if (channel < 0) {
            return;
        }
    }
    const float pan = std::clamp(options.pan, -1.0f, 1.0f);
    // Panning only turns down the far side: 0 gives 255 and 255, and 0.5 gives 127 on the left and
    // 255 on the right.
    const auto left = static_cast<Uint8>(255.0f * std::min(1.0f, 1.0f - pan));
    const auto right = static_cast<Uint8>(255.0f * std::min(1.0f, 1.0f + pan));
    _mix.SetPanning(channel, left, right);
    // A channel keeps its volume from one sound to the next, so it is set on every play.
    _mix.Volume(channel, static_cast<int>(std::clamp(options.gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    _channelEffect[static_cast<std::size_t>(channel)] = id;
    _channelChunk[static_cast<std::size_t>(channel)] = it->second;
}

// Slots are not cleared when a sound ends, so a matching id is not enough: the channel must still
// be active and hold the recorded chunk. Paused channels count as active, which is how
// resumeEffect finds them. For a finished effect the result is -1, and callers then do nothing.
int SdlAudioBackend::channelOf(unsigned id) const
{
    for (std::size_t channel = 0; channel < _channelEffect.size(); ++channel) {
        const int c = static_cast<int>(channel);
        if (_channelEffect[channel] == id && _mix.Playing(c) && _mix.GetChunk(c) == _channelChunk[channel]) {
            return c;
        }
    }
    return -1;
}

void SdlAudioBackend::stopEffect(unsigned id)
{
    if (const int channel = channelOf(id); channel >= 0) {
        _mix.HaltChannel(channel);
    }
}

void SdlAudioBackend::pauseEffect(unsigned id)
{
    if (const int channel = channelOf(id); channel >= 0) {
        _mix.Pause(channel);
    }
}

void SdlAudioBackend::resumeEffect(unsigned id)
{
    if (const int channel = channelOf(id); channel >= 0) {
        _mix.Resume(channel);
    }
}

void SdlAudioBackend::stopAllEffects()
{
    // -1 addresses all channels. The tables can keep their old ids, since channelOf ignores
    // channels that no longer play.
    _mix.HaltChannel(-1);
}

void SdlAudioBackend::pauseAllEffects()
{
    _mix.Pause(-1);
}

void SdlAudioBackend::resumeAllEffects()
{
    _mix.Resume(-1);
}

// Also true for a paused effect, as channelOf counts it as active.
bool SdlAudioBackend::isEffectPlaying(unsigned id) const
{
    return channelOf(id) >= 0;
}

}  // namespace engine
