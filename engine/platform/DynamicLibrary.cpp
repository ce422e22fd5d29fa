/*
 * Opens a library with dlopen and looks up its symbols, logging each failure with the loader's
 * reason.
 */
#include "engine/platform/DynamicLibrary.h"

#include <dlfcn.h>

#include "engine/base/Log.h"

namespace engine {

DynamicLibrary::DynamicLibrary(const char* soname, const char* what) : _what(what)
{
    _handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!_handle) {
        logError("%s: cannot load %s: %s", what, soname, dlerror());
    }
}

void* DynamicLibrary::address(const char* name) const
{
    void* found = _handle ? dlsym(_handle, name) : nullptr;
    // Without a handle this stays quiet, because the constructor has already logged the failure.
    if (_handle && !found) {
        logError("%s: the library lacks %s: %s", _what, name, dlerror());
    }
    return found;
}

}  // namespace engine
