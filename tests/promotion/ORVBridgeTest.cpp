#include "Promotion/ORVBridge.h"

#include <gmock/gmock.h>

#include "Data/ORVUtility.h"
#include "GlintrailSettings.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "promotion/BridgeFixture.h"

namespace {

using orvgames::ORVBridge;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Calls = std::vector<std::string>;

TEST_F(BridgeTest, EveryIdentifierCodeGivesItsText)
{
    // The server address passed here is the front part of the two page addresses expected below;
    // the bridge appends the page names.
    ORVBridge::init(orvgames::glintrailLaunchArguments("http://web.example:8000"));
    struct Case {
        int code;
        const char* text;
    };
    // 0x10013 and 0x1006D lie just outside the lowest and highest codes listed with a text, and
    // both must give "ERROR", as 0 and -1 do. 0x10069 is left out because its answer depends on
    // the window; the orientation test covers it.
    const Case cases[] = {
        {0x10014, "gl-banner-0006"},
        {0x10015, "gl-interstitial-0011"},
        {0x10016, "glintrail"},
        {0x10017, "http://web.example:8000/mobile-app-list.php"},
        {0x10018, "http://web.example:8000/mobile-api.php"},
        {0x10019, "samsung"},
        {0x1001A, "gl-native-0003"},
        {0x10024, "gl-offerwall-general"},
        {0x10025, "gl-offerwall-general"},
        {0x10029, ""},
        {0x10067, "gl-leaderboard-0005"},
        {0x10068, "samsung"},
        {0x1006A, "gl-rewarded-0012"},
        {0x1006B, "gl-analytics-0014"},
        {0x1006C, "release"},
        {0, "ERROR"},
        {0x10013, "ERROR"},
        {0x1006D, "ERROR"},
        {-1, "ERROR"},
    };
    for (const Case& c : cases) {
        // The hexadecimal output lets a failure message be matched with the table, whose codes are
        // written that way.
        EXPECT_EQ(ORVBridge::getID(c.code), c.text) << std::hex << c.code;
    }
}

TEST_F(BridgeTest, TheOrientationFollowsTheWindow)
{
    engine::Director* director = engine::Director::getInstance();
    // The director is shared by the whole process, so its size is copied before the changes and
    // restored at the end. A reference could follow the changes and restore nothing.
    const engine::Size saved = director->getWinSize();
    director->setWinSize({1280, 720});
    EXPECT_EQ(ORVBridge::getID(0x10069), "landscape");
    director->setWinSize({720, 1280});
    EXPECT_EQ(ORVBridge::getID(0x10069), "portrait");
    // A square window counts as portrait: only a width greater than the height gives landscape.
    // The size is read again on each call, since three answers follow three sizes without a new
    // init.
    director->setWinSize({720, 720});
    EXPECT_EQ(ORVBridge::getID(0x10069), "portrait");
    director->setWinSize(saved);
}

TEST_F(BridgeTest, ThePackageAndLanguageComeFromThePlatformLayer)
{
    EXPECT_EQ(ORVBridge::getPackageName(), "com.fernquill.glintrail");
    engine::Application::getInstance().setLanguageCode("fr");
    EXPECT_EQ(ORVBridge::getCurrentLange(), "fr");
    // The language override sits in the shared application object and would otherwise carry over
    // into later tests.
    engine::Application::getInstance().setLanguageCode("");
}

TEST_F(BridgeTest, OnlyTheFirstInitCounts)
{
    ORVBridge::init(orvgames::glintrailLaunchArguments("http://first"));
    orvgames::LaunchArguments other = orvgames::glintrailLaunchArguments("http://second");
    // The second set differs in both the game's entry and the server address, so a partial
    // overwrite by the later init would show in one of the two checks.
    other[0] = "another-game";
    ORVBridge::init(other);
    EXPECT_EQ(ORVBridge::getID(0x10016), "glintrail");
    EXPECT_EQ(ORVBridge::getID(0x10018), "http://first/mobile-api.php");
}

TEST_F(BridgeTest, ALocalTestIdentifierReplacesTheBannerUnit)
{
    // The identifier has to be stored in encoded form, with the same key the bridge decodes it
    // with, and before init runs.
    std::string local =
        orvgames::ORVUtility::simpleEncrypt("gl-banner-test", static_cast<char>(glintrail::settings::kBridgeKeyA));
    settings().setStringForKey("testadmobid", local);
    ORVBridge::init(orvgames::glintrailLaunchArguments(""));
    EXPECT_EQ(ORVBridge::getID(0x10014), "gl-banner-test");
    // The log shows the stored, still encoded text, while getID returns the decoded one.
    EXPECT_EQ(log.countContaining("ORVGAMES: find id in local=" + local), 1);
}

TEST_F(BridgeTest, BannersFollowTheConfigurationsSwitch)
{
    ORVBridge::startBanner();
    ORVBridge::showBanner();
    ORVBridge::hideBanner();
    // Before any configuration with the switch off arrives, all three banner calls pass through to
    // the host in the order they were made.
    EXPECT_EQ(host->take(), (Calls{"CPP_startBanner", "CPP_showBanner", "CPP_hideBanner"}));
    EXPECT_EQ(log.countContaining("ORVGAMES: ORVBridge::showBanner called!"), 1);
    EXPECT_EQ(log.countContaining("ORVGAMES: ORVBridge::hideBanner called!"), 1);

    ConfigContents noBanner;
    noBanner.bannerFlag = 0;
    receiveConfig(noBanner);
    ORVBridge::startBanner();
    ORVBridge::showBanner();
    ORVBridge::hideBanner();
    EXPECT_THAT(host->take(), IsEmpty());
    // Three calls are held back but only two log lines appear, so one of the calls is dropped
    // without this message.
    EXPECT_EQ(log.countContaining("ProtoLayer::getInstance()->getBannerFlag() == 0, we won't show banner"), 2);
}

TEST_F(BridgeTest, QuietDatesSilenceBannersAndExitPlainly)
{
    // The first and last dates are the inclusive ends of the quiet range, and the other one lies
    // between them.
    for (const char* quiet : {"2016-08-02", "2016-08-05", "2016-08-08"}) {
        today = quiet;
        ASSERT_TRUE(ORVBridge::isQuietDate()) << quiet;
        ORVBridge::startBanner();
        ORVBridge::showBanner();
        ORVBridge::hideBanner();
        ORVBridge::showMore();
        ORVBridge::exit(orvgames::kExitOptionsBackKey);
        // The banner calls vanish, while the more-games page and the exit still reach the host.
        // The number after CPP_exit is the option's value: 2 for the back key here, 0 for quitting
        // elsewhere in these tests.
        EXPECT_EQ(host->take(), (Calls{"CPP_showMore", "CPP_exit 2"})) << quiet;
    }
    // One day before the range, one day after it, and a day inside it but in another year: the
    // year is part of the comparison.
    for (const char* ordinary : {"2016-08-01", "2016-08-09", "2024-08-05"}) {
        today = ordinary;
        EXPECT_FALSE(ORVBridge::isQuietDate()) << ordinary;
    }
}

TEST_F(BridgeTest, AStorePageWhoseNameIsAnAddressOpensAsAnAddress)
{
    ORVBridge::gotoMarket("com.fernquill.other");
    ORVBridge::gotoMarket("https://example.org/app");
    ORVBridge::gotoMarket("market://details?id=com.fernquill.other");
    ORVBridge::openUrl("https://example.org");
    ORVBridge::rateThisApp();
    EXPECT_EQ(host->take(), (Calls{"CPP_gotoMarket com.fernquill.other", "CPP_openUrl https://example.org/app",
                                   "CPP_openUrl market://details?id=com.fernquill.other",
                                   "CPP_openUrl https://example.org", "CPP_gotoMarket com.fernquill.glintrail"}));
    // Only the two redirected names are logged; the direct openUrl call does not add a line.
    EXPECT_EQ(log.countContaining("ORVGAMES: this packagename is an url,we now open in url"), 2);
}

TEST_F(BridgeTest, AnEmptyPackageCountsAsInstalled)
{
    host->installed = {"com.fernquill.installed"};
    // Answering true for an empty name keeps an unset target from being promoted. The host is not
    // asked about it, as the two recorded queries for the other names show.
    EXPECT_TRUE(ORVBridge::isAppInstalled(""));
    EXPECT_EQ(log.countContaining("ERROR,packageName is empty!!!!!!!!!!!!!!!!!!!"), 1);
    EXPECT_TRUE(ORVBridge::isAppInstalled("com.fernquill.installed"));
    EXPECT_FALSE(ORVBridge::isAppInstalled("com.fernquill.other"));
    EXPECT_EQ(host->take(),
              (Calls{"checkAppInstalled com.fernquill.installed", "checkAppInstalled com.fernquill.other"}));
}

TEST_F(BridgeTest, OnlyAScoreAtLeastTheStoredOneIsSubmitted)
{
    // With 500 stored, 499 is refused before it reaches the host, while an equal score of 500
    // still goes out, as does 501.
    settings().setCurrentScore(500);
    ORVBridge::submitScore(499);
    EXPECT_THAT(host->take(), IsEmpty());
    EXPECT_EQ(log.countContaining("ORVGAMES: WARNING: newScore < oldScore, WE WON'T SUBMIT SCORE TO SERVER"), 1);
    ORVBridge::submitScore(500);
    ORVBridge::submitScore(501);
    EXPECT_EQ(host->take(), (Calls{"CPP_submitScore 500", "CPP_submitScore 501"}));
}

TEST_F(BridgeTest, PlatformServicesGoToTheirHostMethods)
{
    host->appVersion = 12;
    host->uuid = "uuid-1";
    ORVBridge::resetBannerPosition(2);
    ORVBridge::showLeaderboard();
    ORVBridge::showAllLeaderboard();
    ORVBridge::makeSureServiceSignIn();
    ORVBridge::showAchievement();
    ORVBridge::unlockAchievement(3);
    ORVBridge::incrementAchievement(4);
    ORVBridge::vibrate(1000);
    ORVBridge::showFacebookAppInvite();
    // The four texts travel as one string joined by "delphisplit". The empty third text keeps its
    // place, which is why two separators stand side by side before the final "d".
    ORVBridge::showFacebookPostStatusUpdate("a", "b", "", "d");
    ORVBridge::exit(orvgames::kExitOptionsQuit);
    EXPECT_EQ(ORVBridge::getAppVersion(), 12);
    EXPECT_EQ(ORVBridge::GetDevieUUID(), "uuid-1");
    EXPECT_EQ(ORVBridge::GetDevieExtraInfo(), "");
    // The record is compared in call order, and the three getters come last because they run
    // inside the expectations above.
    EXPECT_EQ(host->take(), (Calls{"CPP_resetBannerPosition 2", "CPP_showLeaderboard", "CPP_showAllLeaderboard",
                                   "CPP_googlePlayServiceSignIn", "CPP_showAchievement", "CPP_unlockAchievement 3",
                                   "CPP_incrementAchievement 4", "CPP_vibrate 1000", "CPP_showFacebookAppInviteDialog",
                                   "CPP_showFacebookPostStatusUpdateDialog adelphisplitbdelphisplitdelphisplitd",
                                   "CPP_exit 0", "getAppVersion", "getUUID", "getExtraDeviceString"}));
    EXPECT_EQ(log.countContaining("ORVBridge::showFacebookPostStatusUpdate:adelphisplitbdelphisplitdelphisplitd"), 1);
}

TEST_F(BridgeTest, MoreGamesTakesTheHostsPageTheLinkOrTheFirstAppNotInstalled)
{
    // The choices are tried in order of precedence, and each step below takes away the one that
    // won before, so the next one has to answer.
    ORVBridge::showMore();  // no configuration: nothing to promote
    EXPECT_EQ(host->takeActions(), Calls{"CPP_showMore"});

    ConfigContents contents;
    contents.serverVersion = 2;
    // The flag wins over both the link and the promoted apps, although all three are present.
    contents.showMoreFlag = 1;
    contents.showMoreUrl = "https://more.example";
    contents.popups = {{"com.a", "_a.png", "A"}, {"com.b", "_b.png", "B"}};
    receiveConfig(contents);
    ORVBridge::showMore();
    EXPECT_EQ(host->takeActions(), Calls{"CPP_showOfferWall"});

    contents.serverVersion = 3;
    // With the flag off the link is next in line and still goes ahead of the apps.
    contents.showMoreFlag = 0;
    receiveConfig(contents);
    ORVBridge::showMore();
    EXPECT_EQ(host->takeActions(), Calls{"CPP_openUrl https://more.example"});

    contents.serverVersion = 4;
    contents.showMoreUrl = "ab";  // too short to be a link
    receiveConfig(contents);
    // With neither the flag nor a usable link, the list is searched in order: com.a is installed
    // and skipped, so com.b is opened.
    host->installed = {"com.a"};
    ORVBridge::showMore();
    EXPECT_EQ(host->takeActions(), Calls{"CPP_gotoMarket com.b"});

    // When no app is left to promote, the host's own page is the last resort, just as without a
    // configuration.
    host->installed = {"com.a", "com.b"};
    ORVBridge::showMore();
    EXPECT_EQ(host->takeActions(), Calls{"CPP_showMore"});
}

// More games is offered only with something behind it: a page of the host's own, or what the
// promotion service sends (its flag, its link or games it lists).
TEST_F(BridgeTest, MoreGamesIsOfferedOnlyWithSomethingToShow)
{
    host->morePage = false;
    EXPECT_FALSE(ORVBridge::canShowMore());
    ORVBridge::showMore();
    EXPECT_EQ(host->takeActions(), Calls{}) << "no page, nothing listed: nothing to open";
    host->morePage = true;
    EXPECT_TRUE(ORVBridge::canShowMore());

    host->morePage = false;
    struct Case {
        int flag;
        const char* link;
        bool listed;
        bool offered;
    };
    int version = 2;
    for (const Case& c : {Case{1, "", false, true}, Case{0, "https://more.example", false, true},
                          Case{0, "", true, true}, Case{0, "", false, false}}) {
        SCOPED_TRACE(testing::Message() << "flag " << c.flag << ", link '" << c.link << "', listed " << c.listed);
        ConfigContents contents;
        contents.serverVersion = version++;
        contents.showMoreFlag = c.flag;
        contents.showMoreUrl = c.link;
        if (c.listed) {
            contents.popups = {{"com.a", "_a.png", "A"}};
        }
        receiveConfig(contents);
        EXPECT_EQ(ORVBridge::canShowMore(), c.offered);
    }
}

// With the game's own list set, More games lists what the service sends: its pop-ups, then its
// icons, each target once, without the installed ones; with nothing listed it takes the host's
// ways, and a host without an offer wall is not asked for one.
TEST_F(BridgeTest, MoreGamesListsTheServicesGamesInTheGamesOwnView)
{
    std::vector<std::vector<std::string>> shown;
    ORVBridge::setGameListView([&](const std::vector<orvgames::PromotedGame>& games) {
        std::vector<std::string> targets;
        for (const orvgames::PromotedGame& game : games) {
            targets.push_back(game.target + " " + game.title);
        }
        shown.push_back(targets);
    });
    ConfigContents contents;
    contents.showMoreFlag = 1;
    contents.popups = {{"com.a", "_a.png", "A", nullptr, "Game A", "Its line"}, {"com.b", "_b.png", "B"}};
    contents.iconItems = {{"com.a", "", ""}, {"com.c", "", ""}};
    receiveConfig(contents);
    host->installed = {"com.b"};
    EXPECT_TRUE(ORVBridge::canShowMore());
    ORVBridge::showMore();
    EXPECT_EQ(host->takeActions(), Calls{}) << "no platform page while the game lists them";
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], (std::vector<std::string>{"com.a Game A", "com.c com.c"}));
    EXPECT_EQ(ORVBridge::listedGames()[0].text, "Its line");

    host->installed = {"com.a", "com.b", "com.c"};
    ORVBridge::showMore();
    EXPECT_EQ(host->takeActions(), Calls{"CPP_showOfferWall"}) << "all installed: the configuration's flag";
    host->offerWall = false;
    host->morePage = false;
    EXPECT_FALSE(ORVBridge::canShowMore()) << "no offer wall, no page, nothing listed";
    ORVBridge::showMore();
    EXPECT_EQ(host->takeActions(), Calls{});
    EXPECT_EQ(shown.size(), 1u);
    ORVBridge::setGameListView({});
}

}  // namespace
