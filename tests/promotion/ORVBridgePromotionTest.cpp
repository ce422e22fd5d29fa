// The bridge's decisions about the promotion boxes, the offer wall and the update reminder.
#include <gmock/gmock.h>

#include "engine/ui/MenuItem.h"
#include "promotion/PromotionStage.h"

namespace {

using orvgames::ORVBridge;
using orvgames::ORVPopupBox;
using ::testing::IsEmpty;

using Calls = std::vector<std::string>;

// Each test starts with a promoted package stored in the settings, because an empty target would
// keep the box from coming up at all.
class BridgePromotionTest : public PromotionStageTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so the package name is written over whatever it prepares.
        PromotionStageTest::SetUp();
        settings().setStringForKey("orv-key-of-dest-packagename", "com.fernquill.promoted");
    }

    // One request for the promotion box as the main menu makes it; true when a box came up.
    bool requestBox(int frequency = 3)
    {
        // The singleton is the only evidence of a box. Destroying it afterwards lets the next
        // request start with none open, so its null check speaks for that request alone.
        ORVBridge::showPopupBox(screen, orvgames::kPopupBoxButtonStyleOkNo, {400, 300}, 0.5f, frequency);
        bool shown = ORVPopupBox::getInstance() != nullptr;
        ORVPopupBox::destroyInstance();
        return shown;
    }

    // The calls, 1 to `count`, on which a box came up.
    std::vector<int> boxesIn(int count, int frequency = 3)
    {
        // Call numbers start at 1 in each run of this helper, while the bridge's own count carries
        // on from one run to the next within a test.
        std::vector<int> shownOn;
        for (int call = 1; call <= count; ++call) {
            if (requestBox(frequency)) {
                shownOn.push_back(call);
            }
        }
        return shownOn;
    }

    // The helper returns void because the ASSERT macros need that. A failed ASSERT leaves only
    // this helper, and the calling test goes on.
    static void press(int tag)
    {
        ORVPopupBox* box = ORVPopupBox::getInstance();
        ASSERT_NE(box, nullptr);
        auto* button = dynamic_cast<engine::MenuItem*>(box->getMenu()->getChildByTag(tag));
        ASSERT_NE(button, nullptr) << "no button " << tag;
        button->activate();
    }
};

TEST_F(BridgePromotionTest, TheBoxComesUpEveryThirdRequestOfADayAndTheCountRestartsNextDay)
{
    // The seventh request is one past the last box. If the count carried on over the date change,
    // the next box would come on the second request of the new day (7 + 2 = 9); a restarted count
    // gives the third.
    EXPECT_EQ(boxesIn(7), (std::vector<int>{3, 6}));
    today = "2024-03-06";
    EXPECT_EQ(boxesIn(3), (std::vector<int>{3}));
}

TEST_F(BridgePromotionTest, TheFirstRequestFixesTheFrequency)
{
    // The first run stores 2. The second run passes 5 and still gets a box on every second call,
    // so a later argument has no effect on the stored frequency.
    EXPECT_EQ(boxesIn(4, 2), (std::vector<int>{2, 4}));
    EXPECT_EQ(boxesIn(4, 5), (std::vector<int>{2, 4}));
    EXPECT_EQ(ORVBridge::getPopupFrequency(), 2);
}

TEST_F(BridgePromotionTest, AnEmptyOrInstalledPromotedApplicationNeverPops)
{
    // Six requests at frequency 3 would normally bring two boxes, so an empty result covers more
    // than one due point. The installed case must also log once for each of the six requests.
    settings().setStringForKey("orv-key-of-dest-packagename", "");
    EXPECT_THAT(boxesIn(6), IsEmpty());
    settings().setStringForKey("orv-key-of-dest-packagename", "com.fernquill.promoted");
    host->installed = {"com.fernquill.promoted"};
    EXPECT_THAT(boxesIn(6), IsEmpty());
    EXPECT_EQ(log.countContaining("ORVGAMES: this app is already installed:com.fernquill.promoted"), 6);
}

