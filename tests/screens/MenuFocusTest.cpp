#include <gtest/gtest.h>

#include "Data/ORVIAPHelper.h"
#include "ScreenFixture.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/MenuItem.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/scene/GameLayer.h"
#include "screens/LayerThemeSelect.h"
#include "screens/LayerWelcome.h"
#include "screens/LevelSelectLayer.h"
#include "screens/NextLevelLayer.h"
#include "screens/PauseLayer.h"
#include "screens/ShopLayer.h"

namespace {

// Every menu through the keyboard alone: the focus is shown, moves with the arrows and Tab, and
// Enter presses what it is on.
class MenuFocusTest : public ScreenFixture {
protected:
    static engine::MenuItem* focusedOf(engine::FocusRing* ring) { return ring->getFocusedItem(); }
    static int focusedIndex(engine::FocusRing* ring)
    {
        const auto& items = ring->getItems();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].get() == ring->getFocusedItem()) {
                return static_cast<int>(i);
            }
        }
        // Reached when no item holds the focus, so it cannot be confused with the first item,
        // index 0.
        return -1;
    }
};

TEST_F(MenuFocusTest, TheMainMenuStartsOnPlayAndTabReachesEveryButton)
{
    show(LayerWelcome::scene());
    engine::FocusRing* ring = find<LayerWelcome>()->getFocusRing();
    ASSERT_EQ(ring->getItems().size(), 9u) << "Play, More games, Shop, Daily, two switches, Invite, Trophy, Settings";
    EXPECT_EQ(focusedIndex(ring), 0);
    EXPECT_TRUE(engine::FocusRing::isReachable(focusedOf(ring))) << "the focus shows from the start";
    for (int step = 1; step <= 9; ++step) {
        host().pressKey(Key::KEY_TAB);
        EXPECT_EQ(focusedIndex(ring), step % 9);
    }
    host().pressKey(Key::KEY_BACK_TAB);
    EXPECT_EQ(focusedIndex(ring), 8);

    host().pressKey(Key::KEY_TAB);
    host().pressKey(Key::KEY_RIGHT_ARROW);
    EXPECT_EQ(focusedIndex(ring), 1) << "More games lies right of Play";
    host().pressKey(Key::KEY_DOWN_ARROW);
    EXPECT_EQ(focusedIndex(ring), 2) << "Shop below it";
    host().pressKey(Key::KEY_LEFT_ARROW);
    EXPECT_EQ(focusedIndex(ring), 3) << "Daily left of the Shop, under Play";
    host().pressKey(Key::KEY_UP_ARROW);
    EXPECT_EQ(focusedIndex(ring), 0) << "and Play above Daily";
    host().pressKey(Key::KEY_ENTER);
    ASSERT_TRUE(finishTransition());
    EXPECT_NE(find<LayerThemeSelect>(), nullptr);
}

TEST_F(MenuFocusTest, TheShopTakesTheKeysFromTheMenuBelowUntilItCloses)
{
    show(LayerWelcome::scene());
    auto* welcome = find<LayerWelcome>();
    engine::FocusRing* menuRing = welcome->getFocusRing();
    // Focus is set directly here, as the way to the Shop button is covered by the test above.
    menuRing->focus(menuRing->getItems()[2].get());  // Shop
    host().pressKey(Key::KEY_SPACE);
    auto* shop = find<ShopLayer>();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->getFocusRing()->getItems().size(), 9u) << "eight prices and close";
    EXPECT_EQ(focusedOf(shop->getFocusRing())->getTag(), 101);

    host().pressKey(Key::KEY_DOWN_ARROW);
    EXPECT_EQ(focusedOf(shop->getFocusRing())->getTag(), 102);
    host().pressKey(Key::KEY_RIGHT_ARROW);
    // The prices stand in two columns numbered downwards, so the item right of 102 is 102 + 4 =
    // 106.
    EXPECT_EQ(focusedOf(shop->getFocusRing())->getTag(), 106);
    EXPECT_EQ(focusedIndex(menuRing), 2) << "the menu below did not move";

    host().pressKey(Key::KEY_BACK);
    EXPECT_EQ(find<ShopLayer>(), nullptr);
    EXPECT_FALSE(inTransition()) << "the back key closed the shop and did not reach the menu";
    // With the shop gone the same ring must react again, so the focus has to leave the Shop
    // button.
    host().pressKey(Key::KEY_LEFT_ARROW);
    EXPECT_NE(focusedIndex(menuRing), 2);
}

TEST_F(MenuFocusTest, LevelCardsTakeTheFocusScrollIntoViewAndEnterStartsOne)
{
    settings().setLevelUnlocked(12);
    orvgames::ORVIAPHelper::getInstance()->_currentTheme = 2;
    // Level 1 belongs to theme 1, so theme 2 has no card for it and the focus falls back to its
    // first card, 11.
    orvgames::ORVIAPHelper::getInstance()->currentLevel = 1;
    show(LevelSelectLayer::scene());
    auto* screen = find<LevelSelectLayer>();
    engine::FocusRing* ring = screen->getFocusRing();
    EXPECT_EQ(focusedOf(ring)->getTag(), 11) << "the first card when the last level is in another theme";

    // Five steps from card 11 lead to 16, which lies beyond the right edge until the row scrolls.
    for (int i = 0; i < 5; ++i) {
        host().pressKey(Key::KEY_RIGHT_ARROW);
    }
    EXPECT_EQ(focusedOf(ring)->getTag(), 16);
    // The scroll takes time, so the card's place is measured only after a second.
    host().runFor(1.0f);
    const engine::Rect card = engine::FocusRing::worldRect(focusedOf(ring));
    EXPECT_GE(card.getMinX(), 0.0f);
    EXPECT_LE(card.getMaxX(), 1280.0f) << "the row scrolled to show the focused card";

    host().pressKey(Key::KEY_ENTER);
    EXPECT_EQ(effectsNamed("sound/clickdead.mp3"), 1u) << "level 16 is locked: it shakes";
    EXPECT_FALSE(inTransition());
    // Four steps back from 16 reach 12, the highest level unlocked above.
    for (int i = 0; i < 4; ++i) {
        host().pressKey(Key::KEY_LEFT_ARROW);
    }
    EXPECT_EQ(focusedOf(ring)->getTag(), 12);
    host().pressKey(Key::KEY_ENTER);
    EXPECT_TRUE(inTransition());
    EXPECT_EQ(LevelManager::sharedLevelManager()->currentLevel, 12);
}

