/*
 * Reduces a pair of blend factors to one of four modes; the tests run in order and the first match
 * wins.
 */
#include "engine/render/BlendFunc.h"

namespace engine {

namespace {
constexpr unsigned kZero = 0;
constexpr unsigned kOne = 1;
constexpr unsigned kDstColor = 774;
}  // namespace

BlendMode toBlendMode(const BlendFunc& func)
{
    if (func.src == kOne && func.dst == kZero) {
        return BlendMode::None;
    }
    // Tested before the additive case, so source 774 with destination 1 multiplies.
    if (func.src == kDstColor) {
        return BlendMode::Modulate;
    }
    if (func.dst == kOne) {
        return BlendMode::Add;
    }
    return BlendMode::Blend;
}

}  // namespace engine