TEST_F(BridgePromotionTest, EveryButtonPressMakesTheNextBoxOneRequestLater)
{
    // Two requests stay below the frequency of 3, so the direct call that follows is the third and
    // opens the box.
    EXPECT_EQ(boxesIn(2), (std::vector<int>{}));
    ORVBridge::showPopupBox(screen, orvgames::kPopupBoxButtonStyleOkNo, {400, 300}, 0.0f, 3);
    press(ORVPopupBox::kTagNo);
    EXPECT_EQ(ORVPopupBox::getInstance(), nullptr);
    EXPECT_EQ(ORVBridge::getPopupFrequency(), 4);
    // The press raised the frequency from 3 to 4. The boxes at 4 and 8 also show that counting
    // starts afresh after the box: a count carried on from 3 would reach 4 on the first of these
    // calls.
    EXPECT_EQ(boxesIn(8), (std::vector<int>{4, 8}));
}

TEST_F(BridgePromotionTest, OkOpensThePromotedApplicationAndClosesTheBoxAndItsShade)
{
    std::size_t before = screen->getChildrenCount();
    // Frequency 1 makes the very first request due. The two added children are the box and its
    // shade, and both must be gone after the press.
    ORVBridge::showPopupBox(screen, orvgames::kPopupBoxButtonStyleOkNo, {400, 300}, 0.0f, 1);
    ASSERT_NE(ORVPopupBox::getInstance(), nullptr);
    EXPECT_EQ(screen->getChildrenCount(), before + 2);
    // Calls recorded while the box opened are dropped here, so the later comparison holds only
    // what the press caused.
    host->take();
    press(ORVPopupBox::kTagOk);
    EXPECT_EQ(host->takeActions(), Calls{"CPP_gotoMarket com.fernquill.promoted"});
    EXPECT_EQ(screen->getChildrenCount(), before);
}

// Pressing the update box before any promotion box was asked for grew a frequency that was
// not set yet, which then stood at 0 and was divided by.
TEST_F(BridgePromotionTest, AnUpdateBoxPressedFirstLeavesThePromotionCountIntact)
{
    // An application version below the stored one brings up the update box without any promotion
    // request having been made.
    host->appVersion = 1;
    settings().setIntegerForKey("orv-app-current-version", 2);
    ORVBridge::checkNewVersion(screen, {400, 300}, 0.0f);
    press(ORVPopupBox::kTagNo);
    // A box on exactly the third request shows that the press on the update box neither raised the
    // promotion frequency nor counted as a request.
    EXPECT_EQ(boxesIn(3), (std::vector<int>{3}));
}

TEST_F(BridgePromotionTest, QuietDatesSilenceTheOfferWallAndTheBox)
{
    today = "2016-08-04";
    EXPECT_THAT(boxesIn(6), IsEmpty());
    ORVBridge::showOfferWall(screen, orvgames::kORVInterstitialMoveStyleNone, 0, 0, 0.5f, 0);
    // take() is compared here, which also reports install queries, so on a quiet date the bridge
    // must not even ask the host whether the target is installed.
    EXPECT_THAT(host->take(), IsEmpty());
}

TEST_F(BridgePromotionTest, TheOfferWallPercentageDecidesBetweenTheHostAndTheGamesOwn)
{
    ConfigContents contents;
    // At 100 percent all fifty calls must reach the host; the repetition would expose a choice
    // that only sometimes goes the other way.
    contents.popupPercent = 100;
    receiveConfig(contents);
    for (int i = 0; i < 50; ++i) {
        ORVBridge::showOfferWall(screen, orvgames::kORVInterstitialMoveStyleNone, 0, 10, 0.5f, 0);
    }
    EXPECT_EQ(host->take(), Calls(50, "CPP_showOfferWall"));

    contents.serverVersion = 3;
    // A value of -1 lies below the range of percentages, so none of the fifty calls may go to the
    // host. The log line tells which route was taken.
    contents.popupPercent = -1;
    receiveConfig(contents);
    for (int i = 0; i < 50; ++i) {
        ORVBridge::showOfferWall(screen, orvgames::kORVInterstitialMoveStyleNone, 0, 10, 0.5f, 0);
    }
    EXPECT_THAT(host->take(), IsEmpty());
    EXPECT_EQ(log.countContaining("ORVGAMES: show ORV-Interstitial AD"), 50);
}

