/*
 * Runs callbacks against frame time, grouped by target: an entry per target owns its timers and
 * its single update, and the updates also sit in a priority-sorted list. Removing a record marks
 * it and takes it out of its lists at once, while the shared_ptr copies that update() walks keep
 * it allocated until the walk ends. An entry exists only while it holds a timer or an update, so
 * whoever removes one calls dropIfEmpty afterwards. Functions for the main thread take a separate
 * path through a queue guarded by _queueMutex.
 */
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

// Sums of float frame times drift by a few ulps; a timer due within this much fires now, so a
// 1/48 s tick still fires 48 times in 60 frames of 1/60 s.
constexpr double kDueTolerance = 1e-6;

}  // namespace

struct Scheduler::Timer {
    Callback callback;
    std::string key;
    TargetEntry* entry = nullptr;  // valid while !removed
    float interval = 0.0f;
    unsigned repeat = 0;
    float delay = 0.0f;
    // Time not yet paid out in calls: it counts towards the delay first, then towards the
    // interval, and the remainder is carried over after each call.
    double elapsed = 0.0;
    unsigned timesExecuted = 0;
    bool waitingForDelay = false;
    bool removed = false;
};

struct Scheduler::UpdateEntry {
    Callback callback;
    TargetEntry* entry = nullptr;  // valid while !removed
    int priority = 0;
    bool removed = false;
};

struct Scheduler::TargetEntry {
    const void* target = nullptr;
    RefPtr<Ref> owner;  // keeps a Ref target alive while anything is scheduled for it
    bool paused = false;
    std::vector<std::shared_ptr<Timer>> timers;
    std::shared_ptr<UpdateEntry> update;
};

Scheduler::Scheduler() = default;

// Entries go one by one while the lists are still whole, because releasing an owner may run a
// destructor that unschedules itself here.
Scheduler::~Scheduler()
{
    unscheduleAll();
}

Scheduler::TargetEntry* Scheduler::findEntry(const void* target) const
{
    const auto it = _targetIndex.find(target);
    return it == _targetIndex.end() ? nullptr : it->second;
}

Scheduler::TargetEntry& Scheduler::entryFor(const void* target, Ref* owner, bool paused)
{
    if (TargetEntry* existing = findEntry(target)) {
        return *existing;
    }
    auto entry = std::make_unique<TargetEntry>();
    entry->target = target;
    entry->owner = owner;
    entry->paused = paused;
    TargetEntry* raw = entry.get();
    // The entry is on the heap, so the raw pointers in the index and in its timers stay valid when
    // _targets grows or shifts.
    _targets.push_back(std::move(entry));
    _targetIndex.emplace(target, raw);
    return *raw;
}

void Scheduler::scheduleTimer(Callback callback, const void* target, Ref* owner, float interval, unsigned repeat,
                              float delay, bool paused, const std::string& key)
{
    assert(target && "a timer needs a target");
    assert(!key.empty() && "a timer needs a key");
    TargetEntry& entry = entryFor(target, owner, paused);
    // A known key keeps its callback, repeat, delay and elapsed time. With 0.8 s elapsed of 1 s, a
    // new interval of 0.5 s makes the next frame of 0.1 s fire once and leave 0.4 s.
    for (const auto& timer : entry.timers) {
        if (timer->key == key) {
            timer->interval = std::max(0.0f, interval);
            return;
        }
    }
    auto timer = std::make_shared<Timer>();
    timer->callback = std::move(callback);
    timer->key = key;
    timer->entry = &entry;
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    timer->waitingForDelay = delay > 0.0f;
    entry.timers.push_back(std::move(timer));
}

