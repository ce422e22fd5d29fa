/*
 * Runs the whole application from launch to the main menu and through trips to the background. The
 * policy test calls a static function and needs no application; the others build a GameApp through
 * launch() and then advance the host's time by hand. What happened is read from the running scene,
 * the log, the settings and the recorded audio requests.
 */
#include <gtest/gtest.h>

#include "GameApp.h"
#include "Http/ORVHttpManager.h"
#include "ScreenFixture.h"
#include "engine/director/View.h"
#include "engine/platform/Application.h"
#include "screens/LayerLoading.h"
#include "screens/LayerWelcome.h"

namespace {

using engine::ResolutionPolicy;

TEST(GameAppPolicyTest, LongScreensFillAndSquarerOnesShowEverything)
{
    struct Case {
        engine::Size frame;
        ResolutionPolicy policy;
    };
    // The long side over the short side decides, whatever the orientation: 1440 x 960 gives 1.5
    // and fills, 1024 x 768 gives 1.33 and shows everything.
    for (const Case& c :
         {Case{{1920, 1080}, ResolutionPolicy::NO_BORDER}, Case{{1024, 768}, ResolutionPolicy::SHOW_ALL},
          Case{{1440, 960}, ResolutionPolicy::NO_BORDER}, Case{{1080, 1920}, ResolutionPolicy::NO_BORDER},
          Case{{768, 1024}, ResolutionPolicy::SHOW_ALL}, Case{{1280, 720}, ResolutionPolicy::NO_BORDER}}) {
        EXPECT_EQ(GameApp::policyForFrame(c.frame), c.policy) << c.frame.width << " x " << c.frame.height;
    }
}

class GameAppTest : public ScreenFixture {
protected:
    void TearDown() override
    {
        orvgames::ORVHttpManager::destroyInstance();
        ScreenFixture::TearDown();
    }
    void launch()
    {
        GameLaunchSettings launchSettings;
        // A fixed seed makes each run take the same course.
        launchSettings.seed = 1;
        // The application is kept in a member because the host goes on using it after this
        // function returns.
        app = std::make_unique<GameApp>(launchSettings);
        ASSERT_TRUE(host().launch(*app));
    }
    std::unique_ptr<GameApp> app;
};

TEST_F(GameAppTest, TheLoadingScreenShowsForASecondThenFadesToTheMainMenu)
{
    launch();
    host().step();
    EXPECT_NE(find<LayerLoading>(), nullptr);
    EXPECT_TRUE(logged("policy: ResolutionPolicy::NO_BORDER"));
    EXPECT_EQ(settings().getBoolForKey("levelstoreflag", false), true) << "the records load with the screen";
    // Together with the next 0.1 seconds this brackets the one-second mark: still loading just
    // before it, fading just after.
    host().runFor(0.95f);
    EXPECT_NE(find<LayerLoading>(), nullptr);
    EXPECT_FALSE(inTransition());
    host().runFor(0.1f);
    EXPECT_TRUE(inTransition());
    ASSERT_TRUE(finishTransition(70));
    EXPECT_NE(find<LayerWelcome>(), nullptr);
    const auto loads = audio().pathsOf(Kind::LoadMusic);
    EXPECT_NE(std::find(loads.begin(), loads.end(), "sound/bg_gameplay.mp3"), loads.end());
}

TEST_F(GameAppTest, TheSixthLaunchCountsSix)
{
    // Five earlier launches are only counted here, so the real one below must bring the number to
    // six.
    for (int run = 1; run <= 5; ++run) {
        settings().increaseAppOpengedTimes();
    }
    restart();
    launch();
    EXPECT_TRUE(logged("launch count: 6"));
    // Another restart before reading shows that the count was stored and not just held in memory.
    restart();
    EXPECT_EQ(settings().getAppOpengedTimes(true), 6);
}

TEST_F(GameAppTest, MutedMusicIsNeitherPausedNorResumedAcrossTheBackground)
{
    // True means muted here.
    settings().setBGSound(true);
    launch();
    // Clearing drops the requests made during launch, so the counts below cover the background
    // trip alone.
    audio().clear();
    host().enterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    host().enterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_EQ(audio().countOf(Kind::PauseMusic), 0u);
    EXPECT_EQ(audio().countOf(Kind::ResumeMusic), 0u);
}

TEST_F(GameAppTest, PlayingMusicPausesInTheBackgroundAndResumesAfter)
{
    launch();
    // Three seconds are enough to pass the loading screen and its fade, so the menu and its music
    // are there.
    host().runFor(3.0f);
    ASSERT_TRUE(audio().isMusicPlaying());
    host().enterBackground();
    EXPECT_FALSE(audio().isMusicPlaying());
    EXPECT_EQ(audio().countOf(Kind::PauseAllEffects), 1u);
    // Frames requested in the background must change nothing, so the menu is still found
    // afterwards.
    host().step(10);
    EXPECT_NE(find<LayerWelcome>(), nullptr) << "the frame loop stands still";
    host().enterForeground();
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_EQ(audio().countOf(Kind::ResumeAllEffects), 1u);
}

}  // namespace
