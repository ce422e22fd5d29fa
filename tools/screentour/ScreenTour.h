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

// Runs the launch's loading screen, undrawn, until the main menu is on stage, so that what it
// loads (the shared sheets of the balls, the launcher, the HUD and the panel; the level records)
// is there as for a player. False when the menu never came.
bool passLoadingScreen();

// The stops in visiting order: "main-menu", "theme-select", "level-select", "level-fog" (level
// 1), "level-rain" (level 10), "level-danger" (level 3's chain at the danger warning, decoration
// particles flying), "level-100" and "shop-over-board".
const std::vector<std::string>& stopNames();

// The level a stop plays, 0 for the screens around the board.
int levelOf(const std::string& name);

// The seed a level stop's board is dealt from, so that the same level started by the game
// with this seed deals the same chain.
constexpr long kLevelSeed = 1;
// Frames of 1/60 s a screen runs once on stage before it counts as settled: entry animations,
// the level's roll-in and particle systems filling up.
constexpr int kSettleFrames = 240;

// Makes the stop the running scene and runs it undrawn until it has settled (hand-overs done,
// the level rolled in, particles flowing). False for an unknown name or a screen that did not build.
bool show(const std::string& name);

// Frames of 1/60 s through the director with nothing drawn.
void runUndrawn(int frames);

}  // namespace screentour
