/*
 * Offsets a node at random on each update from a remembered position, so the offsets do not add
 * up, and restores that position on stop.
 */
#include "screens/ShakeAction.h"

#include <cstdlib>

#include "engine/base/Random.h"
#include "engine/nodes/Node.h"

namespace {

// Uniform in [-strength, strength) from the 48-bit generator, as the game's other draws.
float jitter(float strength)
{
    return engine::lrand48Unit() * strength * 2.0f - strength;
}

}  // namespace

ShakeAction* ShakeAction::create(float duration, float strength)
{
    return engine::createWithInit<ShakeAction>(duration, strength, strength);
}

bool ShakeAction::init(float duration, float strengthX, float strengthY)
{
    _strengthX = strengthX;
    _strengthY = strengthY;
    return initWithDuration(duration);
}

ShakeAction* ShakeAction::clone() const
{
    return engine::createWithInit<ShakeAction>(_duration, _strengthX, _strengthY);
}

void ShakeAction::startWithTarget(engine::Node* target)
{
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
}

void ShakeAction::update(float t)
{
    const float dx = jitter(_strengthX);
    const float dy = jitter(_strengthY);
    // With strength 10 a draw of 0.75 gives 0.75 * 20 - 10 = 5, and half way through (t = 0.5) the
    // node stands 2.5 off.
    _target->setPosition(_startPosition + engine::Vec2{dx * t, dy * t});
}

void ShakeAction::stop()
{
    // The base stop comes last, since the target is still needed here.
    if (_target) {
        _target->setPosition(_startPosition);
    }
    ActionInterval::stop();
}
