#pragma once

#include <string>

#include "CommandLine.h"

// Where the desktop game keeps its files and finds its assets, and what it remembers about its
// window between runs.
namespace desktopgame {

// --data-dir, else the XDG data directory's "fernquill/glintrail"; created when missing.
// Ends with '/'; empty when no directory can be made.
std::string writableDirectory(const CommandLine& line);
// --assets, else the pack installed next to the program (share/glintrail/assets), else the
// pack of the build tree. Ends with '/'.
std::string assetDirectory(const CommandLine& line);

// Points the engine's files and store at these directories and installs the desktop's answers
// to the host calls.
void prepareFiles(const std::string& writable, const std::string& assets);

struct WindowState {
    engine::Size size{1280.0f, 720.0f};
    bool fullscreen = false;
};
// What the store remembers, or the default window.
WindowState rememberedWindow();
void rememberWindow(const WindowState& state);

}  // namespace desktopgame
