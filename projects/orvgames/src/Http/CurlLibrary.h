#pragma once

#include <curl/curl.h>

#include <string>

namespace orvgames {

// The few libcurl calls the transfers make, looked up in the library when the first transfer
// starts rather than linked: libcurl brings some thirty libraries (TLS, Kerberos, LDAP, SSH...)
// that every launch would otherwise load and relocate, and that every library opened later (the
// OpenGL driver) would have to search.
struct CurlLibrary {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_reset) easyReset = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;

    // Opens `soname` locally (its symbols stay out of the global scope), looks up every call and
    // starts libcurl once. Logs why and stays unusable when the library or a call is missing, or
    // the start fails. Never closed: libcurl keeps its TLS state until the process ends.
    explicit CurlLibrary(const std::string& soname);

    // Whether every call was found and libcurl started.
    bool isLoaded() const { return _loaded; }

    // The system's libcurl, opened by the first caller from whichever thread.
    static const CurlLibrary& shared();

private:
    bool _loaded = false;
};

}  // namespace orvgames
