#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Promotion/ORVLaunchArguments.h"
#include "Promotion/ORVPromotionTypes.h"
#include "engine/base/Size.h"

namespace engine {
class Layer;
}

namespace orvgames {

// A game the promotion service lists, as a list of the maker's games shows it.
struct PromotedGame {
    std::string title;    // the promotion's title, or the target without one
    std::string text;     // a line about it; may be empty
    std::string picture;  // the cached picture; may be empty or not written yet
    std::string target;   // an address or a package, as openTarget takes it
};

// The one place where game code asks for platform services and promotion. It decides from
// the promotion configuration, the web API's document and a few daily counters whether to act,
// and whether the host (through the installed platform calls) or the game's own promotion
// views answer. All static, main thread only.
class ORVBridge {
public:
    ORVBridge() = delete;

    // Keeps the launch texts of the first call; later calls change nothing.
    static void init(const LaunchArguments& arguments);
    // A local test identifier (setting "testadmobid") replaces the banner unit.
    static void init2();
    // The identifier texts by code (0x10014 ... 0x1006C); "ERROR" for any other code.
    static std::string getID(int code);

    // The days on which the game shows no promotion and exits plainly.
    static bool isQuietDate();

    // The banner follows the configuration's banner switch; quiet dates show none.
    static void startBanner();
    static void showBanner();
    static void hideBanner();
    static void resetBannerPosition(int code);
    // More games: the games the promotion service lists, in the game's own list view when one
    // is set; else the host's offer wall when the configuration asks for it, the configuration's
    // link, the first promoted application not yet installed, or the host's own page. With
    // none of these it does nothing.
    static void showMore();
    // Whether showMore has anything to show; the More games buttons hide when it has not.
    static bool canShowMore();
    // The games the promotion service lists (its pop-ups, then its icons), each target once,
    // without those already installed.
    static std::vector<PromotedGame> listedGames();
    // Where showMore shows listedGames inside the game; unset, it takes the host's ways.
    using GameListView = std::function<void(const std::vector<PromotedGame>&)>;
    static void setGameListView(GameListView view);
    // Full-screen advertising: the host's, or by the configuration's percentage the game's own
    // interstitial on `parent` (the running screen when null).
    static void showOfferWall(engine::Layer* parent, ORVInterstitialMoveStyle style, float a, float b, float c,
                              float d);
    // The first call in the process shows the offer wall, entering after `delay`; later calls
    // do nothing.
    static void showOfferWallOnlyOnce(engine::Layer* parent, float delay, ORVInterstitialMoveStyle style, float a,
                                      float b, float moveDuration);
    // The update reminder, at most once a calendar day, when a newer version is known.
    static void checkNewVersion(engine::Layer* parent, engine::Size size, float delay);
    // The promotion box on every `frequency`-th call of a day (the first call with a layer
    // fixes the frequency; every button pressed in a box makes it one more).
    static void showPopupBox(engine::Layer* parent, PopupBoxButtonStyle style, engine::Size size, float delay,
                             int frequency);
    static void increasePopupFrequency();
    static int getPopupFrequency();

    // A promoted target: an http or https address opens as an address, anything else is a
    // package whose store page opens.
    static void openTarget(const std::string& target);
    static void gotoMarket(const char* name);
    static void openUrl(const char* url);
    static void rateThisApp();
    // An empty name counts as installed, so nothing is ever promoted for it.
    static bool isAppInstalled(const std::string& name);
    static int getAppVersion();
    static std::string getPackageName();
    // The user's language as a two-letter code ("en").
    static std::string getCurrentLange();
    static std::string GetDevieUUID();
    static std::string GetDevieExtraInfo();
    static bool isFileExist(const std::string& name);
    // Only a score at least as high as the stored one reaches the leaderboard.
    static void submitScore(int score);
    static void showLeaderboard();
    static void showAllLeaderboard();
    static void googlePlayServiceSignIn();
    static void makeSureServiceSignIn();
    static void showAchievement();
    static void unlockAchievement(int number);
    static void incrementAchievement(int number);
    static void vibrate(int milliseconds);
    // Puts `text` on the platform's clipboard; false where there is none.
    static bool copyText(const std::string& text);
    static void showFacebookAppInvite();
    static void showFacebookPostStatusUpdate(const std::string& a, const std::string& b, const std::string& c,
                                             const std::string& d);
    static void exit(ExitOptions option);

    // Where the bridge reads today's date ("%d-%02d-%02d"); empty restores the local calendar.
    // Lets tests and tools step through days.
    using DateSource = std::function<std::string()>;
    static void setDateSource(DateSource source);

    // Takes down the singletons the bridge works with: the HTTP manager, the settings store,
    // the sound switchboard, the icon strip and the interstitial.
    static void destroyInstance();

    // Forgets the launch texts and every counter, as in a fresh process (tests).
    static void resetState();
};

}  // namespace orvgames
