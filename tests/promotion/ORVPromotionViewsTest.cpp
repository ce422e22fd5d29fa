// The icon strip, the interstitial and the pop-up box on a running screen.
#include <gmock/gmock.h>

#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "promotion/PromotionStage.h"

namespace {

using orvgames::ORVIconList;
using orvgames::ORVInterstitial;
using orvgames::ORVPopupBox;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Calls = std::vector<std::string>;

// The strip shows one icon of this size at a time; the test pictures are smaller, equal or wider
// so that fitting can be observed.
const engine::Size kIconSize{100, 100};

// Feeds icon lists through a received configuration and looks inside the strip that results. The
// helpers that open and search the strip are static, so they reach the screen through a static
// pointer that is refreshed for each test.
class PromotionViewsTest : public PromotionStageTest {
protected:
    // Icon entries: (picture file, target).
    void receiveIcons(const std::vector<std::pair<std::string, std::string>>& icons)
    {
        ConfigContents contents;
        for (const auto& [file, target] : icons) {
            // The argument pairs hold the picture first, but the configuration entry takes the
            // target first, so the two are swapped here.
            contents.iconItems.push_back({target, file, ""});
        }
        receiveConfig(contents);
    }

    static void showStrip(float interval)
    {
        ORVIconList::showORVIconList(ORVIconListTestScreen(), {100, 100}, orvgames::kORVIconListMoveStyleNone, 0.5f,
                                     0.0f, interval, kIconSize);
    }
    static engine::Layer* ORVIconListTestScreen() { return screenForStatics; }

    // The strip's icon with that tag.
    static engine::MenuItem* icon(int tag)
    {
        // Each icon sits in a menu of its own, and menu and item carry the same tag, the icon's
        // index in the strip. An unknown index gives null, but the strip itself must exist before
        // this is called.
        engine::Node* container = ORVIconList::getInstance()->getScrollView()->getContainer();
        engine::Node* menu = container->getChildByTag(tag);
        return menu ? dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
    }

    void SetUp() override
    {
        PromotionStageTest::SetUp();
        // The base set-up has to run first, since `screen` is taken over from it; without this
        // line the static helpers would use the previous test's screen.
        screenForStatics = screen;
    }

    static inline engine::Layer* screenForStatics = nullptr;
};

TEST_F(PromotionViewsTest, OneIconDoesNotCycleAndGetsNoCopy)
{
    writePicture("a.png", 50, 50);
    receiveIcons({{"a.png", "com.a"}});
    // An interval of two seconds is asked for, yet the strip reports 0 because one icon has
    // nothing to change to. The 300 frames below last five seconds, longer than two such
    // intervals.
    showStrip(2.0f);
    ORVIconList* strip = ORVIconList::getInstance();
    ASSERT_NE(strip, nullptr);
    EXPECT_THAT(strip->getIconNames(), ElementsAre("a.png"));
    EXPECT_EQ(strip->getScrollInterval(), 0.0f);
    EXPECT_EQ(strip->getParent(), screen);
    stage->step(300);
    EXPECT_EQ(strip->currentIndex(), 0);
}

// A missing picture once shifted every later icon onto the previous icon's target.
TEST_F(PromotionViewsTest, MissingPicturesAndInstalledAppsAreLeftOutAndEachIconOpensItsOwnTarget)
{
    writePicture("b.png", 50, 50);
    writePicture("c.png", 200, 100);
    writePicture("d.png", 50, 50);
    host->installed = {"com.d"};
    // Of four entries the first has no picture and the last is installed. The two that remain are
    // followed by a copy of the first, which makes the three items that are logged.
    receiveIcons({{"missing.png", "com.a"}, {"b.png", "com.b"}, {"c.png", "https://c.example"}, {"d.png", "com.d"}});
    showStrip(1.0f);
    ORVIconList* strip = ORVIconList::getInstance();
    ASSERT_NE(strip, nullptr);
    EXPECT_THAT(strip->getIconNames(), ElementsAre("b.png", "c.png", "b.png"));
    EXPECT_THAT(strip->getIconTargets(), ElementsAre("com.b", "https://c.example", "com.b"));
    EXPECT_EQ(log.countContaining("ORVGAMES: scroll view has total 3 items"), 1);
    ASSERT_NE(icon(1), nullptr);
    // The picture is 200 wide and the strip 100, so the scale is 100 / 200 = 0.5.
    EXPECT_FLOAT_EQ(icon(1)->getScale(), 0.5f);  // fitted to the strip's width
    // The second icon begins at 105, after the first one's 100 and a gap of 5, and its centre lies
    // 50 further on.
    EXPECT_FLOAT_EQ(icon(1)->getPositionX(), 105.0f + 50.0f);

    host->take();
    // Only the icon at the current index responds. Both are pressed, but just the first one's
    // target may appear in the record.
    icon(0)->activate();
    icon(1)->activate();  // not in view: ignored
    EXPECT_EQ(host->takeActions(), Calls{"CPP_gotoMarket com.b"});

    // The change starts after one second, about 60 frames, and the jump comes about 30 frames
    // later. The extra frames make sure the index has moved before it is read.
    stage->step(61 + 31);  // the first change: fade out, jump, fade in
    EXPECT_EQ(strip->currentIndex(), 1);
    icon(1)->activate();
    EXPECT_EQ(host->takeActions(), Calls{"CPP_openUrl https://c.example"});
}

TEST_F(PromotionViewsTest, CyclingWrapsPastTheCopyOfTheFirstIcon)
{
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        writePicture(name, 100, 100);
    }
    receiveIcons({{"a.png", "com.a"}, {"b.png", "com.b"}, {"c.png", "com.c"}});
    showStrip(1.0f);
    ORVIconList* strip = ORVIconList::getInstance();
    ASSERT_NE(strip, nullptr);
    // A change every 60 frames; the offset jumps half a second (30 frames) after it starts.
    std::vector<int> shown;
    // These 31 frames shift each reading to just after a jump. The first is taken at frame 91,
    // when the change begun at 60 has jumped at about 90.
    stage->step(31);
    for (int change = 0; change < 5; ++change) {
        stage->step(60);
        shown.push_back(strip->currentIndex());
    }
    // Index 3 is the copy of the icon at 0. The change after it goes to 1, not 0, because the
    // first icon has already been shown as the copy.
    EXPECT_THAT(shown, ElementsAre(1, 2, 3, 1, 2));
}

