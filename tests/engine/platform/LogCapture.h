/*
 * Registers a log sink for the lifetime of an object and keeps the lines it receives, so that
 * tests can count or inspect them.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() : _id(engine::addLogSink([this](const std::string& line) { _lines.push_back(line); })) {}
    ~LogCapture() { engine::removeLogSink(_id); }
    // The sink holds this object's address and the destructor removes it by id, so a copy would
    // remove the same sink twice.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return _lines; }
    // Counts matching lines, so a text found twice in one line counts once.
    long countContaining(const std::string& text) const
    {
        return std::count_if(_lines.begin(), _lines.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

private:
    // Declared before _id so that it exists when the constructor registers the sink that writes to
    // it.
    std::vector<std::string> _lines;
    int _id;
};
