#include <gtest/gtest.h>

#include "Data/ORVIAPHelper.h"
#include "ScreenFixture.h"
#include "gameplay/board/Ball.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/board/Shooter.h"
#include "gameplay/scene/GameLayer.h"
#include "screens/LayerThemeSelect.h"
#include "screens/LevelSelectLayer.h"

namespace {

// The mouse beyond its left button: the wheel and the right button.
using MouseTest = ScreenFixture;

TEST_F(MouseTest, TheWheelTurnsThemePages)
{
    show(LayerThemeSelect::scene());
    auto* screen = find<LayerThemeSelect>();
    host().scroll(-1);
    EXPECT_EQ(screen->getCurrentPage(), 2) << "towards the user: the next page";
    // From page 2, one step on and one back end on page 2 again. Of the two steps back that
    // follow, the first reaches page 1 and the second must be ignored.
    host().scroll(-1);
    host().scroll(1);
    EXPECT_EQ(screen->getCurrentPage(), 2);
    host().scroll(1);
    host().scroll(1);
    EXPECT_EQ(screen->getCurrentPage(), 1) << "and no page before the first";
}

TEST_F(MouseTest, TheWheelScrollsTheLevelCardsWithinTheRow)
{
    orvgames::ORVIAPHelper::getInstance()->_currentTheme = 1;
    orvgames::ORVIAPHelper::getInstance()->currentLevel = 1;
    show(LevelSelectLayer::scene());
    engine::ScrollView* row = find<LevelSelectLayer>()->getScrollView();
    ASSERT_EQ(row->getContentOffset().x, 0.0f);
    host().scroll(-2);
    host().runFor(1.0f);
    EXPECT_FLOAT_EQ(row->getContentOffset().x, -2 * LevelSelectLayer::kCardSpacing);
    // Five steps back from an offset of two card spacings would overrun the start by three, so the
    // offset has to stop at 0.
    host().scroll(5);
    host().runFor(1.0f);
    EXPECT_FLOAT_EQ(row->getContentOffset().x, 0.0f) << "clamped at the first card";
}

TEST_F(MouseTest, TheRightButtonSwapsTheLauncherBallsOnlyWhilePlaying)
{
    LevelManager::sharedLevelManager()->currentLevel = 1;
    show(GameLayer::scene());
    host().runFor(1.0f);
    Shooter* shooter = LevelManager::sharedLevelManager()->shooter;
    ASSERT_NE(shooter, nullptr);
    // Both pointers are taken before the click, because the swap changes what these fields hold.
    Ball* current = shooter->currentBall;
    Ball* next = shooter->nextBall;
    host().rightClick({1000, 600});
    EXPECT_EQ(shooter->currentBall, next);
    EXPECT_EQ(effectsNamed("sound/swapball.mp3"), 1u);
    EXPECT_FALSE(logged("TOUCH POINT")) << "no shot";

    host().pressKey(Key::KEY_P);
    // A second swap would bring the old current ball back, so still finding the old next one shows
    // that this click was ignored.
    host().rightClick({1000, 600});
    EXPECT_EQ(shooter->currentBall, next) << "paused: nothing swaps";
    EXPECT_NE(current, nullptr);
}

}  // namespace
