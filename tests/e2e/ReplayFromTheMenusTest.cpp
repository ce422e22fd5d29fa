// A game started from the menus by taps, as a player starts one, plays back from its file to the
// same end on a direct start: the level's first frame is the same board either way.

#include <gtest/gtest.h>

#include "FullPathSteps.h"
#include "GlintrailSettings.h"
#include "LevelLauncher.h"
#include "gameplay/players/AutoPlayer.h"
#include "gameplay/replays/ReplayDeck.h"
#include "gameplay/scene/GameLayer.h"
#include "screens/NextLevelLayer.h"
#include "support/TempDirectory.h"

namespace {

using namespace fullpath;

TEST(ReplayFromTheMenus, AGameStartedByTapsPlaysBackOnADirectStart)
{
    Replay recorded;
    {
        TempDirectory data;
        GameSession game(data.path() + "/", 7);
        ASSERT_TRUE(game.waitFor<LayerWelcome>());
        openThemeOne(game);
        game.tap(levelCard(1));
        ASSERT_TRUE(game.waitFor<GameLayer>());
        AutoPlayer bot;
        ASSERT_TRUE(game.waitFor<NextLevelLayer>(60 * 60 * 10)) << "the bot plays level 1 to its end";
        ASSERT_NE(ReplayDeck::instance().lastGame(), nullptr);
        recorded = *ReplayDeck::instance().lastGame();
    }
    std::string error;
    std::optional<Replay> read = replayfile::decode(replayfile::encode(recorded), glintrail::settings::kVersion, &error);
    ASSERT_TRUE(read) << error;

    TempDirectory data;
    gamesession::prepareEnvironment(data.path() + "/");
    LevelRunOptions options;
    options.headless = true;
    options.replay = std::move(read);
    const LevelRunResult again = runLevel(options).value();
    gamesession::tearDownEnvironment();
    EXPECT_EQ(again.outcome, recorded.outcome);
    EXPECT_EQ(again.score, recorded.score);
    EXPECT_EQ(again.frames, recorded.frames.size());
}

}  // namespace
