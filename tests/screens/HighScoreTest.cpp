/*
 * Covers two things laid over the running main menu: the high score table and the short note. The
 * table must take the keys while it is open and close by the back key, Enter or a click, leaving
 * the menu as it was. The note has to go by itself.
 */
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/ui/FocusRing.h"
#include "screens/HighScoreLayer.h"
#include "screens/LayerWelcome.h"
#include "screens/ScreenKit.h"

namespace {

using HighScoreTest = ScreenFixture;

TEST_F(HighScoreTest, TheTableShowsLevelScoreAndDateBestFirstAndBackReturns)
{
    // Both overlays attach to the running scene, so a screen has to be shown first.
    show(LayerWelcome::scene());
    ASSERT_TRUE(
        HighScoreLayer::showOnRunningScene({{12, 5400, "2026-12-24"}, {3, 900, "2026-12-20"}, {0, 50, "2026-01-02"}}));
    auto* table = find<HighScoreLayer>();
    ASSERT_NE(table, nullptr);
    // Each line starts with its place in the list, and level 0 is written as a dash.
    EXPECT_EQ(table->getShownLines(), (std::vector<std::string>{"# Level Score Date", "1 12 5400 2026-12-24",
                                                                "2 3 900 2026-12-20", "3 - 50 2026-01-02"}));
    EXPECT_EQ(table->getFocusRing()->getFocusedItem(), table->getBackButton());

    // On the main menu this key would move the focus off the first button, so an unmoved focus
    // proves the table kept it.
    host().pressKey(Key::KEY_RIGHT_ARROW);
    EXPECT_NE(find<HighScoreLayer>(), nullptr) << "keys stay in the table: the menu below did not move";
    EXPECT_EQ(find<LayerWelcome>()->getFocusRing()->getFocusedItem(),
              find<LayerWelcome>()->getFocusRing()->getItems().front().get());
    host().pressKey(Key::KEY_BACK);
    EXPECT_EQ(find<HighScoreLayer>(), nullptr);
    EXPECT_FALSE(inTransition()) << "the back key closed the table only";

    // An empty list still opens the table, with one line of text and without the header.
    HighScoreLayer::showOnRunningScene({});
    EXPECT_EQ(find<HighScoreLayer>()->getShownLines(), (std::vector<std::string>{HighScoreLayer::kEmptyText}));
    host().pressKey(Key::KEY_ENTER);
    EXPECT_EQ(find<HighScoreLayer>(), nullptr) << "Enter on Back";
    HighScoreLayer::showOnRunningScene({});
    tap(find<HighScoreLayer>()->getBackButton());
    EXPECT_EQ(find<HighScoreLayer>(), nullptr) << "a click on Back";
}

TEST_F(HighScoreTest, ANoteShowsOnTheRunningScreenAndFadesAway)
{
    show(LayerWelcome::scene());
    ASSERT_TRUE(screenkit::showNote("copied"));
    engine::Node* note = find<LayerWelcome>()->getChildByName("note");
    ASSERT_NE(note, nullptr);
    host().runFor(2.5f);
    EXPECT_EQ(find<LayerWelcome>()->getChildByName("note"), nullptr);
}

}  // namespace
