#pragma once

#include <functional>
#include <string>

namespace engine::assetfailures {

// A picture that does not load, a sheet that does not read, or a frame a screen asks for in
// vain, reported as it happens, so whoever put files in front of the built-in ones can take
// them back. `file` is the file that failed, "" for a missing frame. Main thread.
using Listener = std::function<void(const std::string& what, const std::string& file)>;
void setListener(Listener listener);
void report(const std::string& what, const std::string& file);

}  // namespace engine::assetfailures
