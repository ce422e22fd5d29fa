#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

// Draws every screen a player spends time on both with the renderer's cuts of hidden pixels and
// with every quad whole, and expects the pictures to match pixel for pixel within a small
// tolerance. On a mismatch both pictures go into $GLINTRAIL_SCREENSHOT_DIR when set.
namespace lookalike {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// ARGB, row by row from the top.
using Picture = std::vector<std::uint32_t>;

// Shows every screen in turn and compares the two drawings `draw(screen, cutting)` makes of it,
// each `width` x `height` pixels.
void expectEveryScreenAlike(const std::string& kind,
                            const std::function<Picture(engine::Scene* screen, bool cutting)>& draw, int width = kWidth,
                            int height = kHeight);

}  // namespace lookalike
