// What recording a game costs: the deck's work each frame while a level plays (a tap every
// half second, as a quick player's), and writing a long game's file at its end.
#include <benchmark/benchmark.h>

#include "support/TempDirectory.h"

#include "GlintrailSettings.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/replays/Replay.h"
#include "gameplay/replays/ReplayDeck.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/UserDefault.h"

namespace {

constexpr int kFramesBetweenTaps = 30;

void BM_RecordingAFrame(benchmark::State& state)
{
    TempDirectory temp;
    engine::UserDefault::setStorePath(temp / "UserDefault.db");
    engine::setLogToStderr(false);
    engine::Director* director = engine::Director::getInstance();
    engine::EventDispatcher& dispatcher = *director->getEventDispatcher();
    ReplayDeck& deck = ReplayDeck::instance();
    deck.attach();
    LevelManager* manager = LevelManager::sharedLevelManager();
    deck.levelStarted(manager, manager->currentLevel, manager->boardSeed);
    long frame = 0;
    for (auto _ : state) {
        if (++frame % kFramesBetweenTaps == 0) {
            dispatcher.queueTouch(engine::EventTouch::EventCode::BEGAN, 0, {640.0f, 360.0f});
        }
        benchmark::DoNotOptimize(deck.onFrame(1.0f / 60.0f, dispatcher));
        dispatcher.queuedInput().clear();
        // A level of an hour at most, then the next one.
        if (frame % 216000 == 0) {
            deck.levelLeft();
            deck.levelStarted(manager, manager->currentLevel, manager->boardSeed);
        }
    }
    deck.levelLeft();
    deck.detach();
    LevelManager::purgeLevelManager();
    engine::UserDefault::destroyInstance();
}
BENCHMARK(BM_RecordingAFrame);

// A ten-minute game: 36,000 frames with a tap every half second.
void BM_WritingATenMinuteGame(benchmark::State& state)
{
    Replay replay;
    replay.gameVersion = glintrail::settings::kVersion;
    replay.outcome = "won";
    for (int i = 0; i < 36000; ++i) {
        Replay::Frame frame;
        frame.dt = 1.0f / 60.0f;
        if (i % kFramesBetweenTaps == 0) {
            engine::EventDispatcher::QueuedInput tap{};
            tap.kind = engine::EventDispatcher::QueuedInput::Kind::TOUCH;
            tap.location = {300.0f + static_cast<float>(i % 700), 400.0f};
            frame.input.push_back(tap);
        }
        replay.frames.push_back(frame);
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = replayfile::encode(replay).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WritingATenMinuteGame)->Unit(benchmark::kMillisecond);

}  // namespace
