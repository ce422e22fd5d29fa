/*
 * Moves a node by adding a share of a delta to a start position that follows outside changes. An
 * absolute move is the same thing with its delta worked out at the start.
 */
#include "engine/actions/MoveActions.h"

#include "engine/nodes/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    return createWithInit<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta)
{
    _delta = delta;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const
{
    return create(_duration, _delta);
}

MoveBy* MoveBy::reverse() const
{
    return create(_duration, -_delta);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
    _previousPosition = _startPosition;
}

void MoveBy::update(float t)
{
    if (!_target) {
        return;
    }
    // Adds what others moved the node since the last update. With delta 100, a node set to 50 and
    // pushed to 60 shifts the start by 10, so t = 0.6 gives 70, not 60.
    _startPosition += _target->getPosition() - _previousPosition;
    const Vec2 position = _startPosition + _delta * t;
    _target->setPosition(position);
    _previousPosition = position;
}

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    return createWithInit<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position)
{
    _endPosition = position;
    return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const
{
    return create(_duration, _endPosition);
}

void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    // Known only now, so one action can be started again from another position.
    _delta = _endPosition - target->getPosition();
}

}  // namespace engine
