/*
 * Registers a log sink on construction and removes it on destruction, storing the lines in between
 * under a mutex. Queries take the same mutex, so a test can ask while other threads still log.
 */
#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace glintrail::test {

// Collects every log line while it lives; safe while background threads log.
class LogCapture {
public:
    LogCapture()
    {
        _sink = engine::addLogSink([this](const std::string& line) {
            std::lock_guard lock(_mutex);
            _lines.push_back(line);
        });
    }
    ~LogCapture() { engine::removeLogSink(_sink); }
    // The sink's lambda holds `this`, so a copy would not be the object that receives lines.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Whether some line contains `text`.
    bool contains(const std::string& text) const { return count(text) > 0; }
    int count(const std::string& text) const
    {
        std::lock_guard lock(_mutex);
        // Counts lines, not occurrences: a line holding `text` twice adds one.
        return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }
    std::vector<std::string> lines() const
    {
        std::lock_guard lock(_mutex);
        return _lines;
    }
    void clear()
    {
        std::lock_guard lock(_mutex);
        _lines.clear();
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
    int _sink = 0;
};

}  // namespace glintrail::test
