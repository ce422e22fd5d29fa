#include "platform/desktop/calls/DesktopOpener.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include "engine/base/Log.h"

// POSIX leaves this declaration to the program. It is passed to the child, so the opener inherits
// the game's environment.
extern char** environ;

namespace glintrail::desktop {

namespace {

constexpr const char* kStoreSite = "https://play.google.com/store/";

bool startsWithIgnoringCase(const std::string& text, const char* prefix)
{
    std::size_t length = std::strlen(prefix);
    return text.size() >= length && strncasecmp(text.c_str(), prefix, length) == 0;
}

// Addresses never hold spaces or control bytes; an opener handed one may split or misread it.
bool hasOnlyAddressCharacters(const std::string& text)
{
    for (unsigned char c : text) {
        // The loop variable is unsigned so that UTF-8 bytes from 0x80 up pass; as negative signed
        // chars they would count as control bytes.
        if (c <= 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

}  // namespace

DesktopOpener::DesktopOpener(std::string program) : _program(std::move(program)) {}

std::optional<std::string> DesktopOpener::webAddressFor(const std::string& address)
{
    if (!hasOnlyAddressCharacters(address)) {
        return std::nullopt;
    }
    for (const char* scheme : {"http://", "https://"}) {
        // The size test refuses a bare scheme with nothing after it. An accepted address is
        // returned unchanged.
        if (startsWithIgnoringCase(address, scheme) && address.size() > std::strlen(scheme)) {
            return address;
        }
    }
    // The store's own addresses and the pages of its web site that show the same thing.
    static const std::pair<const char*, const char*> kStorePaths[] = {
        {"market://details?", "apps/details?"},
        {"market://dev?", "apps/dev?"},
        {"market://search?", "search?"},
    };
    // Only the prefix is exchanged and the rest is kept: a details address ending in `id=a.b`
    // becomes the store site followed by "apps/details?id=a.b".
    for (const auto& [storeAddress, webPath] : kStorePaths) {
        std::size_t length = std::strlen(storeAddress);
        if (startsWithIgnoringCase(address, storeAddress) && address.size() > length) {
            return kStoreSite + std::string(webPath) + address.substr(length);
        }
    }
    return std::nullopt;
}

std::optional<std::string> DesktopOpener::storePageFor(const std::string& packageName)
{
    // A package name: dot-separated parts of letters, digits and underscores.
    bool partStarts = true;
    for (char c : packageName) {
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        bool digit = c >= '0' && c <= '9';
        // A part may not begin with a dot or a digit: "a..b" and "a.1b" are refused, while "a.b1"
        // passes.
        if (c == '.' ? partStarts : !(letter || (digit && !partStarts))) {
            return std::nullopt;
        }
        partStarts = c == '.';
    }
    // `partStarts` is still true here after a trailing dot, as in "a.". A single part without dots
    // is accepted.
    if (packageName.empty() || partStarts) {
        return std::nullopt;
    }
    return kStoreSite + std::string("apps/details?id=") + packageName;
}

bool DesktopOpener::openUrl(const std::string& address)
{
    std::optional<std::string> webAddress = webAddressFor(address);
    if (!webAddress) {
        engine::logWarning("desktop: refused to open %s (only http, https and market addresses)", address.c_str());
        return false;
    }
    return launch(*webAddress);
}

bool DesktopOpener::openStorePage(const std::string& packageOrAddress)
{
    // The package form is tried first. An address with a scheme can't be mistaken for one, since
    // the colon is not allowed in a package name, and falls through to `openUrl`.
    if (std::optional<std::string> page = storePageFor(packageOrAddress)) {
        return launch(*page);
    }
    return openUrl(packageOrAddress);
}

bool DesktopOpener::launch(const std::string& webAddress)
{
#ifdef __EMSCRIPTEN__
    // In a page the browser itself opens the address, in a tab of its own that cannot reach
    // this one.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, webAddress.c_str());
#else
    if (!launchDetached({_program, webAddress})) {
        return false;
    }
#endif
    engine::log("desktop: opening %s", webAddress.c_str());
    return true;
}

bool launchDetached(const std::vector<std::string>& arguments)
{
    if (arguments.empty()) {
        return false;
    }
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

#ifdef __EMSCRIPTEN__
    engine::log("desktop: cannot start %s: a page starts no programs", argv[0]);
    return false;
#else
    // What a browser prints is its own, not the game's terminal's.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        posix_spawn_file_actions_addopen(&quiet, fd, "/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    }
    pid_t child = 0;
    const int failure = posix_spawnp(&child, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (failure != 0) {
        engine::logWarning("desktop: cannot start %s: %s", argv[0], std::strerror(failure));
        return false;
    }
    // The opener may live as long as the browser it starts; reap it whenever it ends.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
    return true;
#endif
}

}  // namespace glintrail::desktop
