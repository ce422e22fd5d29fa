/*
 * Bends the time fraction with a decaying sine and drives the inner action with the result, which
 * can pass 1 on the way.
 */
#include "engine/actions/EaseElasticOut.h"

#include <cmath>
#include <numbers>

namespace engine {

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period)
{
    return createWithInit<EaseElasticOut>(action, period);
}

bool EaseElasticOut::init(ActionInterval* action, float period)
{
    if (!action || period <= 0.0f) {
        return false;
    }
    _inner = action;
    _period = period;
    return initWithDuration(action->getDuration());
}

float EaseElasticOut::ease(float t, float period)
{
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    // A quarter-period shift makes the sine -1 at t = 0, so the curve begins at 0. With period
    // 0.3, t = 0.15 gives about 1.35. The decay leaves a small rest at t = 1, hence the exact ends
    // above.
    const float shift = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * 2.0f * std::numbers::pi_v<float> / period) + 1.0f;
}

EaseElasticOut* EaseElasticOut::clone() const
{
    return create(_inner->clone(), _period);
}

void EaseElasticOut::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void EaseElasticOut::stop()
{
    _inner->stop();
    ActionInterval::stop();
}

void EaseElasticOut::update(float t)
{
    _inner->update(ease(t, _period));
}

}  // namespace engine
