#include "CommandLine.h"

#include "gameplay/GameShape.h"
#include "screens/ControlsList.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// A whole decimal number within [lowest, highest]; out-of-range text is refused, never clamped.
bool parseNumber(const char* text, long lowest, long highest, long* out)
{
    // strtol would skip leading blanks, so they are refused here. A sign still gets through and is
    // left to the range check: "-1" is read as -1 and falls below a lowest of 0.
    if (!text || *text == '\0' || std::isspace(static_cast<unsigned char>(*text))) {
        return false;
    }
    char* end = nullptr;
    // strtol sets errno on overflow but never resets it, so an older ERANGE would make a good
    // number look too large.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // The end pointer must have moved and must stand at the terminator: "12a" stops at 'a' and is
    // refused as a whole rather than read as 12.
    if (end == text || *end != '\0' || errno == ERANGE || value < lowest || value > highest) {
        return false;
    }
    *out = value;
    return true;
}

// Limits in pixels for each side given to --size, both inclusive.
constexpr long kSmallestSide = 64;
constexpr long kLargestSide = 16384;

// Splits at the first 'x', so "1280x720" gives 1280 and 720, while "1280x720x2" leaves "720x2" for
// the height, which is not a whole number. `out` is written only when both sides are good, and
// `text` must not be null.
bool parseSize(const char* text, engine::Size* out)
{
    const char* x = std::strchr(text, 'x');
    if (!x) {
        return false;
    }
    const std::string width(text, x);
    long w = 0;
    long h = 0;
    if (!parseNumber(width.c_str(), kSmallestSide, kLargestSide, &w) ||
        !parseNumber(x + 1, kSmallestSide, kLargestSide, &h)) {
        return false;
    }
    *out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

// HOST or HOST:PORT, the port 1..65535; a host is letters, digits, '.', '-' and '_'.
bool parseServiceAddress(const std::string& text, std::string* host, int* port)
{
    std::string name = text;
    int number = 0;
    // Splitting at the last colon leaves any earlier one in the name, where the character check
    // refuses it: "a:b:80" becomes "a:b" and 80, and fails.
    const std::size_t colon = text.rfind(':');
    if (colon != std::string::npos) {
        long given = 0;
        // A colon with nothing after it fails here, since an empty text is not a number.
        if (!parseNumber(text.c_str() + colon + 1, 1, 65535, &given)) {
            return false;
        }
        name = text.substr(0, colon);
        number = static_cast<int>(given);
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
    *port = number;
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

// One row per option: its name, its help and how its value is taken. The parser, the help text
// and the error texts are all read from this table, so a new option is one new row (and its field
// in CommandLine).
struct Option {
    // Compared with the whole argument, so "--autoplay=casual" is a name of its own and
    // "--level=3" matches no row; a value must be a separate argument.
    const char* name;
    // Another spelling ("-h"), or nullptr.
    const char* alias;
    // The value's name in the help ("N", "DIR"); nullptr for a switch.
    const char* value;
    // Printed as it stands, so limits and defaults quoted in it must be changed together with the
    // code that applies them.
    const char* help;
    // What the value must be, for the error ("a number of frames").
    const char* needs;
    // Stores the value (nullptr for a switch); false when the value is not acceptable.
    bool (*take)(CommandLine& line, const char* value);
};

// The help names the levels in words.
static_assert(shape::kLevelCount == 110, "--level's help and error name levels 1 to 110");

const Option kOptions[] = {
    {"--data-dir", nullptr, "DIR", "keep progress and settings in DIR (default: the XDG data directory)", "a directory",
     [](CommandLine& line, const char* value) {
         line.dataDirectory = value;
         return *value != '\0';
     }},
    {"--assets", nullptr, "DIR", "read the game's pictures and sounds from DIR", "a directory",
     [](CommandLine& line, const char* value) {
         line.assetDirectory = value;
         return *value != '\0';
     }},
    {"--level", nullptr, "N", "start level N (1-110) directly", "a level from 1 to 110",
     [](CommandLine& line, const char* value) {
         long level = 0;
         if (!parseNumber(value, 1, shape::kLevelCount, &level)) {
             return false;
         }
         line.level = static_cast<int>(level);
         return true;
     }},
    {"--seed", nullptr, "N", "seed the random generator, for reproducible runs", "a number from 0 to 4294967295",
     [](CommandLine& line, const char* value) {
         // The generator keeps 32 bits of its seed: a wider one would silently play another game.
         long seed = 0;
         if (!parseNumber(value, 0, 4294967295L, &seed)) {
             return false;
         }
         line.seed = seed;
         return true;
     }},
    {"--replay", nullptr, "FILE", "play a recorded game back (kept in the data directory's replays/)", "a file name",
     [](CommandLine& line, const char* value) {
         line.replay = value;
         return *value != '\0';
     }},
    {"--autoplay", "--autoplay=expert", nullptr, "let the expert bot play", nullptr,
     [](CommandLine& line, const char*) {
         line.autoplay = true;
         return true;
     }},
    {"--autoplay=casual", nullptr, nullptr, "let a player modelled on a person play", nullptr,
     [](CommandLine& line, const char*) {
         line.autoplay = true;
         line.casual = true;
         return true;
     }},
    {"--headless", nullptr, nullptr, "run without a window (no display needed)", nullptr,
     [](CommandLine& line, const char*) {
         line.headless = true;
         return true;
     }},
    {"--realtime", nullptr, nullptr, "pace headless frames at 60 per second", nullptr,
     [](CommandLine& line, const char*) {
         line.realtime = true;
         return true;
     }},
    {"--frames", nullptr, "N", "stop after N frames (headless: 60 unless given; a level runs to its end)",
     "a number of frames",
     [](CommandLine& line, const char* value) {
         long frames = 0;
         if (!parseNumber(value, 0, 1000000000L, &frames)) {
             return false;
         }
         line.frames = static_cast<unsigned long>(frames);
         return true;
     }},
    {"--screenshot", nullptr, "FILE", "write the last frame as PNG", "a file name",
     [](CommandLine& line, const char* value) {
         line.screenshot = value;
         return *value != '\0';
     }},
    {"--service-host", nullptr, "HOST[:PORT]", "the promotion server (port 8080 unless given)", "HOST or HOST:PORT",
     [](CommandLine& line, const char* value) {
         return parseServiceAddress(value, &line.serviceHost, &line.servicePort);
     }},
    {"--web-api", nullptr, "URL", "the web API's address (http:// or https://)", "an http:// or https:// address",
     [](CommandLine& line, const char* value) { return parseWebAddress(value, &line.webApi); }},
    {"--size", nullptr, "WxH", "window or headless frame size (default 1280x720)",
     "a size such as 1280x720, each side from 64 to 16384",
     [](CommandLine& line, const char* value) {
         if (!parseSize(value, &line.windowSize)) {
             return false;
         }
         line.windowSizeGiven = true;
         return true;
     }},
    {"--fullscreen", nullptr, nullptr, "start fullscreen (F11 or Alt+Enter toggles)", nullptr,
     [](CommandLine& line, const char*) {
         line.fullscreen = true;
         line.windowSizeGiven = true;
         return true;
     }},
    {"--mute", nullptr, nullptr, "no sound", nullptr,
     [](CommandLine& line, const char*) {
         line.mute = true;
         return true;
     }},
    {"--colour-symbols", nullptr, nullptr, "draw each ball colour's symbol on the balls for this run", nullptr,
     [](CommandLine& line, const char*) {
         line.colourSymbols = true;
         return true;
     }},
    {"--verbose", nullptr, nullptr, "print every log line, not only warnings and errors (the log file keeps them all)",
     nullptr,
     [](CommandLine& line, const char*) {
         line.verbose = true;
         return true;
     }},
    {"--help", "-h", nullptr, "show this text", nullptr,
     [](CommandLine& line, const char*) {
         line.help = true;
         return true;
     }},
    {"--version", nullptr, nullptr, "print the version", nullptr,
     [](CommandLine& line, const char*) {
         line.version = true;
         return true;
     }},
};

// The pointer refers to the static table, so it stays valid for the whole run.
const Option* findOption(const std::string& name)
{
    for (const Option& option : kOptions) {
        if (name == option.name || (option.alias && name == option.alias)) {
            return &option;
        }
    }
    return nullptr;
}

}  // namespace

std::optional<CommandLine> CommandLine::parse(int argc, const char* const* argv, std::string* error)
{
    CommandLine line;
    // Starts at 1 because the first argument is the program's own name. An option given twice is
    // stored twice, so for one with a value the last wins.
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        const Option* option = findOption(name);
        if (!option) {
            *error = "unknown option " + name;
            return std::nullopt;
        }
        if (!option->value) {
            // Switches ignore the value they are passed and always accept, so the answer is not
            // looked at.
            option->take(line, nullptr);
            continue;
        }
        // Takes the next argument and moves past it: for "--level 3" the index ends on "3" and the
        // loop goes on after it. As the last argument, "--level" has no value and ends in the
        // error below.
        const char* value = i + 1 < argc ? argv[++i] : nullptr;
        // "--data-dir --level 3" is a forgotten value, not a folder named "--level".
        if (!value || std::strncmp(value, "--", 2) == 0 || !option->take(line, value)) {
            *error = name + " needs " + option->needs;
            return std::nullopt;
        }
    }
    return line;
}

namespace {

// A term and what it means, as the help text's sections list them.
struct Entry {
    const char* term;
    const char* meaning;
};

// The one line a headless level run ends with, field by field.
const Entry kResultLine[] = {
    {"OUTCOME", "won, lost, or playing when the frames ran out"},
    {"score=N", "the level's score"},
    {"frames=N", "frames run, at 60 a second of game time"},
    {"wall=Ss", "seconds the run took"},
    {"cleared", "only when the board was cleared: every ball entered and gone"},
    {"bonus=N", "with cleared: what the finishing sweep paid"},
    {"clean=N", "with cleared: what a clean win pays from where the chain's tail was"},
    {"start_gold=N", "the player's gold when the level started"},
    {"start_stock=N,...",
     "the stock of each function ball then: pause, bomb, backward, match-all, dye, "
     "lightning, same colour, slow-down, aim line, arrow"},
    {"gold=N", "the gold when the run ended (what the data directory keeps for the next game)"},
    {"stock=N,...", "the stock of each function ball then, in the same order"},
};

const Entry kExitStatus[] = {
    {"0", "success; a headless level run: the level was won"},
    {"1",
     "an error: no data directory, no asset pack, no display, another game running on the same "
     "data directory, a headless run whose progress cannot be saved, a screenshot that cannot be written"},
    {"2", "a bad command line, or a --replay file that cannot be played"},
    {"3", "a headless level run: still playing when --frames ran out"},
    {"4", "a headless level run: the level was lost"},
};

const Entry kFiles[] = {
    {"$XDG_DATA_HOME/fernquill/glintrail/",
     "progress and settings (UserDefault.db) and downloaded updates "
     "(orvTmpDir/); made 0700. --data-dir replaces it"},
    {"$XDG_STATE_HOME/fernquill/glintrail/glintrail.log",
     "every log line of the last run; glintrail.log.1 to .4 keep the four runs before it. With "
     "--data-dir the logs are kept in that directory"},
    {"/usr/share/glintrail/assets/",
     "the pictures, sounds and fonts (../share/glintrail/assets from the "
     "program's folder); --assets replaces it"},
};

const Entry kEnvironment[] = {
    {"XDG_DATA_HOME", "where the data directory is made (default: $HOME/.local/share)"},
    {"XDG_STATE_HOME", "where the log directory is made (default: $HOME/.local/state)"},
    {"HOME", "the defaults of the two above"},
    {"GLINTRAIL_SERVICE_HOST, GLINTRAIL_SERVICE_PORT", "the promotion server, when --service-host is not given"},
    {"GLINTRAIL_WEB_API", "the web API, when --web-api is not given"},
};

constexpr std::size_t kHelpColumn = 21;

// "  term" padded to the help column, or followed by two spaces when it reaches past it.
std::string row(const std::string& term, const char* meaning)
{
    std::string head = "  " + term;
    head += head.size() + 1 < kHelpColumn ? std::string(kHelpColumn - head.size(), ' ') : std::string("  ");
    return head + meaning + "\n";
}

template <std::size_t N>
std::string section(const char* title, const Entry (&entries)[N])
{
    std::string text = std::string("\n") + title + ":\n";
    for (const Entry& entry : entries) {
        text += row(entry.term, entry.meaning);
    }
    return text;
}

}  // namespace

std::string CommandLine::usage()
{
    std::string text =
        "Usage: glintrail [options]\n"
        "A marble shooter: a chain of coloured balls rolls along a track towards a hole. Fire balls\n"
        "into the chain and clear runs of three or more of one colour before it gets there.\n"
        "\nOptions:\n";
    for (const Option& option : kOptions) {
        text += row(std::string(option.name) + (option.value ? std::string(" ") + option.value : std::string()),
                    option.help);
    }
    text += '\n';
    text += controls::helpText();
    text +=
        "\nResult line:\n"
        "  A headless level run (--headless with --level or --autoplay) ends with one line,\n"
        "  OUTCOME score=N frames=N wall=Ss [cleared bonus=N clean=N] start_gold=N start_stock=N,...\n"
        "  gold=N stock=N,..., whose fields are:\n\n";
    for (const Entry& entry : kResultLine) {
        text += row(entry.term, entry.meaning);
    }
    text += section("Exit status", kExitStatus);
    text += section("Files", kFiles);
    text += section("Environment", kEnvironment);
    return text;
}
