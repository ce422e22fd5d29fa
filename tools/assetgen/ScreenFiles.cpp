#include "gameplay/GameShape.h"
#include "tools/assetgen/Format.h"
#include "tools/assetgen/Jobs.h"
#include "tools/assetgen/ScreenArt.h"

namespace assetgen {

void buildScreenFiles(Pack& pack)
{
    pack.addPicture("logo.png", drawLogo());
    pack.addPicture("fb_invite.png", drawInviteButton());
    pack.addPicture("selectlevel.jpg", drawSelectBackground());
    pack.addPicture("themeCard/lock.png", drawThemeLock());
    pack.addPicture("card/lock.png", drawLevelLock());
    pack.addPicture("orvPopupBoxBackground.png", drawPopupBox());
    pack.addPicture("orvPopupboxButton.png", drawPopupButton());
    pack.addPicture("interstitialClose.png", drawInterstitialClose());
}

void buildThemeCards(Pack& pack)
{
    for (const Theme& theme : kThemes)
        pack.addPicture(format("themeCard/theme%dbtn1.png", theme.number), drawThemeCard(theme));
}

void buildLevelCards(Pack& pack)
{
    for (int level = 1; level <= shape::kLevelCount; ++level)
        pack.addPicture(format("card/lv%d.png", level), drawLevelCard(level));
}

}  // namespace assetgen
