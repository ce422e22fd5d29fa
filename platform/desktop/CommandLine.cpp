#include "CommandLine.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool parseNumber(const char* text, long* out)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0') {
        return false;
    }
    *out = value;
    return true;
}

bool parseSize(const char* text, engine::Size* out)
{
    unsigned width = 0;
    unsigned height = 0;
    char tail = 0;
    if (std::sscanf(text, "%ux%u%c", &width, &height, &tail) != 2 || width < 64 || height < 64 || width > 16384 ||
        height > 16384) {
        return false;
    }
    *out = {static_cast<float>(width), static_cast<float>(height)};
    return true;
}

// HOST or HOST:PORT, the port 1..65535; a host is letters, digits, '.', '-' and '_'.
bool parseServiceAddress(const std::string& text, std::string* host, int* port)
{
    std::string name = text;
    *port = 0;
    const std::size_t colon = text.rfind(':');
    if (colon != std::string::npos) {
        long number = 0;
        if (!parseNumber(text.c_str() + colon + 1, &number) || number < 1 || number > 65535) {
            return false;
        }
        name = text.substr(0, colon);
        *port = static_cast<int>(number);
    }
    if (name.empty()) {
        return false;
    }
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') {
            return false;
        }
    }
    *host = name;
    return true;
}

// Only web addresses: http or https with a host after the scheme.
bool parseWebAddress(const std::string& text, std::string* out)
{
    std::string address = text;
    while (!address.empty() && address.back() == '/') {
        address.pop_back();
    }
    for (const char* scheme : {"http://", "https://"}) {
        const std::size_t length = std::strlen(scheme);
        if (address.compare(0, length, scheme) == 0 && address.size() > length) {
            *out = address;
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<CommandLine> CommandLine::parse(int argc, const char* const* argv, std::string* error)
{
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        auto needs = [&](const char* what) {
            *error = option + " needs " + what;
            return std::nullopt;
        };
        if (option == "--help" || option == "-h") {
            line.help = true;
        } else if (option == "--version") {
            line.version = true;
        } else if (option == "--engine-demo") {
            line.engineDemo = true;
        } else if (option == "--headless") {
            line.headless = true;
        } else if (option == "--fullscreen") {
            line.fullscreen = true;
            line.windowSizeGiven = true;
        } else if (option == "--mute") {
            line.mute = true;
        } else if (option == "--autoplay") {
            line.autoplay = true;
        } else if (option == "--realtime") {
            line.realtime = true;
        } else if (option == "--frames") {
            long frames = 0;
            if (!value || !parseNumber(value, &frames) || frames < 0) {
                return needs("a number of frames");
            }
            line.frames = static_cast<unsigned long>(frames);
            ++i;
        } else if (option == "--level") {
            long level = 0;
            if (!value || !parseNumber(value, &level) || level < 1 || level > 110) {
                return needs("a level from 1 to 110");
            }
            line.level = static_cast<int>(level);
            ++i;
        } else if (option == "--seed") {
            long seed = 0;
            if (!value || !parseNumber(value, &seed)) {
                return needs("a number");
            }
            line.seed = seed;
            ++i;
        } else if (option == "--screenshot") {
            if (!value || value[0] == '\0') {
                return needs("a file name");
            }
            line.screenshot = value;
            ++i;
        } else if (option == "--size") {
            if (!value || !parseSize(value, &line.windowSize)) {
                return needs("a size such as 1280x720");
            }
            line.windowSizeGiven = true;
            ++i;
        } else if (option == "--data-dir" || option == "--assets") {
            if (!value || value[0] == '\0') {
                return needs("a directory");
            }
            (option == "--data-dir" ? line.dataDirectory : line.assetDirectory) = value;
            ++i;
        } else if (option == "--service-host") {
            if (!value || !parseServiceAddress(value, &line.serviceHost, &line.servicePort)) {
                return needs("HOST or HOST:PORT");
            }
            ++i;
        } else if (option == "--web-api") {
            if (!value || !parseWebAddress(value, &line.webApi)) {
                return needs("an http:// or https:// address");
            }
            ++i;
        } else {
            *error = "unknown option " + option;
            return std::nullopt;
        }
    }
    return line;
}

const char* CommandLine::usage()
{
    return "Usage: glintrail [options]\n"
           "  --data-dir DIR     keep progress and settings in DIR (default: the XDG data directory)\n"
           "  --assets DIR       read the game's pictures and sounds from DIR\n"
           "  --level N          start level N (1-110) directly\n"
           "  --seed N           seed the random generator, for reproducible runs\n"
           "  --autoplay         let the bot play\n"
           "  --headless         run without a window (no display needed)\n"
           "  --realtime         pace headless frames at 60 per second\n"
           "  --frames N         stop after N frames (headless: 60 unless given; a level runs to its end)\n"
           "  --screenshot FILE  write the last frame as PNG\n"
           "  --service-host HOST[:PORT]  the promotion server (port 8080 unless given)\n"
           "  --web-api URL      the web API's address (http:// or https://)\n"
           "  --engine-demo      show the engine showcase\n"
           "  --size WxH         window or headless frame size (default 1280x720)\n"
           "  --fullscreen       start fullscreen (F11 or Alt+Enter toggles)\n"
           "  --mute             no sound\n"
           "  --help             show this text\n"
           "  --version          print the version\n";
}
