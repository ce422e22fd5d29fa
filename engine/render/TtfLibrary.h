#pragma once

#include <SDL_ttf.h>

namespace engine {

// The SDL_ttf calls labels make, each named without its "TTF_".
#define GLINTRAIL_TTF_CALLS(X) \
    X(WasInit)                 \
    X(Init)                    \
    X(OpenFontRW)              \
    X(CloseFont)               \
    X(SetFontWrappedAlign)     \
    X(RenderUTF8_Blended_Wrapped)

// SDL_ttf, opened with the first label instead of linked: it brings FreeType, HarfBuzz with
// GLib and the Brotli decoder, which a screen without text (the loading screen) never needs. The
// browser build links it in.
struct TtfLibrary {
#define GLINTRAIL_TTF_POINTER(name) decltype(&TTF_##name) name = nullptr;
    GLINTRAIL_TTF_CALLS(GLINTRAIL_TTF_POINTER)
#undef GLINTRAIL_TTF_POINTER

    // Opened by the first caller and kept; null, with the reason logged once, when the library
    // or one of its calls is missing.
    static const TtfLibrary* shared();
};

}  // namespace engine
