/*
 * Draws one sprite frame as up to nine quads, so that its border keeps its size while the middle
 * stretches to the node's content size. The factories end in init, which stores the frame and
 * insets and takes the picture's own size as the first content size. The grid is not kept between
 * draws: draw works it out again from the current insets and content size, so changing either
 * needs no follow-up call.
 */
#include "engine/render/Scale9Sprite.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets)
{
    SpriteFrame* frame = SpriteFrame::create(file);
    return frame ? createWithSpriteFrame(frame, capInsets) : nullptr;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    return createWithInit<Scale9Sprite>(frame, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return frame ? createWithSpriteFrame(frame, capInsets) : nullptr;
}

bool Scale9Sprite::init(SpriteFrame* frame, const Rect& capInsets)
{
    if (!frame || !Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _frame = frame;
    _capInsets = capInsets;
    setContentSize(frame->getRect().size);
    return true;
}

void Scale9Sprite::draw(Renderer* renderer, const AffineTransform& transform)
{
    if (!renderer || !_frame || !_frame->getTexture() || getDisplayedOpacity() == 0) {
        return;
    }
    const Size source = _frame->getRect().size;
    Rect centre = _capInsets;
    // One missing side discards the whole rectangle, origin included. A 90x60 picture then gets
    // {30, 20, 30, 20}, cutting its columns at 0, 30, 60 and 90.
    if (centre.size.width <= 0.0f || centre.size.height <= 0.0f) {
        centre = {source.width / 3.0f, source.height / 3.0f, source.width / 3.0f, source.height / 3.0f};
    }
    // Picture columns and rows (from the left and from the top) ...
    const float sx[4] = {0.0f, centre.getMinX(), centre.getMaxX(), source.width};
    const float sy[4] = {0.0f, centre.getMinY(), centre.getMaxY(), source.height};
    // ... and where they go in the content (y up). Caps shrink evenly when the content is
    // smaller than both caps together.
    const Size size = getContentSize();
    const float capsX = sx[1] + (sx[3] - sx[2]);
    const float capsY = sy[1] + (sy[3] - sy[2]);
    // Caps of 30 + 30 in a content width of 40 give 40 / 60, so each cap becomes 20 wide and the
    // middle column has no width left.
    const float shrinkX = capsX > size.width && capsX > 0.0f ? size.width / capsX : 1.0f;
    const float shrinkY = capsY > size.height && capsY > 0.0f ? size.height / capsY : 1.0f;
    const float dx[4] = {0.0f, sx[1] * shrinkX, size.width - (sx[3] - sx[2]) * shrinkX, size.width};
    // Runs from the top down like sy, so dy[row] is a piece's upper edge and dy[row + 1] its lower
    // one.
    const float dy[4] = {size.height, size.height - sy[1] * shrinkY, (sy[3] - sy[2]) * shrinkY, 0.0f};

    const AffineTransform m = renderer->getViewTransform().concat(transform);
    const Color3B& color = getDisplayedColor();
    const Color4B tint{color.r, color.g, color.b, getDisplayedOpacity()};
    auto uv = [this](float u, float v) {
        const Vec2 t = _frame->textureCoordinate(u, v);
        return Vec2{t.x, t.y};
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect piece(dx[column], dy[row + 1], dx[column + 1] - dx[column], dy[row] - dy[row + 1]);
            if (piece.size.width <= 0.0f || piece.size.height <= 0.0f) {
                continue;
            }
            // The corner order is bottom left, bottom right, top left, top right; row + 1 is the
            // lower edge in the picture too.
            const QuadUV corners{uv(sx[column], sy[row + 1]), uv(sx[column + 1], sy[row + 1]), uv(sx[column], sy[row]),
                                 uv(sx[column + 1], sy[row])};
            renderer->drawQuad(_frame->getTexture(), BlendMode::Blend, m, piece, corners, tint);
        }
    }
}

}  // namespace engine
