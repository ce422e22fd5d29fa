#include <gtest/gtest.h>

#include <functional>

#include "Data/ORVIAPHelper.h"
#include "ScreenFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemSprite.h"
#include "screens/LayerThemeSelect.h"
#include "screens/LayerWelcome.h"
#include "screens/LevelSelectLayer.h"
#include "screens/ThemeGate.h"
#include "screens/ThemeItem.h"

namespace {

class ThemeSelectTest : public ScreenFixture {
protected:
    LayerThemeSelect* open()
    {
        show(LayerThemeSelect::scene());
        return find<LayerThemeSelect>();
    }
    static ThemeItem* card(LayerThemeSelect* screen, int theme)
    {
        // Cards are tagged with their theme number. The cast is unchecked, so nothing else on the
        // pages layer may use such a tag.
        return static_cast<ThemeItem*>(screen->getPagesLayer()->getChildByTag(theme));
    }
    // The button of an unlocked card, or null.
    static engine::MenuItem* cardButton(LayerThemeSelect* screen, int theme)
    {
        // find treats null as the running scene, so a theme without a card would give the first
        // menu item on the screen, not null.
        return find<engine::MenuItem>(card(screen, theme));
    }
    // A horizontal swipe across the middle of the screen, in five moves.
    void swipe(float dx) { host().drag({640, 360}, {640 + dx, 360}, 5); }
    // Pages are 1280 wide and scroll left: page 1 is at 0, page 2 at -1280, page 11 at -12800.
    static float pageOffset(int page) { return -1280.0f * static_cast<float>(page - 1); }
};

TEST_F(ThemeSelectTest, AFreshPlayerSeesPageOneWithOnlyThemeOneOpen)
{
    LayerThemeSelect* screen = open();
    EXPECT_EQ(screen->getCurrentPage(), 1);
    EXPECT_FALSE(screen->getPreviousButton()->isVisible()) << "no way back from the first page";
    EXPECT_TRUE(screen->getNextButton()->isVisible());
    EXPECT_NE(cardButton(screen, 1), nullptr);
    for (int theme = 2; theme <= 11; ++theme) {
        EXPECT_EQ(cardButton(screen, theme), nullptr) << "theme " << theme;
        EXPECT_NE(card(screen, theme)->getLock(), nullptr);
    }
    EXPECT_TRUE(logged("ORVSO->getThemeUnlocked:  1"));
}

TEST_F(ThemeSelectTest, OnlyASwipeOfMoreThanTwentyUnitsTurnsThePage)
{
    LayerThemeSelect* screen = open();
    // Exactly 20 is still too little; 21 below is the least whole number that turns the page.
    swipe(-20);
    EXPECT_EQ(screen->getCurrentPage(), 1);
    EXPECT_EQ(screen->getScrollView()->getContentOffset().x, -20.0f) << "the pages stay where the finger left them";
    EXPECT_EQ(effectsNamed("sound/click.mp3"), 0u);

    swipe(-21);
    EXPECT_EQ(screen->getCurrentPage(), 2);
    EXPECT_EQ(orvgames::ORVIAPHelper::getInstance()->_currentTheme, 2);
    EXPECT_EQ(effectsNamed("sound/click.mp3"), 1u);
    EXPECT_TRUE(screen->getPreviousButton()->isVisible());
    host().runFor(1.0f);
    EXPECT_EQ(screen->getScrollView()->getContentOffset().x, pageOffset(2));
}

TEST_F(ThemeSelectTest, TheLastPageStaysButStillSettlesAndClicks)
{
    // The screen opens on the current theme's page, so this is set first.
    orvgames::ORVIAPHelper::getInstance()->_currentTheme = 11;
    LayerThemeSelect* screen = open();
    EXPECT_FALSE(screen->getNextButton()->isVisible());
    swipe(-100);
    EXPECT_EQ(screen->getCurrentPage(), 11);
    EXPECT_EQ(effectsNamed("sound/click.mp3"), 1u);
    host().runFor(1.0f);
    EXPECT_EQ(screen->getScrollView()->getContentOffset().x, pageOffset(11));
}

TEST_F(ThemeSelectTest, TheArrowsTurnPagesAndTheWhiteDotFollows)
{
    LayerThemeSelect* screen = open();
    // Each arrow points the way it goes: forward at the right edge, back at the left.
    const auto picture = [](engine::MenuItem* arrow) {
        auto* image = dynamic_cast<engine::Sprite*>(static_cast<engine::MenuItemSprite*>(arrow)->getNormalImage());
        return image ? image->getSpriteFrame() : nullptr;
    };
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    ASSERT_NE(picture(screen->getNextButton()), nullptr);
    EXPECT_GT(centreOf(screen->getNextButton()).x, 1100.0f);
    EXPECT_EQ(picture(screen->getNextButton()), frames->getSpriteFrameByName("themeSelect/rightbtn1.png"));
    EXPECT_LT(centreOf(screen->getPreviousButton()).x, 180.0f);
    EXPECT_EQ(picture(screen->getPreviousButton()), frames->getSpriteFrameByName("themeSelect/leftbtn1.png"));

    const float firstDot = screen->getWhiteDot()->getPositionX();
    tap(screen->getNextButton());
    EXPECT_EQ(screen->getCurrentPage(), 2);
    EXPECT_EQ(screen->getWhiteDot()->getPositionX(), firstDot + 30.0f);
    tap(screen->getPreviousButton());
    EXPECT_EQ(screen->getCurrentPage(), 1);
}

TEST_F(ThemeSelectTest, ACardTapThatMovesSixteenUnitsDoesNotOpenIt)
{
    LayerThemeSelect* screen = open();
    // 16 units are enough to cancel the tap but below what turns a page, so nothing happens.
    pressAndMove(cardButton(screen, 1), {16, 0});
    EXPECT_FALSE(inTransition());
    EXPECT_EQ(screen->getCurrentPage(), 1);

    tap(cardButton(screen, 1));
    EXPECT_TRUE(inTransition());
    ASSERT_TRUE(finishTransition());
    EXPECT_NE(find<LevelSelectLayer>(), nullptr);
    EXPECT_EQ(orvgames::ORVIAPHelper::getInstance()->_currentTheme, 1);
}

TEST_F(ThemeSelectTest, ALockedCardDoesNothingAndUnlockedThemesBecomeButtons)
{
    LayerThemeSelect* screen = open();
    tap(screen->getNextButton());
    host().runFor(1.0f);
    // A locked card has no button to aim at, so the tap goes by coordinates.
    host().tap({640, 460});
    EXPECT_FALSE(inTransition());

    // Unlocking 3 opens themes 1 to 3. The screen is opened again because the old cards were made
    // while 3 was locked.
    settings().setThemeUnlocked(3);
    screen = open();
    for (int theme = 1; theme <= 3; ++theme) {
        EXPECT_NE(cardButton(screen, theme), nullptr) << "theme " << theme;
    }
    EXPECT_EQ(cardButton(screen, 4), nullptr);
}

TEST_F(ThemeSelectTest, TheArrowKeysTurnPagesAndEnterOpensAnUnlockedTheme)
{
    LayerThemeSelect* screen = open();
    host().pressKey(Key::KEY_RIGHT_ARROW);
    EXPECT_EQ(screen->getCurrentPage(), 2);
    // Enter acts on the theme of the page in view.
    host().pressKey(Key::KEY_ENTER);
    EXPECT_FALSE(inTransition()) << "theme 2 is locked";
    host().pressKey(Key::KEY_LEFT_ARROW);
    host().pressKey(Key::KEY_ENTER);
    ASSERT_TRUE(finishTransition());
    EXPECT_NE(find<LevelSelectLayer>(), nullptr);
}

TEST_F(ThemeSelectTest, BackAndTheBackKeyReturnToTheMainMenu)
{
    open();
    host().pressKey(Key::KEY_BACK);
    EXPECT_TRUE(logged("onKeyReleased! code=6"));
    ASSERT_TRUE(finishTransition());
    EXPECT_NE(find<LayerWelcome>(), nullptr);
    EXPECT_EQ(effectsNamed("sound/click.mp3"), 1u);
}

}  // namespace

TEST_F(ThemeSelectTest, AThemeWhosePicturesAreOnTheirWayOpensOnceTheyAreThere)
{
    int asked = 0;
    std::function<void()> ready;
    themegate::install([&](int theme, std::function<void()> then) {
        asked = theme;
        ready = std::move(then);
    });
    open();
    host().pressKey(Key::KEY_ENTER);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(inTransition()) << "the level cards wait for their pictures";
    ASSERT_TRUE(ready);
    ready();
    themegate::install(nullptr);
    ASSERT_TRUE(finishTransition());
    EXPECT_NE(find<LevelSelectLayer>(), nullptr);
}
