#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemSprite.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/scene/GameLayer.h"
#include "screens/ControlsLayer.h"
#include "screens/LayerThemeSelect.h"
#include "screens/PauseLayer.h"

namespace {

// Level 1 on the game scene, paused behind the overlay.
class PauseTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The level number has to be set before the scene is made, which then opens that level.
        LevelManager::sharedLevelManager()->currentLevel = 1;
        show(GameLayer::scene());
        board = find<GameLayer>();
        host().runFor(1.0f);
    }
    void pause()
    {
        board->onPausePressed(nullptr);
        // The panel settles from its elastic entry before anything is tapped.
        host().runFor(0.6f);
        panel = dynamic_cast<PauseLayer*>(board->getPauseOverlay());
        ASSERT_NE(panel, nullptr);
    }
    // The menu of `count` items inside the panel, item `index`.
    engine::MenuItem* panelButton(std::size_t count, std::size_t index) const
    {
        for (const auto& child : panel->getChildren()) {
            auto* menu = dynamic_cast<engine::Menu*>(child.get());
            if (menu && menu->getChildrenCount() == count) {
                return static_cast<engine::MenuItem*>(menu->getChildren()[index].get());
            }
        }
        return nullptr;
    }
    // 0 Resume, 1 Restart, 2 Menu, 3 Shop.
    engine::MenuItem* columnButton(std::size_t index) const { return panelButton(4, index); }
    // 0 the sound switch, 1 the music switch.
    engine::MenuItem* switchButton(std::size_t index) const { return panelButton(2, index); }
    static LevelManager& level() { return *LevelManager::sharedLevelManager(); }

    GameLayer* board = nullptr;
    PauseLayer* panel = nullptr;
};

TEST_F(PauseTest, TheBoardHearsNoTapWhileThePanelIsUp)
{
    // A tap on this spot fires while the game runs; without that proof, silence after pausing
    // would mean nothing. The log is cleared later because this shot's line would still be in it.
    host().tap({1000, 150});
    ASSERT_TRUE(logged("TOUCH POINT"));
    pause();
    host().clearLog();
    host().tap({1000, 150});
    host().tap({150, 600});
    EXPECT_FALSE(logged("TOUCH POINT"));
    EXPECT_EQ(level().gameState, kGameStatePaused);
}

TEST_F(PauseTest, ResumeClosesThePanelAndTheShade)
{
    pause();
    tap(columnButton(0));
    EXPECT_NE(level().gameState, kGameStatePaused);
    EXPECT_EQ(board->getChildByTag(GameLayer::PauseShadeTag), nullptr);
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_EQ(effectsNamed("sound/click.mp3"), 2u) << "the pause button and Resume";
}

TEST_F(PauseTest, RestartReplaysTheLevelInPlace)
{
    // Kept for comparison: Restart must set the level up again inside the same scene and not open
    // a new one.
    engine::Scene* scene = runningScene();
    pause();
    tap(columnButton(1));
    EXPECT_EQ(board->getChildByTag(GameLayer::PauseShadeTag), nullptr);
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_EQ(runningScene(), scene);
    EXPECT_EQ(level().gameState, kGameStatePlaying);
    EXPECT_EQ(effectsNamed("sound/pathhint.mp3"), 2u) << "the level starts again with its path guide";
    // A scene change requested by the button would begin with this step, so only now does the
    // check for a transition count.
    host().step();
    EXPECT_FALSE(inTransition());
}

TEST_F(PauseTest, TheMusicSwitchSilencesAndRestartsTheGameplayMusicLooped)
{
    ASSERT_TRUE(audio().isMusicPlaying());
    pause();
    // Drops the requests made while the level started and the pause button's click. The single
    // play request and the zero clicks checked below then belong to the switches alone.
    audio().clear();
    tap(switchButton(1));
    EXPECT_TRUE(switchboard().isBGSoundMuted());
    EXPECT_FALSE(audio().isMusicPlaying());

    tap(switchButton(1));
    EXPECT_FALSE(switchboard().isBGSoundMuted());
    EXPECT_TRUE(audio().isMusicPlaying());
    ASSERT_EQ(audio().pathsOf(Kind::PlayMusic).size(), 1u);
    EXPECT_EQ(audio().pathsOf(Kind::PlayMusic)[0], PauseLayer::kMusic);
    for (const auto& request : audio().requests()) {
        if (request.kind == Kind::PlayMusic) {
            EXPECT_TRUE(request.options.loop);
        }
    }
    EXPECT_EQ(effectsNamed("sound/click.mp3"), 0u) << "the switches do not click";
}

TEST_F(PauseTest, TheSoundSwitchFlipsTheStoredState)
{
    pause();
    // Sound is on at the start, so one tap mutes it, and the store holds true for muted.
    tap(switchButton(0));
    EXPECT_TRUE(switchboard().isSoundMuted());
    EXPECT_TRUE(settings().getSound(true));
}

TEST_F(PauseTest, ShopOpensAboveThePanel)
{
    pause();
    tap(columnButton(3));
    engine::Node* shop = nullptr;
    for (const auto& child : board->getChildren()) {
        // The shop is a child of the board, not of the panel, and is recognised by its drawing
        // order of 700 alone.
        if (child->getLocalZOrder() == 700) {
            shop = child.get();
        }
    }
    EXPECT_NE(shop, nullptr);
}

TEST_F(PauseTest, ControlsUnderThePanelOpensTheControlsPage)
{
    pause();
    engine::MenuItem* controls = panel->getFocusRing()->getItems().back().get();
    tap(controls);
    host().step();
    ASSERT_NE(find<ControlsLayer>(), nullptr);
}

TEST_F(PauseTest, MenuLeavesForTheThemeSelectAndItsPictureShowsTheThemes)
{
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("pausebg.plist");
    pause();
    // The result screen's Menu, which goes to the main menu, has the house; this one the themes.
    auto* image =
        dynamic_cast<engine::Sprite*>(static_cast<engine::MenuItemSprite*>(columnButton(2))->getNormalImage());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("pausethemesbtn1.png"));
    EXPECT_NE(image->getSpriteFrame(), nullptr);
    tap(columnButton(2));
    ASSERT_TRUE(finishTransition());
    EXPECT_NE(find<LayerThemeSelect>(), nullptr);
}

}  // namespace