TEST_F(PromotionViewsTest, TheStripKeepsToTheVisibleCornerWhenTheWindowChangesShape)
{
    writePicture("a.png", 50, 50);
    writePicture("b.png", 50, 50);
    receiveIcons({{"a.png", "com.a"}, {"b.png", "com.b"}});
    engine::Director* director = engine::Director::getInstance();
    engine::View* view = engine::View::create("strip", {1280, 720});
    // With EXPAND, the scale is the smaller of the two frame-to-design ratios, and the visible
    // area grows beyond the design size along the other axis. That moves the visible origin to
    // negative values, which the strip must follow.
    view->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::EXPAND);
    director->setView(view);
    const auto at = [](float x, float y) { return engine::Vec2{x, y}; };
    ORVIconList::showORVIconList(screen, director->getVisibleOrigin() + at(10, 10),
                                 orvgames::kORVIconListMoveStyleFromLeft, 0.5f, 0.0f, 3.0f, kIconSize);
    ORVIconList* strip = ORVIconList::getInstance();
    ASSERT_NE(strip, nullptr);
    // Wider while it slides in: it arrives at the new corner.
    stage->step(5);
    // The scale is the smaller of 2400 / 1280 and 1080 / 720, so 1.5. The visible width is 1600,
    // which puts the origin at (1280 - 1600) / 2 = -160, and the margin of 10 gives -150.
    director->setFrameSize({2400, 1080});
    stage->step(60);
    EXPECT_EQ(strip->getPosition(), director->getVisibleOrigin() + at(10, 10));
    EXPECT_EQ(strip->getPosition(), at(-150, 10));
    // Taller once there: it moves at once.
    director->setFrameSize({1024, 768});
    // Here 1024 / 1280 = 0.8 is the smaller ratio, so the visible height is 960 and the origin
    // lies at (720 - 960) / 2 = -120; with the margin that is -110. No frame is stepped before
    // this check.
    EXPECT_EQ(strip->getPosition(), at(10, -110));
    // The view is detached again because the director outlives this test.
    director->setView(nullptr);
}

TEST_F(PromotionViewsTest, NoIconStripWithoutPicturesOnAQuietDateOrTwiceOnAScreen)
{
    // An entry without its picture file yields no item, and an empty list yields no strip object
    // at all.
    receiveIcons({{"missing.png", "com.a"}});
    showStrip(1.0f);
    EXPECT_EQ(ORVIconList::getInstance(), nullptr);
    EXPECT_EQ(log.countContaining("ORVGAMES: scroll view has total 0 items"), 1);

    writePicture("a.png", 50, 50);
    receiveIcons({{"a.png", "com.a"}});
    // The list is now usable, so the date alone keeps the strip away.
    today = "2016-08-06";
    showStrip(1.0f);
    EXPECT_EQ(ORVIconList::getInstance(), nullptr);

    today = "2024-03-05";
    showStrip(1.0f);
    ORVIconList* first = ORVIconList::getInstance();
    // A second request while a strip is up must leave the existing object in place.
    showStrip(1.0f);
    EXPECT_EQ(ORVIconList::getInstance(), first);
}

