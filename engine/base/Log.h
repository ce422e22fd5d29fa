#pragma once

#include <functional>
#include <string>

namespace engine {

// printf-style; writes one line to stderr and to every installed sink. Safe from any thread.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string& line)>;

// Returns an id for removeLogSink. Sinks run on the logging thread, under the log lock.
int addLogSink(LogSink sink);
void removeLogSink(int id);
// Whether log lines also go to stderr (tests may silence it).
void setLogToStderr(bool enabled);

}  // namespace engine
