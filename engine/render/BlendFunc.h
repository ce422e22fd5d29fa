#pragma once

#include "engine/render/Vertex.h"

namespace engine {

// Source and destination factors as the particle and sprite-sheet formats write them
// (the OpenGL constants: 0 zero, 1 one, 770 source alpha, 771 one minus source alpha, ...).
struct BlendFunc {
    unsigned src = 770;
    unsigned dst = 771;

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
    static const BlendFunc DISABLE;
};

inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{770, 771};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{1, 771};
inline constexpr BlendFunc BlendFunc::ADDITIVE{770, 1};
inline constexpr BlendFunc BlendFunc::DISABLE{1, 0};

// Textures hold straight (not premultiplied) alpha, and every renderer, the software one
// included, has to draw the result, so each factor pair maps to the nearest fixed mode:
// anything that adds onto the destination is additive, destination-colour sources multiply.
BlendMode toBlendMode(const BlendFunc& func);

}  // namespace engine
