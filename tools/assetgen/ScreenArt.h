#pragma once

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Themes.h"

namespace assetgen {

// The game's name as a glossy title, optionally with balls rolling along a curve under it.
void drawTitle(cairo_t* cr, double cx, double cy, double size, bool withBalls);

Canvas drawLogo();
Canvas drawInviteButton();
Canvas drawSelectBackground();
Canvas drawThemeCard(const Theme& theme);
Canvas drawThemeLock();
Canvas drawLevelCard(int level);
Canvas drawLevelLock();
// The promotion views' pictures: a light nine-slice box, a blank button, a close button.
Canvas drawPopupBox();
Canvas drawPopupButton();
Canvas drawInterstitialClose();

}  // namespace assetgen
