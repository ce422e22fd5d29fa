/*
 * Blends both scale axes from their values at the start by a precomputed difference. Relative
 * scaling reuses the same update and stores its factors where absolute scaling stores its end
 * values.
 */
#include "engine/actions/ScaleActions.h"

#include "engine/nodes/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return createWithInit<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY)
{
    _endX = scaleX;
    _endY = scaleY;
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const
{
    return create(_duration, _endX, _endY);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    _deltaX = _endX - _startX;
    _deltaY = _endY - _startY;
}

void ScaleTo::update(float t)
{
    if (_target) {
        _target->setScaleX(_startX + _deltaX * t);
        _target->setScaleY(_startY + _deltaY * t);
    }
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY)
{
    return createWithInit<ScaleBy>(duration, scaleX, scaleY);
}

ScaleBy* ScaleBy::clone() const
{
    return create(_duration, _endX, _endY);
}

ScaleBy* ScaleBy::reverse() const
{
    // Reciprocal factors undo the scaling: 2 scaled by 1.5 ends at 3, and 3 divided by 1.5 is 2
    // again.
    return create(_duration, 1.0f / _endX, 1.0f / _endY);
}

void ScaleBy::startWithTarget(Node* target)
{
    // Calls the base start directly, since ScaleTo's would take the factors for end scales.
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    // A start of 2 with factor 1.5 gives a delta of 1.
    _deltaX = _startX * _endX - _startX;
    _deltaY = _startY * _endY - _startY;
}

}  // namespace engine
