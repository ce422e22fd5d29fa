// A game started from the menus by taps, as a player starts one, plays back from its file to the
// same end on a direct start: the level's first frame is the same board either way.

#include <gtest/gtest.h>

#include <map>

#include "FullPathSteps.h"
#include "GlintrailSettings.h"
#include "LevelLauncher.h"
#include "gameplay/players/AutoPlayer.h"
#include "gameplay/replays/ReplayDeck.h"
#include "gameplay/scene/GameLayer.h"
#include "screens/NextLevelLayer.h"
#include "support/TempDirectory.h"

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/events/Event.h"

namespace {

using namespace fullpath;

using Play = void (*)(GameSession& game);

// Level 1 of a fresh installation, reached by taps from the main menu and played by `play`
// until its result shows; the recording of that game.
Replay recordedFromTheMenus(Play play)
{
    TempDirectory data;
    GameSession game(data.path() + "/", 7);
    EXPECT_TRUE(game.waitFor<LayerWelcome>());
    openThemeOne(game);
    game.tap(levelCard(1));
    EXPECT_TRUE(game.waitFor<GameLayer>());
    play(game);
    EXPECT_TRUE(game.waitFor<NextLevelLayer>(60 * 60 * 10)) << "level 1 played to its end";
    const Replay* last = ReplayDeck::instance().lastGame();
    return last ? *last : Replay{};
}

void expectSameEndOnADirectStart(const Replay& recorded)
{
    ASSERT_FALSE(recorded.frames.empty());
    std::string error;
    std::optional<Replay> read =
        replayfile::decode(replayfile::encode(recorded), glintrail::settings::kVersion, &error);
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

TEST(ReplayFromTheMenus, AGameOfTheExpertBotPlaysBackOnADirectStart)
{
    expectSameEndOnADirectStart(recordedFromTheMenus([](GameSession& game) {
        AutoPlayer bot;
        game.waitFor<NextLevelLayer>(60 * 60 * 10);
    }));
}

TEST(ReplayFromTheMenus, AGameOfKeysAndPointerMovesPlaysBackOnADirectStart)
{
    using Key = engine::EventKeyboard::KeyCode;
    using Kind = engine::EventDispatcher::QueuedInput::Kind;
    const Replay recorded = recordedFromTheMenus([](GameSession& game) {
        engine::HeadlessHost& host = game.host();
        // The pointer sweeps the board and fires now and then; the keys turn, swap and fire.
        for (int round = 0; round < 40 && !scenesearch::find<NextLevelLayer>(); ++round) {
            host.pointerMove(
                {300.0f + static_cast<float>(round % 9) * 80.0f, 500.0f - static_cast<float>(round % 5) * 70.0f});
            host.step(7);
            host.keyDown(round % 2 ? Key::KEY_LEFT_ARROW : Key::KEY_RIGHT_ARROW);
            host.step(5 + round % 4);
            host.keyUp(round % 2 ? Key::KEY_LEFT_ARROW : Key::KEY_RIGHT_ARROW);
            host.pressKey(round % 6 == 5 ? Key::KEY_X : Key::KEY_SPACE);
            host.step(20);
        }
    });
    std::map<Kind, int> kinds;
    for (const Replay::Frame& frame : recorded.frames) {
        for (const auto& input : frame.input) {
            ++kinds[input.kind];
        }
    }
    EXPECT_GT(kinds[Kind::POINTER_MOVE], 0);
    EXPECT_GT(kinds[Kind::KEY], 0);
    expectSameEndOnADirectStart(recorded);
}

}  // namespace
