/*
 * Sets a node's angle to its start angle plus a share of a delta. The two actions differ in where
 * the delta comes from: worked out at the start for a goal angle, or given for a relative turn.
 */
#include "engine/actions/RotateActions.h"

#include <cmath>

#include "engine/nodes/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees)
{
    return createWithInit<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees)
{
    _end = degrees;
    return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const
{
    return create(_duration, _end);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
    // fmod keeps the sign and leaves less than a full turn; the branches then pick the shorter
    // side. From 350 to 10, -340 becomes 20, so the node ends at 370, the same direction as 10.
    float delta = std::fmod(_end - _start, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta < -180.0f) {
        delta += 360.0f;
    }
    _delta = delta;
}

void RotateTo::update(float t)
{
    if (_target) {
        _target->setRotation(_start + _delta * t);
    }
}

RotateBy* RotateBy::create(float duration, float degrees)
{
    return createWithInit<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees)
{
    // Not reduced to one turn: 720 spins the node twice.
    _delta = degrees;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const
{
    return create(_duration, _delta);
}

RotateBy* RotateBy::reverse() const
{
    return create(_duration, -_delta);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float t)
{
    if (_target) {
        _target->setRotation(_start + _delta * t);
    }
}

}  // namespace engine
