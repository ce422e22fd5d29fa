#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "GlintrailSettings.h"
#include "gameplay/LevelLauncher.h"

namespace {

void printUsage()
{
    std::printf(
        "Usage: glintrail [options]\n"
        "  --help       show this text\n"
        "  --version    print the version\n"
        "  --level N    start level N (1-110) directly\n"
        "  --seed N     seed the random generator, for reproducible runs\n"
        "  --autoplay   let the bot play\n"
        "  --headless   run without a window and print the outcome\n"
        "  --frames N   stop after N frames\n"
        "  --realtime   pace headless frames at 60 per second\n");
}

// The number after option `i`, or false with a message when it is missing or not a number.
bool numberAfter(int argc, char** argv, int& i, long& value)
{
    if (i + 1 >= argc) {
        std::fprintf(stderr, "glintrail: %s needs a number\n", argv[i]);
        return false;
    }
    char* end = nullptr;
    value = std::strtol(argv[i + 1], &end, 10);
    if (end == argv[i + 1] || *end != '\0') {
        std::fprintf(stderr, "glintrail: %s needs a number, not %s\n", argv[i], argv[i + 1]);
        return false;
    }
    ++i;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    LevelRunOptions run;
    bool playLevel = false;
    for (int i = 1; i < argc; ++i) {
        long value = 0;
        if (std::strcmp(argv[i], "--level") == 0) {
            if (!numberAfter(argc, argv, i, value) || value < 1 || value > 110) {
                std::fprintf(stderr, "glintrail: --level takes a level from 1 to 110\n");
                return 2;
            }
            run.level = static_cast<int>(value);
            playLevel = true;
            continue;
        }
        if (std::strcmp(argv[i], "--seed") == 0) {
            if (!numberAfter(argc, argv, i, value)) {
                return 2;
            }
            run.seed = value;
            continue;
        }
        if (std::strcmp(argv[i], "--frames") == 0) {
            if (!numberAfter(argc, argv, i, value) || value < 0) {
                return 2;
            }
            run.frames = static_cast<unsigned long>(value);
            continue;
        }
        if (std::strcmp(argv[i], "--autoplay") == 0 || std::strcmp(argv[i], "--headless") == 0 ||
            std::strcmp(argv[i], "--realtime") == 0) {
            bool& flag = argv[i][2] == 'a' ? run.autoplay : argv[i][2] == 'h' ? run.headless : run.realtime;
            flag = true;
            continue;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            printUsage();
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("glintrail %s\n", glintrail::settings::kVersion);
            return 0;
        }
        std::fprintf(stderr, "glintrail: unknown option %s (try --help)\n", argv[i]);
        return 2;
    }
    if (playLevel || run.headless || run.autoplay) {
        const std::optional<LevelRunResult> result = runLevel(run);
        if (!result) {
            std::fprintf(stderr, "glintrail: no display to open a window on; run with --headless\n");
            return 1;
        }
        if (run.headless) {
            printLevelRunResult(*result);
        }
        return 0;
    }
    std::printf("glintrail %s\n", glintrail::settings::kVersion);
    return 0;
}
