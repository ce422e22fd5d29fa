#pragma once

#include "platform/desktop/calls/DesktopPlatformCalls.h"

namespace desktopgame {

// Connects the desktop's answers to the game's own screens: the high-score table, the short
// notes, the level of a submitted score, the home page and the game's package name.
void connectScreens(glintrail::desktop::DesktopCallsSettings& calls);

}  // namespace desktopgame
