/*
 * Starts its parts together and gives each unfinished one its own fraction of the shared time. A
 * flag per part keeps an ended one from being updated or stopped again. The flags are cleared at
 * each start, so the action can run again.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::createWithActions(const std::vector<FiniteTimeAction*>& actions)
{
    return createWithInit<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (action) {
            _actions.emplace_back(action);
            longest = std::max(longest, action->getDuration());
        }
    }
    _finished.assign(_actions.size(), false);
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : _actions) {
        copies.push_back(action->clone());
    }
    return createWithActions(copies);
}

Spawn* Spawn::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    // The order stays, and so does the common start: a 1 s part beside a 3 s one runs in the first
    // second when reversed too, not in the last.
    for (const auto& action : _actions) {
        FiniteTimeAction* part = action->reverse();
        if (!part) {
            return nullptr;
        }
        reversed.push_back(part);
    }
    return createWithActions(reversed);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _finished.assign(_actions.size(), false);
    for (const auto& action : _actions) {
        action->startWithTarget(target);
    }
}

void Spawn::stop()
{
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (!_finished[i]) {
            _actions[i]->stop();
            _finished[i] = true;
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    const double now = t * static_cast<double>(_duration);
    // Ends early once a part has stopped this action, so later parts are not updated without a
    // target.
    for (std::size_t i = 0; i < _actions.size() && _target; ++i) {
        if (_finished[i]) {
            continue;
        }
        FiniteTimeAction& part = *_actions[i];
        const double length = part.getDuration();
        // Parts of 1 s and 2 s at t = 0.75 stand at 1.5 s: the first ends, the second gets 0.75. A
        // length of zero ends at once and avoids the division.
        if (t < 1.0f && length > 0.0 && now + kTimeTolerance < length) {
            part.update(static_cast<float>(now / length));
            continue;
        }
        _finished[i] = true;
        part.update(1.0f);
        if (_target) {
            part.stop();
        }
    }
}

}  // namespace engine
