/*
 * Tests Scheduler by stepping it by hand with chosen frame times, so the timing results do not
 * depend on a real clock. Callbacks are registered for a target, timers also under a key, and
 * write what happened into local variables that the test then compares. Most targets are plain
 * ints of which only the address matters; a reference-counted one is used where lifetime is
 * tested. The last test leaves time aside and feeds the main-thread queue from several threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scheduler/Scheduler.h"

namespace {

using engine::Scheduler;

// Reports its own destruction through a flag kept outside the object, so the flag can be read
// after the object is gone. The flag must outlive the object.
struct Counted : engine::Ref {
    explicit Counted(bool* destroyed) : destroyed_(destroyed) {}
    ~Counted() override { *destroyed_ = true; }
    bool* destroyed_;
};

void runFrames(Scheduler& scheduler, int frames, float dt)
{
    for (int i = 0; i < frames; ++i) {
        scheduler.update(dt);
    }
}

// One rate to try over a simulated second, so expectedCalls is the number of intervals in a
// second. An interval of 1/60 at 20 frames needs three calls in each frame, while 1/48 at 144
// frames gives one call every third frame.
struct CatchUpCase {
    float interval;
    int framesPerSecond;
    int expectedCalls;
};

class SchedulerCatchUp : public testing::TestWithParam<CatchUpCase> {};

TEST_P(SchedulerCatchUp, FiresOncePerIntervalWithDtIntervalAtAnyFrameRate)
{
    const CatchUpCase c = GetParam();
    Scheduler scheduler;
    int target = 0;
    std::vector<float> dts;
    scheduler.schedule([&](float dt) { dts.push_back(dt); }, &target, c.interval, false, "tick");
    // framesPerSecond steps of 1 / framesPerSecond add up to one second.
    runFrames(scheduler, c.framesPerSecond, 1.0f / static_cast<float>(c.framesPerSecond));
    EXPECT_EQ(static_cast<int>(dts.size()), c.expectedCalls);
    for (float dt : dts) {
        // A catch-up call is given the interval, not the longer or shorter frame time.
        EXPECT_FLOAT_EQ(dt, c.interval);
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, SchedulerCatchUp,
                         testing::Values(CatchUpCase{1.0f / 48, 60, 48}, CatchUpCase{1.0f / 48, 30, 48},
                                         CatchUpCase{1.0f / 24, 60, 24}, CatchUpCase{1.0f / 60, 60, 60},
                                         CatchUpCase{1.0f / 60, 20, 60}, CatchUpCase{1.0f / 48, 144, 48}),
                         [](const testing::TestParamInfo<CatchUpCase>& testCase) {
                             // Because a run lasts one second, the expected count doubles as the
                             // interval's denominator: 1/48 at 60 frames is named Every48thAt60Hz.
                             // GoogleTest needs these names to be unique, so no two cases may
                             // share both numbers.
                             return "Every" + std::to_string(testCase.param.expectedCalls) + "thAt" +
                                    std::to_string(testCase.param.framesPerSecond) + "Hz";
                         });

TEST(Scheduler, IntervalZeroRunsEveryFrameWithTheFrameDt)
{
    Scheduler scheduler;
    int target = 0;
    std::vector<float> dts;
    scheduler.schedule([&](float dt) { dts.push_back(dt); }, &target, 0.0f, false, "each");
    scheduler.update(0.02f);
    // A frame that takes no time still counts as a frame, so the callback runs with 0.
    scheduler.update(0.0f);
    scheduler.update(0.5f);
    EXPECT_EQ(dts, (std::vector<float>{0.02f, 0.0f, 0.5f}));
}

TEST(Scheduler, DelayThenRepeatCountsOneCallPlusTheRepeats)
{
    Scheduler scheduler;
    int target = 0;
    std::vector<int> frames;
    int frame = 0;
    // Interval 0.1, two repeats, first call after 0.5. At 0.05 per frame that is frame 10, then
    // every second frame: 12 and 14. `frame` is declared outside the loop so that the callback can
    // read it.
    scheduler.schedule([&](float) { frames.push_back(frame); }, &target, 0.1f, 2, 0.5f, false, "r");
    for (frame = 1; frame <= 20; ++frame) {
        scheduler.update(0.05f);
    }
    EXPECT_EQ(frames, (std::vector<int>{10, 12, 14}));
    EXPECT_FALSE(scheduler.isScheduled("r", &target));
}

TEST(Scheduler, OneShotFiresOnceAfterItsDelayAndIsForgotten)
{
    Scheduler scheduler;
    int target = 0;
    std::vector<float> dts;
    // With steps of 0.1 the delay of 0.25 is passed in the third frame, at 0.3, yet the callback
    // is given 0.25. The fourth frame shows that it does not fire again.
    scheduler.schedule([&](float dt) { dts.push_back(dt); }, &target, 0.0f, 0, 0.25f, false, "once");
    runFrames(scheduler, 4, 0.1f);
    EXPECT_EQ(dts, (std::vector<float>{0.25f}));
    EXPECT_FALSE(scheduler.isScheduled("once", &target));
}

TEST(Scheduler, SchedulingTheSameKeyAgainOnlyChangesTheInterval)
{
    Scheduler scheduler;
    int target = 0;
    int first = 0;
    int second = 0;
    scheduler.schedule([&](float) { ++first; }, &target, 0.5f, false, "k");
    scheduler.schedule([&](float) { ++second; }, &target, 0.25f, false, "k");
    runFrames(scheduler, 10, 0.1f);
    // One second at the new interval of 0.25 gives four calls, where 0.5 would give two. They go
    // to the first function; the second one is dropped.
    EXPECT_EQ(first, 4);
    EXPECT_EQ(second, 0);
}

TEST(Scheduler, UpdatesRunByPriorityInSchedulingOrderBeforeTimers)
{
    Scheduler scheduler;
    int a = 0, b = 0, c = 0, d = 0, t = 0;
    std::string order;
    // Registered first yet expected last, since timers wait until the updates are done. Among the
    // updates the lowest priority number goes first: b at -5, then a and c at 0 in the order they
    // were added, then d at 3.
    scheduler.schedule([&](float) { order += 'T'; }, &t, 0.0f, false, "timer");
    scheduler.scheduleUpdate(&a, 0, [&](float) { order += 'a'; });
    scheduler.scheduleUpdate(&b, -5, [&](float) { order += 'b'; });
    scheduler.scheduleUpdate(&c, 0, [&](float) { order += 'c'; });
    scheduler.scheduleUpdate(&d, 3, [&](float) { order += 'd'; });
    scheduler.update(0.016f);
    EXPECT_EQ(order, "bacdT");
}

TEST(Scheduler, PausedTargetKeepsItsStateAndSkipsTheTime)
{
    Scheduler scheduler;
    int target = 0;
    int ticks = 0;
    int updates = 0;
    scheduler.schedule([&](float) { ++ticks; }, &target, 0.25f, false, "tick");
    scheduler.scheduleUpdate(&target, 0, [&](float) { ++updates; });
    runFrames(scheduler, 2, 0.2f);  // 0.4 s: one tick, 0.15 s carried over
    EXPECT_EQ(ticks, 1);
    scheduler.pauseTarget(&target);
    EXPECT_TRUE(scheduler.isTargetPaused(&target));
    // Ten seconds, or forty intervals, go by during the pause, and none of them may be made up for
    // after resuming.
    runFrames(scheduler, 50, 0.2f);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(updates, 2);
    scheduler.resumeTarget(&target);
    scheduler.update(0.1f);  // 0.15 + 0.1 reaches the interval
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(updates, 3);
}

TEST(Scheduler, PausedFlagAppliesToANewTarget)
{
    Scheduler scheduler;
    int target = 0;
    int ticks = 0;
    // The flag is given with a target's first registration, so the target starts out paused and
    // needs resumeTarget before anything runs.
    scheduler.schedule([&](float) { ++ticks; }, &target, 0.0f, true, "tick");
    scheduler.update(0.1f);
    EXPECT_EQ(ticks, 0);
    scheduler.resumeTarget(&target);
    scheduler.update(0.1f);
    EXPECT_EQ(ticks, 1);
}

TEST(Scheduler, UnschedulingItsOwnTimerStopsTheCatchUpAtOnce)
{
    Scheduler scheduler;
    int target = 0;
    int calls = 0;
    scheduler.schedule(
        [&](float) {
            // The timer is removed while its own catch-up is under way, so the removal has to be
            // noticed between two calls of the same update.
            if (++calls == 2) {
                scheduler.unschedule("tick", &target);
            }
        },
        &target, 0.1f, false, "tick");
    scheduler.update(1.0f);  // ten calls due, the second stops it
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(scheduler.isScheduled("tick", &target));
}

TEST(Scheduler, ChangesDuringAPassSkipTheRemovedAndDeferTheAdded)
{
    Scheduler scheduler;
    int a = 0, b = 0, c = 0;
    std::string order;
    // In the first pass this callback removes b before its turn, adds c, and replaces itself. Only
    // 'a' may be recorded in that pass; the new entries wait for the next one.
    scheduler.schedule(
        [&](float) {
            order += 'a';
            scheduler.unschedule("b", &b);
            scheduler.schedule([&](float) { order += 'c'; }, &c, 0.0f, false, "c");
            scheduler.unschedule("a", &a);
            // The running function's own entry is already gone here, but it still uses its
            // captures, so the function has to outlive the entry until it returns.
            scheduler.schedule([&](float) { order += 'A'; }, &a, 0.0f, false, "a");
        },
        &a, 0.0f, false, "a");
    scheduler.schedule([&](float) { order += 'b'; }, &b, 0.0f, false, "b");
    scheduler.update(0.1f);
    EXPECT_EQ(order, "a");
    scheduler.update(0.1f);
    // a's entry was dropped and made again after c's, so it now runs after c.
    EXPECT_EQ(order, "acA");
}

TEST(Scheduler, ReplacingAnUpdateFromInsideItselfTakesEffectNextFrame)
{
    Scheduler scheduler;
    int target = 0;
    std::string order;
    // The first frame records '1' and swaps in the second function, which must not run until the
    // next frame.
    scheduler.scheduleUpdate(&target, 0, [&](float) {
        order += '1';
        scheduler.scheduleUpdate(&target, 0, [&](float) { order += '2'; });
    });
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    EXPECT_EQ(order, "12");
}

TEST(Scheduler, UnscheduleAllForTargetStopsTimersAndUpdateFromInsideACallback)
{
    Scheduler scheduler;
    int target = 0;
    int ticks = 0;
    // Updates run before timers, so the timer is removed before its first turn and `ticks` stays
    // 0.
    scheduler.scheduleUpdate(&target, 0, [&](float) { scheduler.unscheduleAllForTarget(&target); });
    scheduler.schedule([&](float) { ++ticks; }, &target, 0.0f, false, "tick");
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(scheduler.isScheduled("tick", &target));
}

TEST(Scheduler, RefTargetLivesWhileScheduledAndThroughItsOwnLastCall)
{
    Scheduler scheduler;
    bool destroyed = false;
    auto* target = new Counted(&destroyed);
    bool aliveDuringCall = false;
    scheduler.schedule(
        [&](float) {
            // This drops the scheduler's hold on the target in the middle of the call. The flag is
            // read afterwards to show that the target still lives until the call is over.
            scheduler.unschedule("once", target);
            aliveDuringCall = !destroyed;
        },
        target, 0.0f, false, "once");
    target->release();  // the scheduler holds the only reference now
    EXPECT_FALSE(destroyed);
    scheduler.update(0.1f);
    EXPECT_TRUE(aliveDuringCall);
    EXPECT_TRUE(destroyed);
}

TEST(Scheduler, MainThreadQueueTakesFunctionsFromManyThreadsAndDefersNestedOnes)
{
    Scheduler scheduler;
    std::atomic<int> queued{0};
    // A plain int is enough, because the queued functions run only on this thread.
    int ran = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                scheduler.performFunctionInMainThread([&] { ++ran; });
                // Raised only after the function has been handed over, so a count of 2000 means
                // that every function has reached the queue.
                ++queued;
            }
        });
    }
    while (queued < 2000) {
        scheduler.runFunctionsFromMainThreadQueue();
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Picks up functions that were queued after the loop's last run had started.
    scheduler.runFunctionsFromMainThreadQueue();
    EXPECT_EQ(ran, 2000);

    bool nested = false;
    // A function queued during a run waits for the next run; otherwise one that queues itself
    // again would keep the run from ending.
    scheduler.performFunctionInMainThread([&] { scheduler.performFunctionInMainThread([&] { nested = true; }); });
    scheduler.runFunctionsFromMainThreadQueue();
    EXPECT_FALSE(nested);
    scheduler.runFunctionsFromMainThreadQueue();
    EXPECT_TRUE(nested);
}

}  // namespace
