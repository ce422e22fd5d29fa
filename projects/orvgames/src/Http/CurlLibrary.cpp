/*
 * Opens libcurl at run time, fills the function pointers and starts the library, all in the
 * constructor; shared() does this once for the process. Callers test isLoaded() before using a
 * pointer.
 */
#include "Http/CurlLibrary.h"

#include <dlfcn.h>

#include "engine/base/Log.h"

namespace orvgames {

namespace {

// libcurl's soname since 7.16; the Debian package is libcurl4.
constexpr const char* kCurlSoname = "libcurl.so.4";

template <typename Function>
bool lookUp(void* library, const char* name, Function& function)
{
    // dlsym returns an untyped address; the type comes from the member passed in, so name and
    // member must match.
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function) {
        engine::logError("ORVGAMES: ORVHTTP: libcurl lacks %s: %s", name, dlerror());
    }
    return function != nullptr;
}

}  // namespace

CurlLibrary::CurlLibrary(const std::string& soname)
{
    void* library = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        engine::logError("ORVGAMES: ORVHTTP: can not load libcurl (%s): %s; no transfer can be made", soname.c_str(),
                         dlerror());
        return;
    }
    // The chain stops at the first missing call, so one name is logged. It also ensures
    // easyStrerror is set before the start below may need it.
    const bool found =
        lookUp(library, "curl_global_init", globalInit) && lookUp(library, "curl_easy_init", easyInit) &&
        lookUp(library, "curl_easy_setopt", easySetopt) && lookUp(library, "curl_easy_perform", easyPerform) &&
        lookUp(library, "curl_easy_reset", easyReset) && lookUp(library, "curl_easy_cleanup", easyCleanup) &&
        lookUp(library, "curl_easy_strerror", easyStrerror);
    if (!found) {
        // Pointers found so far stay set although the library is closed, so a non-null pointer
        // proves nothing.
        dlclose(library);
        return;
    }
    // The TLS library's start-up is large and slow; it runs here, at the first transfer.
    const CURLcode started = globalInit(CURL_GLOBAL_ALL);
    if (started != CURLE_OK) {
        engine::logError("ORVGAMES: ORVHTTP: libcurl did not start: %s", easyStrerror(started));
        dlclose(library);
        return;
    }
    _loaded = true;
}

const CurlLibrary& CurlLibrary::shared()
{
    // Initialisation of a local static is thread-safe and happens once, so a failed load is not
    // tried again.
    static const CurlLibrary library(kCurlSoname);
    return library;
}

}  // namespace orvgames