TEST_F(BridgePromotionTest, WithoutAScreenTheOfferWallFallsBackToTheHost)
{
    ConfigContents contents;
    // The percentage selects the game's own interstitial, which needs a parent node. With no
    // parent passed and no running scene the bridge turns to the host instead.
    contents.popupPercent = -1;
    receiveConfig(contents);
    stage.reset();  // no running scene
    ORVBridge::showOfferWall(nullptr, orvgames::kORVInterstitialMoveStyleNone, 0, 10, 0.5f, 0);
    EXPECT_EQ(host->take(), Calls{"CPP_showOfferWall"});
    EXPECT_EQ(log.countContaining("ORVGAMES: WARNING,maybe we are in a SCENE Transition,cant find parent node"), 1);
}

TEST_F(BridgePromotionTest, OnlyTheFirstOfferWallOfTheRunIsShownOnce)
{
    ConfigContents contents;
    // Sending the wall to the host leaves one record for each showing, so a second showing would
    // appear as a second entry.
    contents.popupPercent = 100;
    receiveConfig(contents);
    ORVBridge::showOfferWallOnlyOnce(screen, 1.5f, orvgames::kORVInterstitialMoveStyleRandom, 0, 10, 0.5f);
    ORVBridge::showOfferWallOnlyOnce(screen, 1.5f, orvgames::kORVInterstitialMoveStyleRandom, 0, 10, 0.5f);
    EXPECT_EQ(host->take(), Calls{"CPP_showOfferWall"});
}

TEST_F(BridgePromotionTest, TheUpdateReminderComesAtMostOnceADay)
{
    host->appVersion = 3;
    settings().setIntegerForKey("orv-app-current-version", 5);
    ORVBridge::checkNewVersion(screen, {400, 300}, 0.5f);
    ORVPopupBox* box = ORVPopupBox::getInstance();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTitleLabel()->getString(), "New Version!");
    EXPECT_EQ(box->getContentLabel()->getString(), "There is a new version available,would you like to upgrade now?");
    EXPECT_EQ(log.countContaining("ORVGAMES: New Version Available: current version:3,new version:5"), 1);
    // The box is removed by hand so that the null check after the second call can only mean that
    // no new one was made.
    ORVPopupBox::destroyInstance();

    ORVBridge::checkNewVersion(screen, {400, 300}, 0.5f);
    EXPECT_EQ(ORVPopupBox::getInstance(), nullptr);
    EXPECT_EQ(log.countContaining("ORVGAMES: we  have already checked it today,don't check now"), 1);

    // The new date gets past the once-a-day check, so the version comparison runs again. Equal
    // versions, 5 and 5, count as no update.
    today = "2024-03-06";
    host->appVersion = 5;
    ORVBridge::checkNewVersion(screen, {400, 300}, 0.5f);
    EXPECT_EQ(ORVPopupBox::getInstance(), nullptr);
    EXPECT_EQ(log.countContaining("ORVGAMES: No New Version: current version:5,new version:5"), 1);
}

TEST_F(BridgePromotionTest, TheUpdateButtonOpensTheUpdatePage)
{
    host->appVersion = 3;
    settings().setIntegerForKey("orv-app-current-version", 5);
    settings().setStringForKey("orv-app-current-version-url", "https://example.org/update");
    ORVBridge::checkNewVersion(screen, {400, 300}, 0.0f);
    host->take();
    press(ORVPopupBox::kTagUpdate);
    // The page comes from the stored address and goes through CPP_openUrl, not through the store
    // call that the OK button of the promotion box uses.
    EXPECT_EQ(host->takeActions(), Calls{"CPP_openUrl https://example.org/update"});
}

}  // namespace
