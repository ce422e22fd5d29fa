#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Data/ORVIAPHelper.h"
#include "ScreenFixture.h"
#include "engine/director/View.h"
#include "engine/render/Label.h"
#include "gameplay/board/LevelManager.h"
#include "screens/Backdrop.h"
#include "screens/LayerWelcome.h"
#include "screens/MainMenuBackground.h"
#include "screens/NextLevelLayer.h"

namespace {

constexpr const char* kSubmitted = "ORVGAMES: ORVBridge::submitScore called!";

// The result screen as the game scene opens it: after a win the level manager has already
// moved the current level on (wrapping from 110 to 1); after a loss it is the level played.
class ResultTest : public ScreenFixture {
protected:
    NextLevelLayer* finish(bool win, int currentLevel, int score)
    {
        // Two shared objects each hold a current level, and both are given the same number here.
        orvgames::ORVIAPHelper::getInstance()->currentLevel = currentLevel;
        LevelManager::sharedLevelManager()->currentLevel = currentLevel;
        settings().setCurrentScore(score);
        show(NextLevelLayer::scene(win));
        return find<NextLevelLayer>();
    }
    // Best scores have one key per level, such as lvlbs10; 0 means that none is stored.
    int best(int level) { return settings().getIntegerForKey(("lvlbs" + std::to_string(level)).c_str(), 0); }
};

TEST_F(ResultTest, WinningLevelTenUnlocksThemeTwoAndNextPlaysEleven)
{
    // After a win the current level is one ahead, so 11 means that level 10 was played and gets
    // the score.
    NextLevelLayer* result = finish(true, 11, 700);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->isWin());
    EXPECT_EQ(settings().getThemeUnlocked(true), 2);
    EXPECT_EQ(best(10), 700);
    EXPECT_EQ(effectsNamed("sound/win.mp3"), 1u);

    result->menuNextCallback(nullptr);
    host().step();
    EXPECT_TRUE(inTransition());
    // The level had already moved on before the screen opened, so Next must not raise it again to
    // 12.
    EXPECT_EQ(LevelManager::sharedLevelManager()->currentLevel, 11);
    host().runFor(1.9f);
    EXPECT_TRUE(inTransition()) << "a two-second fade";
    EXPECT_TRUE(finishTransition(10));
}

TEST_F(ResultTest, ALossAboveTheBestStoresAndSubmitsIt)
{
    // The stored 300 is below the 500 reached, so even a loss sets a new best. After a loss the
    // current level is the one played, hence lvlbs10 and not lvlbs9.
    settings().setIntegerForKey("lvlbs10", 300);
    NextLevelLayer* result = finish(false, 10, 500);
    EXPECT_FALSE(result->isWin());
    EXPECT_EQ(best(10), 500);
    EXPECT_TRUE(logged(kSubmitted));
    EXPECT_EQ(settings().getThemeUnlocked(true), 1) << "a loss unlocks nothing";
    EXPECT_EQ(effectsNamed("sound/lose.mp3"), 1u);
}

TEST_F(ResultTest, BothScreensShowTheLevelsScoreAndItsBest)
{
    struct Case {
        bool win;
        int currentLevel;  // as the level manager leaves it
        int score;
        int storedBest;  // of the level played, 10
        const char* scoreText;
        const char* bestText;
    };
    const Case cases[] = {
        {true, 11, 700, 0, "Score\n700", "Best\n700"},
        {true, 11, 300, 900, "Score\n300", "Best\n900"},
        {false, 10, 0, 450, "Score\n0", "Best\n450"},
        {false, 10, 1250, 1000, "Score\n1250", "Best\n1250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.win ? "win" : "loss") << " with " << c.score);
        settings().setIntegerForKey("lvlbs10", c.storedBest);
        NextLevelLayer* result = finish(c.win, c.currentLevel, c.score);
        ASSERT_NE(result->getScoreLabel(), nullptr);
        EXPECT_EQ(result->getScoreLabel()->getString(), c.scoreText);
        EXPECT_EQ(result->getBestLabel()->getString(), c.bestText);
        EXPECT_TRUE(result->getScoreLabel()->isVisible());
    }
}

TEST_F(ResultTest, AnEqualScoreNeitherStoresNorSubmits)
{
    settings().setIntegerForKey("lvlbs10", 500);
    finish(false, 10, 500);
    EXPECT_EQ(best(10), 500);
    EXPECT_FALSE(logged(kSubmitted));
}

TEST_F(ResultTest, WinningTheLastLevelWrapsToTheFirst)
{
    settings().setThemeUnlocked(11);
    // A current level of 1 after a win stands for level 110, not for level 0. With all eleven
    // themes open, this win must not raise the number to 12.
    finish(true, 1, 900);
    EXPECT_EQ(best(110), 900);
    EXPECT_EQ(best(1), 0);
    EXPECT_EQ(settings().getThemeUnlocked(true), 11);
}

TEST_F(ResultTest, EnterPlaysOn)
{
    finish(false, 3, 0);
    host().pressKey(Key::KEY_ENTER);
    EXPECT_TRUE(inTransition());
}

TEST_F(ResultTest, TheBackKeyGoesToTheMainMenu)
{
    finish(false, 3, 0);
    host().pressKey(Key::KEY_BACK);
    ASSERT_TRUE(finishTransition());
    EXPECT_NE(find<LayerWelcome>(), nullptr);
}

TEST_F(ResultTest, TheOfferWallOnlyComesOnceTheSixthLevelIsOpen)
{
    const auto offers = [this](int unlocked) {
        // Each batch counts its own lines only, so those of the batch before have to go.
        host().clearLog();
        for (int run = 0; run < 100; ++run) {
            LevelManager::sharedLevelManager()->levelUnlocked = unlocked;
            finish(false, 3, 0);
        }
        return host().countLogLinesContaining("ORVGAMES: ORVBridge::showOfferWall called!");
    };
    // The offer comes by chance; a fixed seed for the drand48 family gives the same sequence each
    // time the test runs.
    srand48(5);
    EXPECT_EQ(offers(5), 0u);
    const std::size_t shown = offers(6);
    // Of 100 results, between 6 and 39 may bring the offer, which rules out never and always
    // without fixing the exact chance.
    EXPECT_GT(shown, 5u);
    EXPECT_LT(shown, 40u);
}

// Past the design area (a portrait window) the scenery goes on as one picture, sky and front
// together, the main menu's door left out: a front picture mirrored on its own would stand its
// grass upside down in the sky.
TEST_F(ResultTest, PastTheDesignAreaTheSceneryGoesOnAsOnePicture)
{
    host().getView()->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::EXPAND);
    host().setFrameSize({720, 1280});
    for (const bool win : {true, false}) {
        NextLevelLayer* screen = finish(win, 1, 100);
        ASSERT_NE(screen, nullptr);
        std::vector<const Backdrop*> backdrops;
        const std::function<void(const engine::Node*)> collect = [&](const engine::Node* node) {
            if (const auto* backdrop = dynamic_cast<const Backdrop*>(node)) {
                backdrops.push_back(backdrop);
            }
            for (const auto& child : node->getChildren()) {
                collect(child.get());
            }
        };
        collect(screen);
        ASSERT_EQ(backdrops.size(), 1u) << (win ? "won" : "lost");
        const MainMenuBackground* scenery = find<MainMenuBackground>(screen);
        ASSERT_NE(scenery, nullptr);
        EXPECT_TRUE(scenery->isFlattened());
        EXPECT_EQ(scenery->getChildrenCount(), 1u) << "no door";
    }
}

}  // namespace
