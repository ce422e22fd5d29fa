#pragma once

#include <string>
#include <vector>

// Puts each screen a player spends time on straight onto the stage, settled, without the taps
// that lead there: for frame-cost measurements and for pictures compared across drawing paths.
// Needs a launched GameApp (the loading screen's preloading done) and the main thread.
namespace screentour {

// Points the engine's files and store at `dataDirectory` (ending in '/') and the build tree's
// asset pack, and installs the desktop's answers to the host calls: what a run of the tour needs
// before the GameApp launches.
void prepareFiles(const std::string& dataDirectory);

// The stops in visiting order: "main-menu", "theme-select", "level-select", "level-fog",
// "level-rain", "level-danger" (the chain at the danger warning, decoration particles flying)
// and "shop-over-board".
const std::vector<std::string>& stopNames();

// Makes the stop the running scene and runs it undrawn until it has settled (hand-overs done,
// the level rolled in, particles flowing). False for an unknown name or a screen that did not build.
bool show(const std::string& name);

// Frames of 1/60 s through the director with nothing drawn.
void runUndrawn(int frames);

}  // namespace screentour
