/*
 * Blends a node's colour channel by channel, towards a fixed colour or by signed amounts. Each
 * update works from the colour read at the start, so cut-off fractions do not add up, and colour
 * changes made meanwhile are overwritten.
 */
#include "engine/actions/TintActions.h"

#include <algorithm>

#include "engine/nodes/Node.h"

namespace engine {
namespace {

std::uint8_t channel(float value)
{
    // Clamps before the cast, as a float outside the byte's range has no defined result. Sums
    // leave it when a delta is large or an easing passes t = 1: 200 + 100 becomes 255.
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

}  // namespace

TintTo* TintTo::create(float duration, const Color3B& color)
{
    return createWithInit<TintTo>(duration, color);
}

bool TintTo::init(float duration, const Color3B& color)
{
    _to = color;
    return initWithDuration(duration);
}

TintTo* TintTo::clone() const
{
    return create(_duration, _to);
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t)
{
    if (_target) {
        _target->setColor({channel(_from.r + (static_cast<float>(_to.r) - _from.r) * t),
                           channel(_from.g + (static_cast<float>(_to.g) - _from.g) * t),
                           channel(_from.b + (static_cast<float>(_to.b) - _from.b) * t)});
    }
}

TintBy* TintBy::create(float duration, short deltaR, short deltaG, short deltaB)
{
    return createWithInit<TintBy>(duration, deltaR, deltaG, deltaB);
}

bool TintBy::init(float duration, short deltaR, short deltaG, short deltaB)
{
    _deltaR = deltaR;
    _deltaG = deltaG;
    _deltaB = deltaB;
    return initWithDuration(duration);
}

TintBy* TintBy::clone() const
{
    return create(_duration, _deltaR, _deltaG, _deltaB);
}

TintBy* TintBy::reverse() const
{
    // Negating a short gives an int, hence the casts. Reversing does not undo clamping: 200 plus
    // 100 stops at 255, and minus 100 leads to 155.
    return create(_duration, static_cast<short>(-_deltaR), static_cast<short>(-_deltaG), static_cast<short>(-_deltaB));
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintBy::update(float t)
{
    if (_target) {
        _target->setColor(
            {channel(_from.r + _deltaR * t), channel(_from.g + _deltaG * t), channel(_from.b + _deltaB * t)});
    }
}

}  // namespace engine
