#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/nodes/LayerColor.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "gameplay/GameLayer.h"
#include "gameplay/LevelManager.h"
#include "screens/LayerThemeSelect.h"
#include "screens/PauseLayer.h"

namespace {

// A board under the overlay that counts the touches and back-key releases it hears.
class CountingBoard : public GameLayer {
public:
    static CountingBoard* create() { return engine::createWithInit<CountingBoard>(); }
    bool init() override
    {
        if (!GameLayer::init()) {
            return false;
        }
        setTouchEnabled(true);
        return true;
    }
    bool onTouchBegan(engine::Touch*, engine::Event*) override
    {
        ++touches;
        return true;
    }
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event*) override
    {
        if (key == engine::EventKeyboard::KeyCode::KEY_BACK) {
            ++backKeys;
        }
    }
    int touches = 0;
    int backKeys = 0;
};

// A board with its level built, paused behind the overlay as the game scene shows it.
class PauseTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        board = CountingBoard::create();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(board);
        show(scene);
    }
    void pause()
    {
        board->addChild(engine::LayerColor::create({0, 0, 0, 150}), 599, PauseLayer::kPauseShadeTag);
        panel = PauseLayer::create();
        board->addChild(panel.get(), 600);
        host().step();
    }
    // The button of the main column, 0 = Resume ... 3 = Shop.
    engine::MenuItem* columnButton(int index) const
    {
        for (const auto& child : panel->getChildren()) {
            auto* menu = dynamic_cast<engine::Menu*>(child.get());
            if (menu && menu->getChildrenCount() == 4) {
                return static_cast<engine::MenuItem*>(menu->getChildren()[static_cast<std::size_t>(index)].get());
            }
        }
        return nullptr;
    }
    // 0 = the sound switch, 1 = the music switch.
    engine::MenuItem* switchButton(int index) const
    {
        for (const auto& child : panel->getChildren()) {
            auto* menu = dynamic_cast<engine::Menu*>(child.get());
            if (menu && menu->getChildrenCount() == 2) {
                return static_cast<engine::MenuItem*>(menu->getChildren()[static_cast<std::size_t>(index)].get());
            }
        }
        return nullptr;
    }

    CountingBoard* board = nullptr;
    // Retained as the game scene retains it.
    engine::RefPtr<PauseLayer> panel;
};

TEST_F(PauseTest, TheBoardHearsNoTapWhileThePanelIsUp)
{
    host().tap({100, 100});
    ASSERT_EQ(board->touches, 1);
    pause();
    host().tap({100, 100});
    host().tap({640, 360});
    EXPECT_EQ(board->touches, 1);
}

TEST_F(PauseTest, ResumeHandsTheBackKeyToTheBoard)
{
    pause();
    tap(columnButton(0));
    EXPECT_EQ(board->backKeys, 1);
    EXPECT_EQ(effectsNamed("sound/click.mp3"), 1u);
}

TEST_F(PauseTest, RestartReplaysTheLevelInPlace)
{
    LevelManager* manager = LevelManager::sharedLevelManager();
    manager->currentLevel = 1;
    manager->gameLayer = board;
    manager->initLevel();
    host().runFor(2.0f);
    manager->pauseGame();
    pause();
    engine::Scene* scene = runningScene();

    tap(columnButton(1));
    EXPECT_EQ(board->getChildByTag(PauseLayer::kPauseShadeTag), nullptr);
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_EQ(runningScene(), scene);
    EXPECT_EQ(manager->gameState, kGameStatePlaying);
    EXPECT_EQ(effectsNamed("sound/pathhint.mp3"), 2u) << "the level starts again with its path guide";
    EXPECT_FALSE(inTransition());
}

TEST_F(PauseTest, TheMusicSwitchSilencesAndRestartsTheGameplayMusicLooped)
{
    switchboard().playBGSound(PauseLayer::kMusic, true);
    pause();
    tap(switchButton(1));
    EXPECT_TRUE(switchboard().isBGSoundMuted());
    EXPECT_FALSE(audio().isMusicPlaying());

    tap(switchButton(1));
    EXPECT_FALSE(switchboard().isBGSoundMuted());
    EXPECT_TRUE(audio().isMusicPlaying());
    const auto& last = audio().requests().back();
    EXPECT_EQ(last.kind, Kind::PlayMusic);
    EXPECT_EQ(last.path, PauseLayer::kMusic);
    EXPECT_TRUE(last.options.loop);
    EXPECT_EQ(effectsNamed("sound/click.mp3"), 0u) << "the switches do not click";
}

TEST_F(PauseTest, TheSoundSwitchShowsTheStoredState)
{
    settings().setSound(true);
    orvgames::ORVAudioManager::destroyInstance();
    pause();
    tap(switchButton(0));
    EXPECT_FALSE(switchboard().isSoundMuted());
    EXPECT_FALSE(settings().getSound(true));
}

TEST_F(PauseTest, MenuLeavesForTheThemeSelect)
{
    pause();
    tap(columnButton(2));
    ASSERT_TRUE(finishTransition());
    EXPECT_NE(find<LayerThemeSelect>(), nullptr);
}

}  // namespace
