/*
 * Describes a rectangle of a texture as a picture, with its turn and the margins trimmed off it.
 * The factories end in init, which refuses a null texture but does not check the rectangle against
 * the texture's bounds. The two geometry methods place the picture in its untrimmed area and map
 * its points to texture coordinates.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& filename)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    return texture ? createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())) : nullptr;
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize)
{
    return createWithInit<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize)
{
    if (!texture) {
        return false;
    }
    _texture = texture;
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

Rect SpriteFrame::getTrimmedRectInOriginal() const
{
    // The offset moves the trimmed picture from the centre: 60x40 out of 100x80 with offset (5,
    // -10) starts at (25, 10).
    return {(_originalSize.width - _rect.size.width) * 0.5f + _offset.x,
            (_originalSize.height - _rect.size.height) * 0.5f + _offset.y, _rect.size.width, _rect.size.height};
}

// Takes a point in the picture's own units from its top left, not a fraction, and returns
// fractions of the texture.
Vec2 SpriteFrame::textureCoordinate(float u, float v) const
{
    if (!_texture) {
        return Vec2::ZERO;
    }
    const float width = _texture->getContentSize().width;
    const float height = _texture->getContentSize().height;
    // Stored turned clockwise: the picture's left edge lies along the top of its texture area.
    const Vec2 texel = _rotated ? Vec2{_rect.origin.x + _rect.size.height - v, _rect.origin.y + u}
                                : Vec2{_rect.origin.x + u, _rect.origin.y + v};
    // For a turned 40x20 frame at (100, 50) in a 200x200 texture, point (0, 0) is texel (120, 50)
    // and gives (0.6, 0.25).
    return {texel.x / width, texel.y / height};
}

}  // namespace engine
