#pragma once

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

namespace engine {

// One corner of drawn geometry: a position in pixels of the target (y down), its colour, which
// modulates the texture, and a texture coordinate, 0..1 across the texture.
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

// How drawn colour meets the target's, in the fixed forms every renderer draws alike
// (straight alpha).
enum class BlendMode : std::uint8_t {
    None,      // replaces the target
    Blend,     // source over the target by its alpha
    Add,       // adds the source, weighted by its alpha
    Modulate,  // multiplies the target by the source colour
};

// Texture coordinates of a quad's corners, 0..1 across the texture.
struct QuadUV {
    Vec2 bottomLeft{0.0f, 1.0f};
    Vec2 bottomRight{1.0f, 1.0f};
    Vec2 topLeft{0.0f, 0.0f};
    Vec2 topRight{1.0f, 0.0f};
};

}  // namespace engine