void Scheduler::scheduleUpdateEntry(const void* target, Ref* owner, int priority, Callback callback, bool paused)
{
    assert(target && "an update needs a target");
    TargetEntry& entry = entryFor(target, owner, paused);
    if (entry.update) {
        // Replaced, not edited: the old callback may be the one running right now.
        entry.update->removed = true;
        // A set entry.update is in _updates too, so the search finds it; code that changes one
        // must change the other.
        _updates.erase(std::find(_updates.begin(), _updates.end(), entry.update));
    }
    auto update = std::make_shared<UpdateEntry>();
    update->callback = std::move(callback);
    update->entry = &entry;
    update->priority = priority;
    // upper_bound lands behind equal priorities: a new 5 among 0, 5, 5, 9 goes in just before the
    // 9. A rescheduled update therefore moves to the end of its group.
    const auto position = std::upper_bound(_updates.begin(), _updates.end(), priority,
                                           [](int p, const auto& u) { return p < u->priority; });
    _updates.insert(position, update);
    entry.update = std::move(update);
}

void Scheduler::removeTimer(TargetEntry& entry, std::size_t index)
{
    // Marked before it is erased, since update() may still hold a copy of the pointer and would
    // otherwise call it.
    entry.timers[index]->removed = true;
    entry.timers.erase(entry.timers.begin() + static_cast<std::ptrdiff_t>(index));
}

void Scheduler::removeUpdate(TargetEntry& entry)
{
    if (entry.update) {
        entry.update->removed = true;
        _updates.erase(std::find(_updates.begin(), _updates.end(), entry.update));
        entry.update.reset();
    }
}

// Looks the entry up again by address without touching the target, so calling it for a target
// already dropped does nothing.
void Scheduler::dropIfEmpty(const void* target)
{
    TargetEntry* entry = findEntry(target);
    if (!entry || !entry->timers.empty() || entry->update) {
        return;
    }
    _targetIndex.erase(target);
    const auto it = std::find_if(_targets.begin(), _targets.end(), [&](const auto& e) { return e.get() == entry; });
    // Erase first: releasing the owner may destroy it, and its destructor may call back in here.
    std::unique_ptr<TargetEntry> dead = std::move(*it);
    _targets.erase(it);
}

