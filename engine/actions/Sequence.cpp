/*
 * Maps one time fraction onto a row of parts with precomputed start times. A part is started when
 * its turn comes, so it sees what earlier parts did to the node. One update can finish several
 * parts and begin the next.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::createWithActions(const std::vector<FiniteTimeAction*>& actions)
{
    return createWithInit<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    double start = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (action) {
            _actions.emplace_back(action);
            // Durations 1, 0 and 2 give starts 0, 1 and 1, and a total of 3.
            _starts.push_back(start);
            start += action->getDuration();
        }
    }
    return initWithDuration(static_cast<float>(start));
}

Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : _actions) {
        copies.push_back(action->clone());
    }
    return createWithActions(copies);
}

Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
        FiniteTimeAction* part = (*it)->reverse();
        if (!part) {
            // One part without a reverse makes the whole sequence irreversible.
            return nullptr;
        }
        reversed.push_back(part);
    }
    return createWithActions(reversed);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop()
{
    // Parts before _current were stopped as they ended, and later ones have not started.
    if (_currentStarted && _current < _actions.size()) {
        _actions[_current]->stop();
    }
    _currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    const double now = t * static_cast<double>(_duration);
    while (_target && _current < _actions.size()) {
        FiniteTimeAction& part = *_actions[_current];
        if (!_currentStarted) {
            part.startWithTarget(_target);
            _currentStarted = true;
        }
        const double length = part.getDuration();
        // At t = 1 the remaining parts all finish, whatever rounding says. With the durations
        // above, t = 0.5 is 1.5 s: two parts end and the third gets 0.25.
        const bool finished = t >= 1.0f || length <= 0.0 || now + kTimeTolerance >= _starts[_current] + length;
        if (!finished) {
            // The tolerance can begin a part just before its start time; max keeps its fraction
            // from going negative.
            part.update(static_cast<float>(std::max(0.0, (now - _starts[_current]) / length)));
            return;
        }
        part.update(1.0f);
        // The part may have stopped this sequence (stopAllActions, remove-self).
        if (!_target) {
            return;
        }
        part.stop();
        ++_current;
        _currentStarted = false;
    }
}

}  // namespace engine
