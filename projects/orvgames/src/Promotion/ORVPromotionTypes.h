#pragma once

namespace orvgames {

// How the icon strip enters: 0 stays put, 1 from above, 2 from below, 3 from the left,
// 4 from the right.
enum ORVIconListMoveStyle {
    kORVIconListMoveStyleNone = 0,
    kORVIconListMoveStyleFromTop = 1,
    kORVIconListMoveStyleFromBottom = 2,
    kORVIconListMoveStyleFromLeft = 3,
    kORVIconListMoveStyleFromRight = 4,
};

// How the interstitial enters and leaves: 0 picks one of 2 to 6 at random, 1 appears in place,
// 2 grows from the centre, 3 from above, 4 from below, 5 from the left, 6 from the right.
enum ORVInterstitialMoveStyle {
    kORVInterstitialMoveStyleRandom = 0,
    kORVInterstitialMoveStyleNone = 1,
    kORVInterstitialMoveStyleScale = 2,
    kORVInterstitialMoveStyleFromTop = 3,
    kORVInterstitialMoveStyleFromBottom = 4,
    kORVInterstitialMoveStyleFromLeft = 5,
    kORVInterstitialMoveStyleFromRight = 6,
};

// The buttons of a pop-up box.
enum PopupBoxButtonStyle {
    kPopupBoxButtonStyleOk = 0,
    kPopupBoxButtonStyleOkNo = 1,
    kPopupBoxButtonStyleOkMoreNo = 2,
    kPopupBoxButtonStyleUpdateNo = 3,
};

// What the host does on exit: 0 from the game's quit buttons, 2 a plain exit (quiet dates),
// 3 from the back key.
enum ExitOptions {
    kExitOptionsQuit = 0,
    kExitOptionsPlain = 2,
    kExitOptionsBackKey = 3,
};

}  // namespace orvgames
