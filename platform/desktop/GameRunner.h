#pragma once

#include "CommandLine.h"

namespace engine {
class ApplicationDelegate;
}

// Runs an application in a window or headless, as the command line asks; returns the exit code.
namespace gamerunner {

// Fixed-step frames without a window (--frames, 60 unless given); with --screenshot the last
// frame is drawn by the software renderer into that PNG.
int runHeadless(engine::ApplicationDelegate& app, const CommandLine& line);
// A window until it closes, the game exits or --frames have run. With `rememberWindow` the
// window opens at the size and fullscreen state it was left in, unless the command line says
// otherwise, and its state at the end is remembered.
int runWindowed(engine::ApplicationDelegate& app, const CommandLine& line, bool rememberWindow);

}  // namespace gamerunner
