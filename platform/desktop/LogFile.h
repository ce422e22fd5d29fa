#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "engine/base/Log.h"

namespace desktopgame {

// Every log line of this run, at every level, in "glintrail.log" in the data directory. The
// files of earlier runs move up to "glintrail.log.1" ... ".4" at the start of a run (the oldest
// is dropped), and a run's file stops growing at `maxBytes`, with one last line saying so, so
// the logs never hold more than five runs of bounded size. Lines carry the time and, above
// info, their level in front of the unchanged text.
class LogFile {
public:
    static constexpr const char* kFileName = "glintrail.log";
    static constexpr int kKeptRuns = 5;
    static constexpr std::size_t kMaxBytes = 4u << 20;

    LogFile() = default;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    ~LogFile();

    // Rotates the earlier runs' files and starts this run's; false (the game goes on without a
    // file) when the directory cannot be written.
    bool open(const std::string& directory, std::size_t maxBytes = kMaxBytes);
    const std::string& path() const { return _path; }

private:
    void write(engine::LogLevel level, const std::string& line);

    std::string _path;
    std::FILE* _file = nullptr;
    std::size_t _written = 0;
    std::size_t _maxBytes = kMaxBytes;
    bool _full = false;
    int _sink = 0;
};

}  // namespace desktopgame
