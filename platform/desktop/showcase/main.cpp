#include <cstdio>
#include <optional>
#include <string>

#include "EngineDemo.h"
#include "engine/base/Log.h"
#include "platform/desktop/CommandLine.h"
#include "platform/desktop/GameRunner.h"

namespace {

constexpr const char* kUsage =
    "Usage: glintrail-engine-demo [options]\n"
    "  --headless           run without a window\n"
    "  --frames N           stop after N frames (headless: 60 unless given)\n"
    "  --screenshot FILE    write the last frame as PNG\n"
    "  --size WxH           window or headless frame size (default 1280x720)\n"
    "  --fullscreen         start fullscreen (F11 or Alt+Enter toggles)\n"
    "  --mute               no sound\n"
    "  --verbose            print every log line, not only warnings and errors\n"
    "  --help, -h           show this text\n";

}  // namespace

// The engine showcase as a program of its own: it draws its pictures with Cairo, which the game
// does not load. It reads the game's command line and uses what applies to it.
int main(int argc, char** argv)
{
    std::string error;
    const std::optional<CommandLine> line = CommandLine::parse(argc, argv, &error);
    if (!line) {
        std::fprintf(stderr, "glintrail-engine-demo: %s (try --help)\n", error.c_str());
        return 2;
    }
    if (line->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    engine::setStderrLevel(line->verbose ? engine::LogLevel::INFO : engine::LogLevel::WARNING);
    EngineDemo demo;
    return line->headless ? gamerunner::runHeadless(demo, *line) : gamerunner::runWindowed(demo, *line, false);
}
