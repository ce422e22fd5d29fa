#pragma once

#include <string>

namespace glintrail::desktop {

// The identifier this machine reports as its device: a random version-4 UUID made on first
// use and kept in the file at `path`, so it stays the same from run to run. A missing or
// damaged file gets a new one; when it cannot be stored the new one lasts for this run only.
std::string loadOrCreateDeviceId(const std::string& path);

// A fresh random version-4 UUID in its usual lower-case text form.
std::string makeRandomUuid();

bool isUuidText(const std::string& text);

}  // namespace glintrail::desktop
