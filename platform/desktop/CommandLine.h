#pragma once

#include <optional>
#include <string>

#include "engine/base/Size.h"

// What `glintrail` was asked to do.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool fullscreen = false;
    bool mute = false;
    bool autoplay = false;
    // With autoplay: the human-like player instead of the expert bot.
    bool casual = false;
    // Colour symbols on the balls for this run, whatever the settings say.
    bool colourSymbols = false;
    // Every log line on the terminal, not only warnings and errors.
    bool verbose = false;
    // Headless only: frames at 60 per second instead of as fast as the machine allows.
    bool realtime = false;
    std::optional<int> level;
    std::optional<long> seed;
    // A recorded game to play back instead of a level.
    std::string replay;
    // 0: until the level ends or the window closes (the headless game and showcase stop after
    // kDefaultHeadlessFrames).
    unsigned long frames = 0;
    std::string screenshot;
    engine::Size windowSize{1280.0f, 720.0f};
    // Whether --size or --fullscreen was given (else the window opens as it was left).
    bool windowSizeGiven = false;
    // Empty: the defaults (the XDG data directory, the installed or built asset pack).
    std::string dataDirectory;
    std::string assetDirectory;
    // The promotion server; a port of 0 keeps its default.
    std::string serviceHost;
    int servicePort = 0;
    // The web API's address, without a trailing '/'.
    std::string webApi;

    static constexpr unsigned long kDefaultHeadlessFrames = 60;

    // Nothing, with the reason in `error`, for an unknown option or a bad value.
    static std::optional<CommandLine> parse(int argc, const char* const* argv, std::string* error);
    // The help text, one line per option.
    static std::string usage();
};
