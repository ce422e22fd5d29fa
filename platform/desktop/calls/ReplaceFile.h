#pragma once

#include <string>

namespace glintrail::desktop {

// Writes `text` beside `path` and renames it over the file, so a crash leaves either the old
// contents or the new ones. False (and a log line) when it cannot.
bool replaceFile(const std::string& path, const std::string& text);

}  // namespace glintrail::desktop
