#include "engine/render/BlendFunc.h"

namespace engine {

namespace {
constexpr unsigned kZero = 0;
constexpr unsigned kOne = 1;
constexpr unsigned kDstColor = 774;
}  // namespace

SDL_BlendMode toSdlBlendMode(const BlendFunc& func)
{
    if (func.src == kOne && func.dst == kZero) {
        return SDL_BLENDMODE_NONE;
    }
    if (func.src == kDstColor) {
        return SDL_BLENDMODE_MOD;
    }
    if (func.dst == kOne) {
        return SDL_BLENDMODE_ADD;
    }
    return SDL_BLENDMODE_BLEND;
}

}  // namespace engine
