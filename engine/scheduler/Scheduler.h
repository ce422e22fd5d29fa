#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Drives every timed callback of the main thread. Each frame, update(dt) runs the per-frame
// updates by priority (lowest first, equal priorities in the order they were scheduled), then
// the interval and one-shot timers in the order their targets were first scheduled.
//
// Everything but performFunctionInMainThread belongs to the main thread. Scheduling and
// unscheduling from inside any callback is safe, the running callback's own timer included:
// entries added during a pass wait for the next frame, entries removed during a pass are
// skipped from that moment on.
//
// A target that is a Ref is retained while it has any timer or update, so a callback never
// runs on a freed object.
class Scheduler {
public:
    using Callback = std::function<void(float)>;

    // `repeat` counts the calls after the first one; this value never stops.
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX - 1;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // One frame of updates and timers.
    void update(float dt);

    // Calls `callback` every `interval` seconds (0 = every frame) after waiting `delay`, 1 + repeat
    // times in all. Elapsed time accumulates and late calls catch up, each with dt = interval,
    // so the average rate holds at any frame rate. A timer with the same key and target only
    // takes the new interval. `paused` applies when the target has no entry yet.
    template <typename T>
    void schedule(Callback callback, T* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key)
    {
        scheduleTimer(std::move(callback), target, refOf(target), interval, repeat, delay, paused, key);
    }
    template <typename T>
    void schedule(Callback callback, T* target, float interval, bool paused, const std::string& key)
    {
        schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.0f, paused, key);
    }
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Calls `callback` with the frame's dt every frame. Rescheduling replaces the callback and
    // priority of the target's update.
    template <typename T>
    void scheduleUpdate(T* target, int priority, Callback callback, bool paused = false)
    {
        scheduleUpdateEntry(target, refOf(target), priority, std::move(callback), paused);
    }
    void unscheduleUpdate(const void* target);

    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    // A paused target keeps its timers' state; they skip the time that passes while paused.
    // Targets with nothing scheduled are not remembered.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Thread safe. Runs `fn` on the main thread during the next drain (step 4 of a frame).
    void performFunctionInMainThread(std::function<void()> fn);
    // Runs what was queued before the call; what those functions queue waits for the next drain.
    void runFunctionsFromMainThreadQueue();

private:
    struct Timer;
    struct UpdateEntry;
    struct TargetEntry;

    template <typename T>
    static Ref* refOf(T* target)
    {
        if constexpr (std::is_base_of_v<Ref, T>) {
            return target;
        } else {
            return nullptr;
        }
    }

    void scheduleTimer(Callback callback, const void* target, Ref* owner, float interval, unsigned repeat, float delay,
                       bool paused, const std::string& key);
    void scheduleUpdateEntry(const void* target, Ref* owner, int priority, Callback callback, bool paused);
    TargetEntry* findEntry(const void* target) const;
    TargetEntry& entryFor(const void* target, Ref* owner, bool paused);
    void removeTimer(TargetEntry& entry, std::size_t index);
    void removeUpdate(TargetEntry& entry);
    // Forgets the entry once nothing is scheduled for it any more.
    void dropIfEmpty(const void* target);
    void fireTimer(Timer& timer, float dt);

    std::vector<std::unique_ptr<TargetEntry>> _targets;  // first-scheduled order
    std::unordered_map<const void*, TargetEntry*> _targetIndex;
    std::vector<std::shared_ptr<UpdateEntry>> _updates;  // by priority, stable

    std::mutex _queueMutex;
    std::vector<std::function<void()>> _mainThreadQueue;
};

}  // namespace engine