// Adds one promoted entry whose picture arrives inside the configuration, and opens the
// interstitial for it directly, without going through the bridge's offer wall.
class InterstitialTest : public PromotionViewsTest {
protected:
    void receivePopup(const std::string& target, int width = 400, int height = 300)
    {
        // The close button's picture is written as a file, while the promoted picture travels as
        // text in the entry.
        writePicture(ORVInterstitial::kClosePicture, 40, 40);
        ConfigContents contents;
        contents.bannerFlag = 1;
        contents.popups = {{target, "_promo.png", pngText(width, height)}};
        receiveConfig(contents);
    }
    void show(orvgames::ORVInterstitialMoveStyle style)
    {
        ORVInterstitial::showORVInterstitial(screen, style, 0, 10, 0.5f, 0.0f, {});
    }
};

TEST_F(InterstitialTest, AnInstalledTargetIsNotShownAndTheBannerStaysHidden)
{
    receivePopup("com.fernquill.installed");
    host->installed = {"com.fernquill.installed"};
    std::size_t before = screen->getChildrenCount();
    show(orvgames::kORVInterstitialMoveStyleNone);
    EXPECT_EQ(ORVInterstitial::getInstance(), nullptr);
    EXPECT_EQ(screen->getChildrenCount(), before);
    stage->step(120);
    // The banner is hidden even though nothing is shown, and no call brings it back within 120
    // frames. The unchanged child count above shows that no shade is left behind either.
    EXPECT_EQ(host->takeActions(), Calls{"CPP_hideBanner"});
}

TEST_F(InterstitialTest, WithoutEntriesNothingIsShown)
{
    // No configuration is received in this test, so there is no entry to choose from.
    show(orvgames::kORVInterstitialMoveStyleNone);
    EXPECT_EQ(ORVInterstitial::getInstance(), nullptr);
    EXPECT_EQ(log.countContaining("ORVInterstitial: no PopupData available!"), 1);
}

TEST_F(InterstitialTest, ThePictureTurnsWhenItsShapeGoesAgainstTheArea)
{
    struct Case {
        engine::Size picture;
        engine::Size area;
        float rotation;
        float scale;
    };
    // The scale is the smaller of the two side ratios, taken after any turn. A 400 by 200 picture
    // in a 500 by 1000 area is turned to 200 by 400, and both ratios are 2.5. The square in 900 by
    // 600 has ratios 3 and 2 and gets 2.
    const Case cases[] = {
        {{400, 200}, {1000, 500}, 0.0f, 2.5f},    // both wide
        {{200, 400}, {500, 1000}, 0.0f, 2.5f},    // both tall
        {{400, 200}, {500, 1000}, -90.0f, 2.5f},  // wide picture, tall area
        {{200, 400}, {1000, 500}, 90.0f, 2.5f},   // tall picture, wide area
        {{300, 300}, {600, 600}, -90.0f, 2.0f},   // square in square: the first rule wins
        {{300, 300}, {900, 600}, 90.0f, 2.0f},    // square in a wide area
        {{1024, 512}, {1024, 576}, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        // The calculation needs only the two sizes, so it is tested without a view on the screen.
        ORVInterstitial::Fit fit = ORVInterstitial::fitPicture(c.picture, c.area);
        EXPECT_EQ(fit.rotation, c.rotation) << c.picture.width << "x" << c.picture.height;
        EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.picture.width << "x" << c.picture.height;
    }
}

TEST_F(InterstitialTest, TheBackKeyTakesItAwayAndGivesTheScreenItsKeysAndBannerBack)
{
    receivePopup("com.fernquill.other");
    std::size_t before = screen->getChildrenCount();
    show(orvgames::kORVInterstitialMoveStyleFromTop);
    ORVInterstitial* view = ORVInterstitial::getInstance();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(screen->getChildrenCount(), before + 2);  // the shade and the view
    // The area is 0.8 of the 1280 by 720 screen on each side.
    EXPECT_EQ(view->getAreaSize(), (engine::Size{1024, 576}));
    // Forty frames are enough for the move from the top to end, after which the view must rest at
    // the origin.
    stage->step(40);
    // While the view is up, the screen below gives up its keys, so that the back key does not act
    // on both.
    EXPECT_FALSE(screen->isKeypadEnabled());
    EXPECT_EQ(view->getPosition(), (engine::Vec2{0, 0}));

    // The handler is called directly and is given no event. The second wait lets the view move out
    // before it is checked as gone.
    view->onKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK, nullptr);
    stage->step(40);
    EXPECT_EQ(ORVInterstitial::getInstance(), nullptr);
    EXPECT_EQ(screen->getChildrenCount(), before);
    EXPECT_TRUE(screen->isKeypadEnabled());
    Calls calls = host->takeActions();
    // Reading back() of an empty vector is undefined, so the test has to stop here if nothing was
    // recorded.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "CPP_showBanner");
}

