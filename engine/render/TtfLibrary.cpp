/*
 * Fills a table of SDL_ttf function pointers once, on the first call of shared(): under Emscripten
 * from the linked functions, elsewhere by looking each name up in the shared library, where one
 * failed lookup makes the result null for good.
 */
#include "engine/render/TtfLibrary.h"

#ifndef __EMSCRIPTEN__
#include "engine/platform/DynamicLibrary.h"
#endif

namespace engine {

namespace {

bool load(TtfLibrary& library)
{
#ifdef __EMSCRIPTEN__
#define GLINTRAIL_TTF_LINKED(name) library.name = &TTF_##name;
    GLINTRAIL_TTF_CALLS(GLINTRAIL_TTF_LINKED)
#undef GLINTRAIL_TTF_LINKED
    return true;
#else
    static const DynamicLibrary ttf("libSDL2_ttf-2.0.so.0", "Label");
#define GLINTRAIL_TTF_FOUND(name) &&ttf.find("TTF_" #name, library.name)
    return ttf.isOpen() GLINTRAIL_TTF_CALLS(GLINTRAIL_TTF_FOUND);
#undef GLINTRAIL_TTF_FOUND
#endif
}

}  // namespace

const TtfLibrary* TtfLibrary::shared()
{
    static const TtfLibrary* const library = [] {
        static TtfLibrary loaded;
        return load(loaded) ? &loaded : nullptr;
    }();
    return library;
}

}  // namespace engine
