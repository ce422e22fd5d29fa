#pragma once

#include <string>

#include "CommandLine.h"

// Where the desktop game keeps its files and finds its assets, and what it remembers about its
// window between runs.
namespace desktopgame {

// --data-dir made absolute, else "fernquill/glintrail" in the XDG data directory
// ($XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share); created when missing.
// Ends with '/'. Empty, with the reason in `error`, when the directory cannot be named, made or
// written in: the game never falls back to the working directory.
std::string writableDirectory(const CommandLine& line, std::string* error);
// Locks the data directory for this process's lifetime, so two games never share one store.
// False, with the reason in `error`, when another process holds it or it cannot be written.
bool lockDataDirectory(const std::string& directory, std::string* error);
// --assets, else the pack installed next to the program (share/glintrail/assets), else the
// pack of the build tree. Ends with '/'; empty, with the folders searched in `error`, when none
// of them exists.
std::string assetDirectory(const CommandLine& line, std::string* error);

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