TEST_F(InterstitialTest, AClickOnThePictureOpensTheTargetAndRemovesTheView)
{
    receivePopup("com.fernquill.other");
    show(orvgames::kORVInterstitialMoveStyleNone);
    ASSERT_NE(ORVInterstitial::getInstance(), nullptr);
    host->take();
    stage->tap({640, 360});  // the picture, at the visible centre
    EXPECT_EQ(ORVInterstitial::getInstance(), nullptr);
    // The order matters here: the target is opened first, and the banner returns as the view is
    // removed.
    EXPECT_EQ(host->takeActions(), (Calls{"CPP_gotoMarket com.fernquill.other", "CPP_showBanner"}));
}

TEST_F(PromotionViewsTest, TheBoxSpreadsItsButtonsAndFallsBackToTheStoredTexts)
{
    // No text is passed to the box, so it falls back to this stored description; it is set before
    // the box is created.
    settings().setStringForKey("orv-key-of-noti-desc", "Try our other game");
    ORVPopupBox* box = ORVPopupBox::create(orvgames::kPopupBoxButtonStyleOkMoreNo);
    ASSERT_NE(box, nullptr);
    screen->addChild(box);
    stage->step();
    const engine::Size& size = box->getContentSize();
    // Both sides are measured against the height of 720, which gives a box of 432 by 360.
    EXPECT_EQ(size, (engine::Size{0.6f * 720, 0.5f * 720}));
    const auto& buttons = box->getMenu()->getChildren();
    ASSERT_EQ(buttons.size(), 3u);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Three buttons divide the width into four equal parts: 432 / 4 = 108, so they stand at
        // 108, 216 and 324.
        EXPECT_FLOAT_EQ(buttons[i]->getPositionX(), size.width * static_cast<float>(i + 1) / 4.0f);
        EXPECT_FLOAT_EQ(buttons[i]->getPositionY(), 50.0f);
    }
    EXPECT_EQ(buttons[0]->getTag(), ORVPopupBox::kTagOk);
    EXPECT_EQ(buttons[1]->getTag(), ORVPopupBox::kTagMoreApps);
    EXPECT_EQ(buttons[2]->getTag(), ORVPopupBox::kTagNo);
    EXPECT_EQ(box->getTitleLabel()->getString(), "Notice");
    EXPECT_EQ(box->getContentLabel()->getString(), "Try our other game");
    // The text's area begins below the title line, not under it.
    const engine::Label* text = box->getContentLabel();
    // The label's position is its centre, so half of its height is added to reach the upper edge
    // of the text area.
    const float areaTop = text->getPositionY() + text->getDimensions().height / 2;
    EXPECT_LE(areaTop, box->getTitleLabel()->getPositionY() - 15.0f);
    // The area is 100 smaller than the box on each axis: 332 by 260.
    EXPECT_EQ(text->getDimensions(), (engine::Size{size.width - 100.0f, size.height - 100.0f}));
}

TEST_F(PromotionViewsTest, AClickHandlerTakesThePressInsteadOfTheButtonsAction)
{
    ORVPopupBox* box = ORVPopupBox::create(orvgames::kPopupBoxButtonStyleOk);
    screen->addChild(box);
    stage->step();
    int pressedTag = 0;
    // The handler receives the pressed button itself, and its tag is copied out because the box is
    // gone after the press.
    box->setClickHandler([&](engine::Node* button) { pressedTag = button->getTag(); });
    host->take();
    dynamic_cast<engine::MenuItem*>(box->getMenu()->getChildByTag(ORVPopupBox::kTagOk))->activate();
    EXPECT_EQ(pressedTag, ORVPopupBox::kTagOk);
    EXPECT_THAT(host->takeActions(), IsEmpty());
    // The handler replaces only the button's action; the box still closes by itself.
    EXPECT_EQ(ORVPopupBox::getInstance(), nullptr);
}

}  // namespace