TEST_F(MenuFocusTest, AKeyPressedAsTheNextScreenFadesInReachesIt)
{
    show(LayerThemeSelect::scene());
    host().pressKey(Key::KEY_ENTER);
    ASSERT_TRUE(inTransition()) << "theme 1's card opens the level select";
    // Past the fade's middle the level select shows, but does not take input yet.
    host().runFor(0.7f);
    ASSERT_TRUE(inTransition());
    host().pressKey(Key::KEY_ENTER);
    ASSERT_TRUE(finishTransition());
    ASSERT_NE(find<LevelSelectLayer>(), nullptr);
    host().step(2);
    EXPECT_TRUE(inTransition()) << "the Enter pressed during the fade opened level 1";
    EXPECT_EQ(LevelManager::sharedLevelManager()->currentLevel, 1);
}

TEST_F(MenuFocusTest, ThemeSelectFocusFollowsThePagesAndReachesBack)
{
    show(LayerThemeSelect::scene());
    auto* screen = find<LayerThemeSelect>();
    engine::FocusRing* ring = screen->getFocusRing();
    EXPECT_EQ(focusedOf(ring)->getTag(), 1) << "theme 1's card";
    host().pressKey(Key::KEY_RIGHT_ARROW);
    // The ring can be without a focused item, so code that asks for it has to expect null.
    EXPECT_EQ(focusedOf(ring), nullptr) << "theme 2 is locked: no card to focus, Enter does nothing";
    host().pressKey(Key::KEY_LEFT_ARROW);
    EXPECT_EQ(focusedOf(ring)->getTag(), 1);
    // The back button belongs to no page, so it can be reached with Down from the card.
    host().pressKey(Key::KEY_DOWN_ARROW);
    EXPECT_EQ(focusedOf(ring)->getTag(), 10) << "the back button";
    host().pressKey(Key::KEY_ENTER);
    ASSERT_TRUE(finishTransition());
    EXPECT_NE(find<LayerWelcome>(), nullptr);
}

TEST_F(MenuFocusTest, TheResultScreenStartsOnNextAndEnterOnMenuLeaves)
{
    orvgames::ORVIAPHelper::getInstance()->currentLevel = 3;
    // The level is set in both holders before the scene is built, as after a played level.
    LevelManager::sharedLevelManager()->currentLevel = 3;
    // With false the focus starts on the item at index 2. Two presses of Up lead to index 0, whose
    // Enter goes to the main menu.
    show(NextLevelLayer::scene(false));
    engine::FocusRing* ring = find<NextLevelLayer>()->getFocusRing();
    EXPECT_EQ(focusedIndex(ring), 2) << "Replay, the lowest button";
    host().pressKey(Key::KEY_UP_ARROW);
    host().pressKey(Key::KEY_UP_ARROW);
    EXPECT_EQ(focusedIndex(ring), 0);
    host().pressKey(Key::KEY_ENTER);
    ASSERT_TRUE(finishTransition());
    EXPECT_NE(find<LayerWelcome>(), nullptr);
}

TEST_F(MenuFocusTest, PPausesAndResumesAndThePanelTakesTheFocusKeys)
{
    LevelManager::sharedLevelManager()->currentLevel = 1;
    show(GameLayer::scene());
    auto* board = find<GameLayer>();
    host().runFor(1.0f);
    LevelManager& level = *LevelManager::sharedLevelManager();

    host().pressKey(Key::KEY_P);
    ASSERT_EQ(level.gameState, kGameStatePaused);
    auto* panel = dynamic_cast<PauseLayer*>(board->getPauseOverlay());
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->getParent(), nullptr);
    host().runFor(0.6f);
    EXPECT_EQ(focusedIndex(panel->getFocusRing()), 0) << "Resume";
    host().pressKey(Key::KEY_P);
    EXPECT_NE(level.gameState, kGameStatePaused) << "P resumes, whatever is focused";
    EXPECT_EQ(panel->getParent(), nullptr);

    host().pressKey(Key::KEY_BACK);
    ASSERT_EQ(level.gameState, kGameStatePaused) << "and so does the back key";
    host().runFor(0.6f);
    host().pressKey(Key::KEY_SPACE);
    EXPECT_NE(level.gameState, kGameStatePaused) << "Space presses the focused Resume";

    host().pressKey(Key::KEY_P);
    ASSERT_EQ(level.gameState, kGameStatePaused);
    host().runFor(0.6f);
    host().pressKey(Key::KEY_DOWN_ARROW);
    EXPECT_EQ(focusedIndex(panel->getFocusRing()), 1) << "Restart";
    host().pressKey(Key::KEY_ENTER);
    EXPECT_EQ(panel->getParent(), nullptr) << "Restart closed the panel";
}

}  // namespace
