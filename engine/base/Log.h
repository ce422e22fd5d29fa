#pragma once

#include <functional>
#include <string>

namespace engine {

// How much a line matters. Warnings and errors are what a player's terminal shows; the rest
// (the game's running commentary) goes to the log file and, when asked for, the terminal.
enum class LogLevel { INFO, WARNING, ERROR };

// printf-style; writes one line to stderr and to every installed sink. Safe from any thread.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same at a higher level: something went wrong and the game goes on (warning), or a
// feature or file is lost for this run (error).
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string& line)>;
using LeveledLogSink = std::function<void(LogLevel level, const std::string& line)>;

// Returns an id for removeLogSink. Sinks run on the logging thread, under the log lock, and
// hear every line whatever its level.
int addLogSink(LogSink sink);
int addLogSink(LeveledLogSink sink);
void removeLogSink(int id);
// Whether log lines also go to stderr (tests may silence it).
void setLogToStderr(bool enabled);
// Lines below `lowest` stay off stderr (default: every line goes there).
void setStderrLevel(LogLevel lowest);

}  // namespace engine
