#pragma once

namespace engine {

// A system library opened when it is first needed instead of linked, locally: its symbols stay
// out of the global scope, which every library opened later (the OpenGL driver and its compiler)
// searches for each of its own. Never closed: what it started lives until the process ends.
class DynamicLibrary {
public:
    // `what` names the library in the log line that says why it cannot be opened.
    DynamicLibrary(const char* soname, const char* what);
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    bool isOpen() const { return _handle != nullptr; }

    // Points `function` at the library's `name`; false, logged, when the library lacks it.
    template <typename Function>
    bool find(const char* name, Function& function) const
    {
        function = reinterpret_cast<Function>(address(name));
        return function != nullptr;
    }

private:
    void* address(const char* name) const;

    const char* _what;
    void* _handle = nullptr;
};

}  // namespace engine