void Scheduler::unschedule(const std::string& key, const void* target)
{
    TargetEntry* entry = findEntry(target);
    if (!entry) {
        return;
    }
    for (std::size_t i = 0; i < entry->timers.size(); ++i) {
        if (entry->timers[i]->key == key) {
            removeTimer(*entry, i);
            dropIfEmpty(target);
            return;
        }
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    const TargetEntry* entry = findEntry(target);
    return entry && std::any_of(entry->timers.begin(), entry->timers.end(),
                                [&](const auto& timer) { return timer->key == key; });
}

void Scheduler::unscheduleUpdate(const void* target)
{
    if (TargetEntry* entry = findEntry(target)) {
        removeUpdate(*entry);
        dropIfEmpty(target);
    }
}

void Scheduler::unscheduleAllForTarget(const void* target)
{
    TargetEntry* entry = findEntry(target);
    if (!entry) {
        return;
    }
    while (!entry->timers.empty()) {
        removeTimer(*entry, entry->timers.size() - 1);
    }
    removeUpdate(*entry);
    dropIfEmpty(target);
}

void Scheduler::unscheduleAll()
{
    // The addresses are collected first because each removal erases from _targets. If releasing
    // one owner also unschedules a later target, that target is simply not found.
    std::vector<const void*> targets;
    targets.reserve(_targets.size());
    for (const auto& entry : _targets) {
        targets.push_back(entry->target);
    }
    for (const void* target : targets) {
        unscheduleAllForTarget(target);
    }
}

// The flag is read before each call, so pausing from inside a callback also stops the target's
// remaining calls of this frame, catch-up calls included.
void Scheduler::pauseTarget(const void* target)
{
    if (TargetEntry* entry = findEntry(target)) {
        entry->paused = true;
    }
}

void Scheduler::resumeTarget(const void* target)
{
    if (TargetEntry* entry = findEntry(target)) {
        entry->paused = false;
    }
}

bool Scheduler::isTargetPaused(const void* target) const
{
    const TargetEntry* entry = findEntry(target);
    return entry && entry->paused;
}

void Scheduler::fireTimer(Timer& timer, float dt)
{
    // The entry may be dropped (and the owner released) by the callback itself.
    const RefPtr<Ref> keepAlive = timer.entry->owner;
    // Copied before the call, as timer.entry may dangle once the callback has unscheduled its
    // target.
    const void* target = timer.entry->target;
    timer.callback(dt);
    ++timer.timesExecuted;
    // The removed flag is tested first because only it tells whether timer.entry is still valid.
    // With repeat 2, counts 1 and 2 pass and the third call removes the timer.
    if (!timer.removed && timer.repeat != REPEAT_FOREVER && timer.timesExecuted > timer.repeat) {
        TargetEntry& entry = *timer.entry;
        // The position is searched for after the call, since the callback may have added or
        // removed other timers of this target.
        const auto it =
            std::find_if(entry.timers.begin(), entry.timers.end(), [&](const auto& t) { return t.get() == &timer; });
        removeTimer(entry, static_cast<std::size_t>(it - entry.timers.begin()));
        dropIfEmpty(target);
    }
}

void Scheduler::update(float dt)
{
    // Walk copies, so what the callbacks add waits for the next frame and what they remove is
    // skipped but stays allocated until the walk is over.
    const std::vector<std::shared_ptr<UpdateEntry>> updates = _updates;
    for (const auto& update : updates) {
        if (update->removed || update->entry->paused) {
            continue;
        }
        const RefPtr<Ref> keepAlive = update->entry->owner;
        update->callback(dt);
    }

    // Copied only after the updates have run, so a timer scheduled by an update callback already
    // counts this frame's dt.
    std::vector<std::shared_ptr<Timer>> timers;
    for (const auto& entry : _targets) {
        timers.insert(timers.end(), entry->timers.begin(), entry->timers.end());
    }
    const auto active = [](const Timer& timer) { return !timer.removed && !timer.entry->paused; };
    for (const auto& timerPtr : timers) {
        Timer& timer = *timerPtr;
        if (!active(timer)) {
            continue;
        }
        if (timer.waitingForDelay) {
            timer.elapsed += dt;
            if (timer.elapsed + kDueTolerance < timer.delay) {
                continue;
            }
            // The surplus goes on to the interval. With delay 0.5, interval 0.2 and a frame of
            // 0.75, the first call gets 0.5, the loop below adds one call with 0.2, and 0.05 is
            // left.
            timer.elapsed -= timer.delay;
            timer.waitingForDelay = false;
            fireTimer(timer, timer.delay);
            if (!active(timer)) {
                continue;
            }
            // An every-frame timer has no use for the surplus; from the next frame on it gets the
            // plain dt.
            if (timer.interval <= 0.0f) {
                timer.elapsed = 0.0;
                continue;
            }
        } else if (timer.interval <= 0.0f) {
            fireTimer(timer, dt);
            continue;
        } else {
            timer.elapsed += dt;
        }
        // The interval is read on every round: the callback may have rescheduled it.
        while (active(timer) && timer.interval > 0.0f && timer.elapsed + kDueTolerance >= timer.interval) {
            // Subtracting, not zeroing, keeps the rate: 0.35 s at interval 0.1 gives three calls
            // and leaves 0.05. A call let through early by the tolerance leaves a tiny negative
            // rest, so the early firing does not add up.
            timer.elapsed -= timer.interval;
            fireTimer(timer, timer.interval);
        }
        // The callback may have switched the timer to every frame; old time must not count if it
        // gets an interval again.
        if (timer.interval <= 0.0f) {
            timer.elapsed = 0.0;
        }
    }
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn)
{
    std::lock_guard lock(_queueMutex);
    _mainThreadQueue.push_back(std::move(fn));
}

void Scheduler::runFunctionsFromMainThreadQueue()
{
    std::vector<std::function<void()>> pending;
    {
        // The lock covers only the swap. The functions run without it, so they can queue more work
        // without deadlocking on the mutex.
        std::lock_guard lock(_queueMutex);
        pending.swap(_mainThreadQueue);
    }
    for (auto& fn : pending) {
        fn();
    }
}

}  // namespace engine
