#pragma once

#include <SDL_mixer.h>

namespace engine {

// The SDL_mixer calls the audio backend makes, each named without its "Mix_".
#define GLINTRAIL_MIXER_CALLS(X) \
    X(Init)                      \
    X(Quit)                      \
    X(OpenAudio)                 \
    X(CloseAudio)                \
    X(AllocateChannels)          \
    X(LoadMUS_RW)                \
    X(LoadWAV_RW)                \
    X(FreeMusic)                 \
    X(FreeChunk)                 \
    X(PlayMusic)                 \
    X(HaltMusic)                 \
    X(PauseMusic)                \
    X(ResumeMusic)               \
    X(PlayingMusic)              \
    X(PausedMusic)               \
    X(VolumeMusic)               \
    X(PlayChannel)               \
    X(HaltChannel)               \
    X(Pause)                     \
    X(Resume)                    \
    X(Playing)                   \
    X(GetChunk)                  \
    X(GroupOldest)               \
    X(Volume)                    \
    X(SetPanning)

// SDL_mixer, opened when the audio device is instead of linked: it brings some fifteen libraries
// (FluidSynth with GLib, JACK and readline, the module and codec libraries) that a muted game
// never needs and that every library opened later (the OpenGL driver) would have to search. The
// browser build links it in.
struct MixerLibrary {
#define GLINTRAIL_MIXER_POINTER(name) decltype(&Mix_##name) name = nullptr;
    GLINTRAIL_MIXER_CALLS(GLINTRAIL_MIXER_POINTER)
#undef GLINTRAIL_MIXER_POINTER

    // Opened by the first caller and kept; null, with the reason logged once, when the library
    // or one of its calls is missing.
    static const MixerLibrary* shared();
};

}  // namespace engine
