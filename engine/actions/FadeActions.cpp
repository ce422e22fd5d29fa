/*
 * Blends opacity linearly between the value read at the start and a fixed end. Fading in or out
 * just sets that end to 255 or 0, so a node already there shows no change.
 */
#include "engine/actions/FadeActions.h"

#include "engine/nodes/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity)
{
    return createWithInit<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, std::uint8_t opacity)
{
    _to = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const
{
    return create(_duration, _to);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (_target) {
        // The float cast lets the difference go negative; the result is cut, not rounded: 255 to 0
        // at t = 0.5 gives 127.
        _target->setOpacity(static_cast<std::uint8_t>(_from + (static_cast<float>(_to) - _from) * t));
    }
}

FadeIn* FadeIn::create(float duration)
{
    return createWithInit<FadeIn>(duration, std::uint8_t{255});
}

FadeTo* FadeIn::reverse() const
{
    return FadeOut::create(_duration);
}

FadeOut* FadeOut::create(float duration)
{
    return createWithInit<FadeOut>(duration, std::uint8_t{0});
}

}  // namespace engine
