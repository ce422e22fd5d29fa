#include "engine/render/Sprite.h"

#include <cmath>
#include <utility>

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Runs init before autorelease, so a sprite that fails is still owned here alone and can be
// deleted directly. The caller gets an autoreleased sprite and must retain it to keep it.
template <typename Init>
Sprite* makeSprite(Init&& init)
{
    auto* sprite = new Sprite();
    if (std::forward<Init>(init)(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

// Needs a texture that is not null; callers check first.
Rect wholeTexture(const Texture2D* texture)
{
    return {Vec2::ZERO, texture->getContentSize()};
}

}  // namespace

Sprite* Sprite::create()
{
    return makeSprite([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& filename)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    return texture ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

// The null check comes first because wholeTexture reads the texture. The overload with a rectangle
// leaves that check to initWithTexture.
Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    return texture ? createWithTexture(texture, wholeTexture(texture)) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    return makeSprite([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return makeSprite([frame](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return frame ? createWithSpriteFrame(frame) : nullptr;
}

Sprite* Sprite::createOrEmpty(const std::string& filename)
{
    Sprite* sprite = create(filename);
    return sprite ? sprite : create();
}

Sprite* Sprite::createWithSpriteFrameNameOrEmpty(const std::string& name)
{
    Sprite* sprite = createWithSpriteFrameName(name);
    return sprite ? sprite : create();
}

bool Sprite::init()
{
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return Node::init();
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    if (!texture || !init()) {
        return false;
    }
    // With no offset and the rectangle's own size as untrimmed size, the picture fills the content
    // exactly.
    setSpriteFrame(SpriteFrame::createWithTexture(texture, rect, rotated, Vec2::ZERO, rect.size));
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame || !init()) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

Texture2D* Sprite::getTexture() const
{
    return _frame ? _frame->getTexture() : nullptr;
}

void Sprite::setTexture(Texture2D* texture)
{
    if (!texture) {
        setSpriteFrame(nullptr);
        return;
    }
    // Leaving early keeps the current frame object, along with any rotation and trimming it
    // carries. An empty sprite has no texture, so it does not stop here.
    if (texture == getTexture()) {
        return;
    }
    // Only the rectangle carries over from the old frame; the new one is unrotated and untrimmed.
    const Rect rect = _frame ? _frame->getRect() : wholeTexture(texture);
    setSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

void Sprite::setTexture(const std::string& filename)
{
    if (Texture2D* texture = TextureCache::getInstance()->addImage(filename)) {
        setTexture(texture);
    }
}

void Sprite::setTextureRect(const Rect& rect, bool rotated)
{
    setTextureRect(rect, rotated, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    if (Texture2D* texture = getTexture()) {
        setSpriteFrame(SpriteFrame::createWithTexture(texture, rect, rotated, Vec2::ZERO, untrimmedSize));
    }
}

const Rect& Sprite::getTextureRect() const
{
    // Static because the method returns a reference, which must stay valid after the call.
    static const Rect none;
    return _frame ? _frame->getRect() : none;
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    _frame = frame;
    // The content size has to be set before updateQuad, which mirrors flipped pictures inside it.
    setContentSize(frame ? frame->getOriginalSize() : Size::ZERO);
    updateQuad();
}

void Sprite::setSpriteFrame(const std::string& name)
{
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        setSpriteFrame(frame);
    }
}

void Sprite::setFlippedX(bool flipped)
{
    _flippedX = flipped;
    updateQuad();
}

void Sprite::setFlippedY(bool flipped)
{
    _flippedY = flipped;
    updateQuad();
}

// Starts again from the frame each time instead of changing the old values, so flipping on and off
// returns to the same quad.
void Sprite::updateQuad()
{
    if (!_frame || !_frame->getTexture()) {
        _quad = Rect::ZERO;
        return;
    }
    const Texture2D* texture = _frame->getTexture();
    // Frames are in the texture's design units, whatever its pixel density.
    const float width = texture->getContentSize().width;
    const float height = texture->getContentSize().height;
    const Rect& r = _frame->getRect();
    _quad = _frame->getTrimmedRectInOriginal();

    // Rotated frames are stored turned clockwise, covering height x width texels.
    const float spanX = _frame->isRotated() ? r.size.height : r.size.width;
    // A 40x20 frame stored turned at (100, 50) in a 200x200 texture spans 20 across and 40 down: u
    // from 0.5 to 0.6, v from 0.25 to 0.45.
    const float spanY = _frame->isRotated() ? r.size.width : r.size.height;
    const float left = r.origin.x / width;
    const float right = (r.origin.x + spanX) / width;
    const float top = r.origin.y / height;
    const float bottom = (r.origin.y + spanY) / height;
    if (_frame->isRotated()) {
        // The picture's top edge lies along the right side of the stored area, so its top left
        // corner takes {right, top}.
        _uv = {{left, top}, {left, bottom}, {right, top}, {right, bottom}};
    } else {
        _uv = {{left, bottom}, {right, bottom}, {left, top}, {right, top}};
    }
    if (_flippedX) {
        std::swap(_uv.bottomLeft, _uv.bottomRight);
        std::swap(_uv.topLeft, _uv.topRight);
        // The trimmed margins swap sides as well: with content 100 wide, a quad at x 10 and 60
        // wide moves to 100 - 10 - 60 = 30.
        _quad.origin.x = getContentSize().width - _quad.origin.x - _quad.size.width;
    }
    if (_flippedY) {
        std::swap(_uv.bottomLeft, _uv.topLeft);
        std::swap(_uv.bottomRight, _uv.topRight);
        _quad.origin.y = getContentSize().height - _quad.origin.y - _quad.size.height;
    }
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform)
{
    Texture2D* texture = getTexture();
    if (!renderer || !texture) {
        return;
    }
    const Color3B& color = getDisplayedColor();
    const std::uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) {
        return;
    }
    const BlendMode mode = toBlendMode(_blendFunc);
    const AffineTransform toPixels = renderer->getViewTransform().concat(transform);
    const Color4B tint{color.r, color.g, color.b, opacity};
    if (renderer->isCuttingHiddenPixels()) {
        // A picture shown at twice its size (the fog) is drawn from its doubled copy, whole: one
        // texel a pixel it is sampled at the nearest texel, and its transparent cells, which cost
        // llvmpipe more as pieces than as pixels, are not cut out.
        Texture2D* doubled = renderer->filtersScaledPictures() ? doubledToShow(toPixels) : nullptr;
        if (doubled) {
            texture = doubled;
        } else if (drawVisibleParts(renderer, mode, toPixels, tint)) {
            return;
        }
    }
    // Opaque pictures at full opacity cover what is under them: no need to read it back.
    if (mode == BlendMode::Blend && opacity == 255 && texture->isOpaque()) {
        renderer->drawOpaqueQuad(texture, toPixels, _quad, _uv, tint);
        return;
    }
    renderer->drawQuad(texture, mode, toPixels, _quad, _uv, tint);
}

Texture2D* Sprite::doubledToShow(const AffineTransform& m) const
{
    Texture2D* texture = _frame ? _frame->getTexture() : nullptr;
    if (!texture || _frame->isRotated() || m.b != 0.0f || m.c != 0.0f) {
        return nullptr;
    }
    // A sheet's frame would double the whole sheet.
    const Size whole = texture->getContentSize();
    const Rect& frameRect = _frame->getRect();
    if (frameRect.origin.x != 0.0f || frameRect.origin.y != 0.0f || frameRect.size.width != whole.width ||
        frameRect.size.height != whole.height || _quad.size.width != whole.width || _quad.size.height != whole.height) {
        return nullptr;
    }
    const float twoTexels = 2.0f * texture->getContentScale();
    const auto onWholePixel = [](float value) { return value == std::round(value); };
    if (std::abs(m.a) != twoTexels || std::abs(m.d) != twoTexels || !onWholePixel(m.a * _quad.origin.x + m.tx) ||
        !onWholePixel(m.d * _quad.origin.y + m.ty)) {
        return nullptr;
    }
    return texture->getDoubled();
}

// Works in three steps: refuse cases where splitting is inexact or not worth it, fetch the
// texture's alpha regions for the frame, then send one quad per region. The size test uses target
// pixels, so a 50x50 quad at scale 2 counts as 10000 and passes the 4096 limit; the absolute value
// is there because an axis may be mirrored.
bool Sprite::drawVisibleParts(Renderer* renderer, BlendMode mode, const AffineTransform& m, const Color4B& tint)
{
    // Small pictures cost little to fill; splitting them would only cost vertices.
    constexpr float kMinPixels = 64.0f * 64.0f;
    // Pieces meet without cracks only along upright edges, where every corner on an edge has
    // the same coordinate. Blending and adding leave the target as it was where alpha is zero;
    // other modes do not.
    if (!renderer->splitsExactly() || m.b != 0.0f || m.c != 0.0f ||
        (mode != BlendMode::Blend && mode != BlendMode::Add) || _frame->isRotated() || _flippedX || _flippedY ||
        std::abs(m.a * m.d) * _quad.size.width * _quad.size.height < kMinPixels) {
        return false;
    }
    Texture2D* texture = _frame->getTexture();
    // The frame is in the texture's design units; cells are in its own texels (a sharp pack's
    // texture has several to a unit).
    const float scale = texture->getContentScale();
    const Rect& frameRect = _frame->getRect();
    const Rect r{frameRect.origin.x * scale, frameRect.origin.y * scale, frameRect.size.width * scale,
                 frameRect.size.height * scale};
    const TexelRect area{static_cast<int>(r.origin.x), static_cast<int>(r.origin.y), static_cast<int>(r.size.width),
                         static_cast<int>(r.size.height)};
    // The casts drop fractions, so a frame starting at texel 10.5 fails here and is drawn whole;
    // regions have whole-texel edges.
    if (static_cast<float>(area.x) != r.origin.x || static_cast<float>(area.y) != r.origin.y ||
        static_cast<float>(area.width) != r.size.width || static_cast<float>(area.height) != r.size.height) {
        return false;
    }
    const std::vector<AlphaRegion>& regions = texture->getAlphaRegions(area);
    // One translucent region covering the whole area saves nothing over a plain quad. An empty
    // list goes on, sends nothing and still counts as drawn.
    if (regions.size() == 1 && !regions.front().opaque && regions.front().texels == area) {
        return false;
    }
    // Texel edges to pixels, one formula per axis, so pieces that share an edge share its coordinate.
    const float unitsPerTexelX = _quad.size.width / r.size.width;
    const float unitsPerTexelY = _quad.size.height / r.size.height;
    const auto pixelX = [&](int texelX) {
        return m.a * (_quad.origin.x + static_cast<float>(texelX - area.x) * unitsPerTexelX) + m.tx;
    };
    // Texel rows count down while node y goes up, so the distance is taken from the quad's upper
    // edge: at 0.5 units per texel, 20 rows down in a quad from 0 to 50 is y 40.
    const auto pixelY = [&](int texelY) {
        return m.d * (_quad.origin.y + _quad.size.height - static_cast<float>(texelY - area.y) * unitsPerTexelY) + m.ty;
    };
    // Regions are in texels, so the divisor is the pixel size here, not the design size updateQuad
    // uses.
    const float textureWidth = static_cast<float>(texture->getPixelsWide());
    const float textureHeight = static_cast<float>(texture->getPixelsHigh());
    // A faded tint makes even opaque texels see-through, and adding needs the target's colour. In
    // both cases the first pass sends nothing and the second sends every region.
    const bool opaqueAllowed = mode == BlendMode::Blend && tint.a == 255;
    // Opaque parts first: the two kinds never overlap, and each kind then goes in one batch.
    for (const bool opaquePass : {true, false}) {
        for (const AlphaRegion& region : regions) {
            const bool opaque = region.opaque && opaqueAllowed;
            if (opaque != opaquePass) {
                continue;
            }
            const TexelRect& t = region.texels;
            const float x0 = pixelX(t.x);
            const float x1 = pixelX(t.x + t.width);
            const float yTop = pixelY(t.y);
            const float yBottom = pixelY(t.y + t.height);
            const float left = static_cast<float>(t.x) / textureWidth;
            const float right = static_cast<float>(t.x + t.width) / textureWidth;
            const float top = static_cast<float>(t.y) / textureHeight;
            const float bottom = static_cast<float>(t.y + t.height) / textureHeight;
            // Positions are already in target pixels, which is why no transform goes along with
            // these vertices.
            const Vertex corners[4] = {
                {{x0, yBottom}, tint, {left, bottom}},
                {{x1, yBottom}, tint, {right, bottom}},
                {{x0, yTop}, tint, {left, top}},
                {{x1, yTop}, tint, {right, top}},
            };
            if (opaque) {
                renderer->drawOpaqueQuadVertices(texture, corners);
            } else {
                renderer->drawQuadVertices(texture, mode, corners);
            }
        }
    }
    return true;
}

}  // namespace engine
