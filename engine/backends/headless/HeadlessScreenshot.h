#pragma once

#include <string>

namespace engine {

class HeadlessHost;

// Runs one more frame drawn by the software renderer into an offscreen canvas of the host's
// frame size and writes it as PNG. False, with one log line, when the picture cannot be made.
bool stepAndSaveScreenshot(HeadlessHost& host, const std::string& path);

}  // namespace engine
