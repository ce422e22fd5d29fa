#include <gtest/gtest.h>

#include "gameplay/players/LauncherTurn.h"

namespace {

using Turn = LauncherTurn;

// Frame by frame: what is held, whether a press came since the last frame, the turn expected.
struct Frame {
    int held;
    int pressed;
    float turn;
};

void expectFrames(const std::vector<Frame>& frames)
{
    LauncherTurn turn;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].pressed != 0) {
            turn.press(frames[i].pressed);
        }
        EXPECT_FLOAT_EQ(turn.advance(frames[i].held), frames[i].turn) << "frame " << i;
    }
}

TEST(LauncherTurn, APressTurnsOneStepEvenWhenLetGoWithinTheFrame)
{
    expectFrames({{0, -1, -Turn::kStepDegrees}, {0, 0, 0.0f}, {0, 1, Turn::kStepDegrees}, {0, 0, 0.0f}});
}

TEST(LauncherTurn, HoldingWaitsThenTurnsSteadilyThenFaster)
{
    std::vector<Frame> frames = {{1, 1, Turn::kStepDegrees}};
    for (int held = 1; held < Turn::kHoldDelayFrames; ++held) {
        frames.push_back({1, 0, 0.0f});
    }
    for (int held = Turn::kHoldDelayFrames; held < Turn::kFastAfterFrames; ++held) {
        frames.push_back({1, 0, Turn::kHoldDegreesPerFrame});
    }
    frames.push_back({1, 0, Turn::kFastDegreesPerFrame});
    frames.push_back({0, 0, 0.0f});
    frames.push_back({1, 0, Turn::kStepDegrees});  // held again, seen only by its state
    expectFrames(frames);
}

TEST(LauncherTurn, ChangingSideStartsAgainAndBothSidesHoldStill)
{
    std::vector<Frame> frames = {{-1, -1, -Turn::kStepDegrees}};
    for (int held = 1; held < Turn::kHoldDelayFrames; ++held) {
        frames.push_back({-1, 0, 0.0f});
    }
    frames.push_back({-1, 0, -Turn::kHoldDegreesPerFrame});
    frames.push_back({1, 0, Turn::kStepDegrees});
    frames.push_back({1, 0, 0.0f});
    frames.push_back({0, 0, 0.0f});  // left and right together cancel out
    expectFrames(frames);

    LauncherTurn reset;
    reset.press(1);
    reset.reset();
    EXPECT_FLOAT_EQ(reset.advance(0), 0.0f) << "a reset forgets the press";
}

}  // namespace
