// Games by both bots on levels across the themes, each recorded, written to a file's bytes and
// read back, then played back: the same end, score and frame count, and the file's refusals.

#include <gtest/gtest.h>

#include <string>

#include "GlintrailSettings.h"
#include "LevelLauncher.h"
#include "gameplay/replays/Replay.h"
#include "gameplay/replays/ReplayDeck.h"
#include "support/StoreFixture.h"

namespace {

struct Game {
    long seed;
    bool casual;
};

// Three games of the expert and two of the casual player on each level.
constexpr Game kGames[] = {{1, false}, {2, false}, {3, false}, {1, true}, {2, true}};

class ReplayRoundTripTest : public StoreFixture, public ::testing::WithParamInterface<int> {
protected:
    static LevelRunResult play(int level, const Game& game)
    {
        LevelRunOptions options;
        options.level = level;
        options.seed = game.seed;
        options.autoplay = true;
        options.casual = game.casual;
        options.headless = true;
        return runLevel(options).value();
    }
    static LevelRunResult playBack(Replay replay)
    {
        LevelRunOptions options;
        options.headless = true;
        options.replay = std::move(replay);
        return runLevel(options).value();
    }
    static std::string version() { return glintrail::settings::kVersion; }
};

TEST_P(ReplayRoundTripTest, EveryGamePlaysBackToItsEnd)
{
    for (const Game& game : kGames) {
        SCOPED_TRACE(testing::Message() << "level " << GetParam() << " seed " << game.seed
                                        << (game.casual ? " casual" : " expert"));
        const LevelRunResult original = play(GetParam(), game);
        ASSERT_NE(ReplayDeck::instance().lastGame(), nullptr);
        const Replay recorded = *ReplayDeck::instance().lastGame();
        EXPECT_EQ(recorded.outcome, original.outcome);
        EXPECT_EQ(recorded.score, original.score);
        EXPECT_EQ(recorded.frames.size(), original.frames);

        std::string error;
        const std::optional<Replay> read = replayfile::decode(replayfile::encode(recorded), version(), &error);
        ASSERT_TRUE(read) << error;
        // A fresh installation, as a replay on another day would meet.
        restart();
        const LevelRunResult again = playBack(*read);
        EXPECT_STREQ(again.outcome, original.outcome);
        EXPECT_EQ(again.score, original.score);
        EXPECT_EQ(again.frames, original.frames);
        EXPECT_EQ(again.bonus, original.bonus);
        EXPECT_EQ(ReplayDeck::instance().lastGame()->score, recorded.score) << "a playback records nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ReplayRoundTripTest, ::testing::Values(1, 4, 9, 14, 27, 38, 52, 66, 83, 104),
                         [](const auto& level) { return "level" + std::to_string(level.param); });

class ReplayFileTest : public StoreFixture {
protected:
    static Replay sample()
    {
        Replay replay;
        replay.gameVersion = glintrail::settings::kVersion;
        replay.level = 12;
        replay.boardSeed = 987654321;
        replay.stock = {3, 3, 3, 2, 1, 0, 3, 3, 0, 0};
        replay.gold = 120;
        replay.outcome = "lost";
        replay.score = 4410;
        for (int i = 0; i < 300; ++i) {
            Replay::Frame frame;
            frame.dt = 1.0f / 60.0f;
            if (i % 40 == 0) {
                engine::EventDispatcher::QueuedInput touch{};
                touch.kind = engine::EventDispatcher::QueuedInput::Kind::TOUCH;
                touch.code = engine::EventTouch::EventCode::BEGAN;
                touch.location = {640.0f + static_cast<float>(i), 200.0f};
                frame.input.push_back(touch);
            }
            if (i == 0) {
                frame.controller = engine::GameController::State{};
            }
            replay.frames.push_back(frame);
        }
        return replay;
    }
};

TEST_F(ReplayFileTest, ReadsBackWhatItWrote)
{
    const Replay written = sample();
    std::string error;
    const std::optional<Replay> read = replayfile::decode(replayfile::encode(written), written.gameVersion, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->level, 12);
    EXPECT_EQ(read->boardSeed, 987654321);
    EXPECT_EQ(read->stock, written.stock);
    EXPECT_EQ(read->gold, 120);
    EXPECT_EQ(read->outcome, "lost");
    ASSERT_EQ(read->frames.size(), 300u);
    ASSERT_EQ(read->frames[40].input.size(), 1u);
    EXPECT_EQ(read->frames[40].input[0].location, (engine::Vec2{680.0f, 200.0f}));
    EXPECT_TRUE(read->frames[0].controller.has_value());
    EXPECT_FALSE(read->frames[1].controller.has_value());
}

TEST_F(ReplayFileTest, RefusesAnotherVersionAndADamagedFileWithTheReason)
{
    const std::string bytes = replayfile::encode(sample());
    struct Case {
        const char* name;
        std::string bytes;
        std::string version;
        const char* reason;
    };
    std::string flipped = bytes;
    flipped[flipped.size() - 20] = static_cast<char>(flipped[flipped.size() - 20] ^ 0x10);
    const Case cases[] = {
        {"another version", bytes, "0.0.9", "recorded by Glintrail"},
        {"cut short", bytes.substr(0, bytes.size() / 2), sample().gameVersion, "damaged"},
        {"cut in its header", bytes.substr(0, 20), sample().gameVersion, "damaged"},
        {"one bit flipped", flipped, sample().gameVersion, "damaged"},
        {"not a replay", "garbage not a replay", sample().gameVersion, "not a Glintrail replay"},
    };
    for (const Case& bad : cases) {
        std::string error;
        EXPECT_FALSE(replayfile::decode(bad.bytes, bad.version, &error)) << bad.name;
        EXPECT_NE(error.find(bad.reason), std::string::npos) << bad.name << ": " << error;
    }
}

}  // namespace
