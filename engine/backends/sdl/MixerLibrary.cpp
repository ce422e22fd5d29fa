#include "engine/backends/sdl/MixerLibrary.h"

#include "engine/base/Log.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__

bool load(MixerLibrary& library)
{
#define GLINTRAIL_MIXER_LINKED(name) library.name = &Mix_##name;
    GLINTRAIL_MIXER_CALLS(GLINTRAIL_MIXER_LINKED)
#undef GLINTRAIL_MIXER_LINKED
    return true;
}

#else

// The soname of SDL_mixer 2.
constexpr const char* kMixerSoname = "libSDL2_mixer-2.0.so.0";

template <typename Function>
bool lookUp(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function) {
        logError("Audio: SDL_mixer lacks %s: %s; sound is off", name, dlerror());
    }
    return function != nullptr;
}

bool load(MixerLibrary& library)
{
    void* handle = dlopen(kMixerSoname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        logError("Audio: cannot load SDL_mixer (%s): %s; sound is off", kMixerSoname, dlerror());
        return false;
    }
#define GLINTRAIL_MIXER_LOOK_UP(name) &&lookUp(handle, "Mix_" #name, library.name)
    if (!(true GLINTRAIL_MIXER_CALLS(GLINTRAIL_MIXER_LOOK_UP))) {
        dlclose(handle);
        return false;
    }
#undef GLINTRAIL_MIXER_LOOK_UP
    return true;
}

#endif

}  // namespace

const MixerLibrary* MixerLibrary::shared()
{
    static const MixerLibrary* const library = [] {
        static MixerLibrary loaded;
        return load(loaded) ? &loaded : nullptr;
    }();
    return library;
}

}  // namespace engine
