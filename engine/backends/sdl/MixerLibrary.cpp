/*
 * Fills the table of SDL_mixer function pointers, by linked address in the browser build and by
 * name lookup elsewhere, and shares one copy.
 */
#include "engine/backends/sdl/MixerLibrary.h"

#ifndef __EMSCRIPTEN__
#include "engine/platform/DynamicLibrary.h"
#endif

namespace engine {

namespace {

bool load(MixerLibrary& library)
{
#ifdef __EMSCRIPTEN__
#define GLINTRAIL_MIXER_LINKED(name) library.name = &Mix_##name;
    GLINTRAIL_MIXER_CALLS(GLINTRAIL_MIXER_LINKED)
#undef GLINTRAIL_MIXER_LINKED
    return true;
#else
    // Static, so the library stays open and the pointers found in it stay valid.
    static const DynamicLibrary mixer("libSDL2_mixer-2.0.so.0", "Audio");
// Each entry adds "&& find(...)" to isOpen(), so the first missing call ends the chain with false.
#define GLINTRAIL_MIXER_FOUND(name) &&mixer.find("Mix_" #name, library.name)
    return mixer.isOpen() GLINTRAIL_MIXER_CALLS(GLINTRAIL_MIXER_FOUND);
#undef GLINTRAIL_MIXER_FOUND
#endif
}

}  // namespace

const MixerLibrary* MixerLibrary::shared()
{
    // Runs once; a failure is remembered as null and not tried again.
    static const MixerLibrary* const library = [] {
        static MixerLibrary loaded;
        return load(loaded) ? &loaded : nullptr;
    }();
    return library;
}

}  // namespace engine
