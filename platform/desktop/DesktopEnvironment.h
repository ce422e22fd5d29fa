#pragma once

#include <string>

#include "CommandLine.h"

// Where the desktop game keeps its files and finds its assets, and what it remembers about its
// window between runs.
namespace desktopgame {

// --data-dir made absolute, else "fernquill/glintrail" in the XDG data directory
// ($XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share); the folders it makes
// are 0700.
// Ends with '/'. Empty, with the reason in `error`, when the directory cannot be named, made or
// written in: the game never falls back to the working directory.
std::string writableDirectory(const CommandLine& line, std::string* error);
// Where this run's log goes: with --data-dir that directory (a run kept in one place), else
// "fernquill/glintrail" in the XDG state directory ($XDG_STATE_HOME when it is an absolute path,
// else $HOME/.local/state), created 0700, where the logs that earlier versions left in the data
// directory move on the first run. The data directory when the state directory cannot be used.
std::string logDirectory(const CommandLine& line, const std::string& writable);
// Locks the data directory for this process's lifetime, so two games never share one store.
// False, with the reason in `error`, when another process holds it (`heldByAnother` then says so)
// or it cannot be written.
bool lockDataDirectory(const std::string& directory, std::string* error, bool* heldByAnother = nullptr);
// --assets, else the pack installed with the program (../share/glintrail/assets from the
// program's folder; a build tree links its pack there). Ends with '/'; empty, with the folder
// searched in `error`, when it does not exist.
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
