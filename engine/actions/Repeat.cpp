/*
 * Replays an inner action, either a set number of times or without end. The counted form maps one
 * time fraction onto loops in update(); the endless form overrides step() and lets the inner
 * action keep its own time. Both stop and restart the inner action between loops, so start values
 * are read afresh.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    return createWithInit<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times)
{
    if (!action) {
        return false;
    }
    _inner = action;
    _times = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat* Repeat::clone() const
{
    return create(_inner->clone(), _times);
}

Repeat* Repeat::reverse() const
{
    FiniteTimeAction* reversed = _inner->reverse();
    return reversed ? create(reversed, _times) : nullptr;
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _completed = 0;
    // With zero times the inner action is not started, and stop() then leaves it alone too.
    if (_times > 0) {
        _inner->startWithTarget(target);
    }
}

void Repeat::stop()
{
    // Below _times a loop is still running; after the last one update() has already stopped the
    // inner action.
    if (_completed < _times) {
        _inner->stop();
        _completed = _times;
    }
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    const double now = t * static_cast<double>(_duration);
    const double length = _inner->getDuration();
    while (_target && _completed < _times) {
        const double loopStart = _completed * length;
        // The tolerance absorbs rounding at loop ends, and the length test keeps the division
        // below from a zero length. For 3 loops of 0.5 s, t = 0.4 is 0.6 s: the first loop ends
        // and the second gets 0.2.
        const bool loopEnds = t >= 1.0f || length <= 0.0 || now + kTimeTolerance >= loopStart + length;
        if (!loopEnds) {
            _inner->update(static_cast<float>(std::max(0.0, (now - loopStart) / length)));
            return;
        }
        _inner->update(1.0f);
        // The inner action may have stopped this one, which leaves nothing to stop or count here.
        if (!_target) {
            return;
        }
        _inner->stop();
        if (++_completed < _times) {
            _inner->startWithTarget(_target);
        }
    }
}

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    return createWithInit<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action)
{
    if (!action) {
        return false;
    }
    _inner = action;
    return initWithDuration(action->getDuration());
}

RepeatForever* RepeatForever::clone() const
{
    return create(_inner->clone());
}

RepeatForever* RepeatForever::reverse() const
{
    ActionInterval* reversed = _inner->reverse();
    return reversed ? create(reversed) : nullptr;
}

void RepeatForever::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    _inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt)
{
    _inner->step(dt);
    if (!_target || !_inner->isDone()) {
        return;
    }
    // Read before the restart: an inner action of 1 s that has reached 1.3 s passes 0.3 s on.
    const float overrun = std::max(0.0f, _inner->getElapsed() - _inner->getDuration());
    _inner->stop();
    _inner->startWithTarget(_target);
    // The restart's own first step is the zero one; the overrun follows in the same frame.
    _inner->step(0.0f);
    // The zero step can itself stop this action, so the target is checked again.
    if (overrun > 0.0f && _target) {
        _inner->step(overrun);
    }
}

}  // namespace engine
