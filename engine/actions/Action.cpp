/*
 * Turns frame times into update(t) calls: an interval resets its clock on start, advances it per
 * step and ends at exactly 1, while an instant goes straight to 1.
 */
#include "engine/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target)
{
    _target = target;
    _originalTarget = target;
}

bool ActionInterval::initWithDuration(float duration)
{
    // Negative durations become 0. Such an action is done on its first step, so step() never
    // divides by zero.
    _duration = duration > 0.0f ? duration : 0.0f;
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0;
    _firstTick = true;
}

bool ActionInterval::isDone() const
{
    return _elapsed + kTimeTolerance >= _duration;
}

void ActionInterval::step(float dt)
{
    if (_firstTick) {
        _firstTick = false;
        _elapsed = 0.0;
    } else {
        _elapsed += dt;
    }
    update(isDone() ? 1.0f : static_cast<float>(_elapsed / _duration));
}

void ActionInstant::step(float)
{
    update(1.0f);
}

}  // namespace engine
