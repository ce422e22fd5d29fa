/*
 * The variadic entry points differ only in level and share write, which formats the line before
 * taking the lock. The line then goes to stderr, if its level passes, and to the sinks unfiltered.
 * Settings and sinks live in one LogState behind one mutex.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, LeveledLogSink> sinks;
    int nextId = 1;
    bool toStderr = true;
    LogLevel stderrLevel = LogLevel::INFO;
};

// Built on first use, so logging works even during static initialization.
LogState& state()
{
    static LogState instance;
    return instance;
}

void write(LogLevel level, const char* format, va_list args)
{
    // Measuring consumes an argument list, so it works on a copy and leaves `args` for the real
    // pass.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0) {
        std::vsnprintf(line.data(), line.size() + 1, format, args);
    }
    // The stderr output adds its own newline, so callers may end a message with one or not.
    while (!line.empty() && line.back() == '\n') {
        line.pop_back();
    }

    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.toStderr && level >= s.stderrLevel) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    // The mutex is not recursive and is held here: a sink must not log or add or remove sinks.
    for (const auto& [id, sink] : s.sinks) {
        sink(level, line);
    }
}

}  // namespace

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    write(LogLevel::INFO, format, args);
    va_end(args);
}

void logWarning(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    write(LogLevel::WARNING, format, args);
    va_end(args);
}

void logError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    write(LogLevel::ERROR, format, args);
    va_end(args);
}

int addLogSink(LogSink sink)
{
    return addLogSink([sink = std::move(sink)](LogLevel, const std::string& line) { sink(line); });
}

int addLogSink(LeveledLogSink sink)
{
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    const int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void removeLogSink(int id)
{
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // An unknown id is ignored.
    s.sinks.erase(id);
}

void setLogToStderr(bool enabled)
{
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

void setStderrLevel(LogLevel lowest)
{
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.stderrLevel = lowest;
}

}  // namespace engine
