/*
 * Writes the engine's log lines to a rotated file of bounded size by registering a sink. Opening
 * moves the earlier files up, creates the new one and only then adds the sink, so a line is never
 * written before there is a file. The sink captures `this`, so the object must stay where it is
 * while registered, and the destructor removes the sink before closing the file.
 */
#include "LogFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace desktopgame {

namespace {

// Run 0 is the current run and has no suffix; run 2 gives the path followed by ".2".
std::string rotated(const std::string& path, int run)
{
    return run == 0 ? path : path + "." + std::to_string(run);
}

const char* tagOf(engine::LogLevel level)
{
    switch (level) {
        case engine::LogLevel::WARNING:
            return "WARNING ";
        case engine::LogLevel::ERROR:
            return "ERROR ";
        case engine::LogLevel::INFO:
            break;
    }
    return "";
}

std::string now()
{
    const auto clock = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(clock);
    // The remainder is the part within the current second: 5250 ms since the epoch leaves 250.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(clock.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(millis));
    return text;
}

}  // namespace

LogFile::~LogFile()
{
    if (_sink) {
        engine::removeLogSink(_sink);
    }
    if (_file) {
        std::fclose(_file);
    }
}

bool LogFile::open(const std::string& directory, std::size_t maxBytes)
{
    _path = directory + kFileName;
    _maxBytes = maxBytes;
    // Renaming moves a planted link itself, never what it points at.
    std::remove(rotated(_path, kKeptRuns - 1).c_str());
    // Counting down frees each target name before it is needed: ".3" moves to ".4" first and the
    // current file to ".1" last. Counting up would overwrite the older runs one after another. A
    // missing file only makes its rename fail, which is ignored.
    for (int run = kKeptRuns - 2; run >= 0; --run) {
        std::rename(rotated(_path, run).c_str(), rotated(_path, run + 1).c_str());
    }
    // O_NOFOLLOW makes the open fail if the path is a symbolic link, and O_CLOEXEC keeps the
    // descriptor out of programs the game starts.
    const int descriptor = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    _file = descriptor >= 0 ? fdopen(descriptor, "w") : nullptr;
    if (!_file) {
        // When fdopen fails the descriptor still belongs to this method and has to be closed here.
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        engine::logWarning("desktop: cannot write the log file %s", _path.c_str());
        return false;
    }
    // Line by line, so a killed or crashed game still leaves every line before the end.
    std::setvbuf(_file, nullptr, _IOLBF, BUFSIZ);
    _sink = engine::addLogSink([this](engine::LogLevel level, const std::string& line) { write(level, line); });
    return true;
}

void LogFile::write(engine::LogLevel level, const std::string& line)
{
    if (_full) {
        return;
    }
    const std::string entry = now() + ' ' + tagOf(level) + line + '\n';
    // Checked before writing, so no entry crosses the limit; one that lands exactly on it still
    // fits. Only the closing note goes beyond it. After that even shorter lines are dropped, so
    // the file has no gaps in the middle.
    if (_written + entry.size() > _maxBytes) {
        std::fputs("log file full: the rest of this run's lines are not kept\n", _file);
        _full = true;
        return;
    }
    std::fputs(entry.c_str(), _file);
    _written += entry.size();
}

}  // namespace desktopgame
