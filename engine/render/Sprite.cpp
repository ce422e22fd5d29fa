#include "engine/render/Sprite.h"

#include <utility>

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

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
    if (texture == getTexture()) {
        return;
    }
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
    static const Rect none;
    return _frame ? _frame->getRect() : none;
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    _frame = frame;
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

void Sprite::updateQuad()
{
    if (!_frame || !_frame->getTexture()) {
        _quad = Rect::ZERO;
        return;
    }
    const Texture2D* texture = _frame->getTexture();
    const float width = static_cast<float>(texture->getPixelsWide());
    const float height = static_cast<float>(texture->getPixelsHigh());
    const Rect& r = _frame->getRect();
    _quad = _frame->getTrimmedRectInOriginal();

    // Rotated frames are stored turned clockwise, covering height x width texels.
    const float spanX = _frame->isRotated() ? r.size.height : r.size.width;
    const float spanY = _frame->isRotated() ? r.size.width : r.size.height;
    const float left = r.origin.x / width;
    const float right = (r.origin.x + spanX) / width;
    const float top = r.origin.y / height;
    const float bottom = (r.origin.y + spanY) / height;
    if (_frame->isRotated()) {
        _uv = {{left, top}, {left, bottom}, {right, top}, {right, bottom}};
    } else {
        _uv = {{left, bottom}, {right, bottom}, {left, top}, {right, top}};
    }
    if (_flippedX) {
        std::swap(_uv.bottomLeft, _uv.bottomRight);
        std::swap(_uv.topLeft, _uv.topRight);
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
    SDL_BlendMode mode = toSdlBlendMode(_blendFunc);
    // Opaque pictures at full opacity cover what is under them: no need to read it back.
    if (mode == SDL_BLENDMODE_BLEND && opacity == 255 && texture->isOpaque()) {
        mode = SDL_BLENDMODE_NONE;
    }
    renderer->drawQuad(texture, mode, renderer->getViewTransform().concat(transform), _quad, _uv,
                       {color.r, color.g, color.b, opacity});
}

}  // namespace engine
