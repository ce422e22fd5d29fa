#include "engine/render/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/backends/sdl/SdlTexture.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TtfLibrary.h"

namespace engine {

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    return createWithInit<Label>(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                 TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _text = text;
    _fontFile = fontFile;
    _fontSize = fontSize;
    _dimensions = dimensions;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    layout();
    return true;
}

void Label::setString(const std::string& text)
{
    // Layout renders the whole text again, so setting the same string each frame has to cost
    // nothing.
    if (text != _text) {
        _text = text;
        layout();
    }
}

void Label::setFontSize(float size)
{
    if (size != _fontSize) {
        _fontSize = size;
        layout();
    }
}

void Label::setDimensions(float width, float height)
{
    _dimensions = {width, height};
    layout();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    layout();
}

float Label::rasterScale()
{
    // Beyond four pixels a unit the text would only cost memory.
    constexpr float kMaxScale = 4.0f;
    const View* view = Director::getInstance()->getView();
    // A view scale of 0.5 gives 1, 2.5 stays as it is and 6 gives 4.
    return view ? std::clamp(view->getScale(), 1.0f, kMaxScale) : 1.0f;
}

void Label::onVisibleRectChanged()
{
    // Compares clamped scales, so a view going from 5 to 6 does not render the text again.
    if (rasterScale() != _rasterScale) {
        layout();
    }
}

SDL_Surface* Label::renderText(float scale) const
{
    TTF_Font* font = _text.empty() ? nullptr
                                   : FontCache::getInstance().getFont(
                                         _fontFile, std::max(1, static_cast<int>(std::lround(_fontSize * scale))));
    if (!font) {
        return nullptr;
    }
    const int align = _hAlignment == TextHAlignment::CENTER  ? TTF_WRAPPED_ALIGN_CENTER
                      : _hAlignment == TextHAlignment::RIGHT ? TTF_WRAPPED_ALIGN_RIGHT
                                                             : TTF_WRAPPED_ALIGN_LEFT;
    // A font comes only from the library.
    const TtfLibrary& ttf = *TtfLibrary::shared();
    ttf.SetFontWrappedAlign(font, align);
    const auto wrap = static_cast<Uint32>(std::max(0.0f, _dimensions.width * scale));
    // White glyphs: the colours are applied when drawing, so changing them costs nothing.
    return ttf.RenderUTF8_Blended_Wrapped(font, _text.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
}

void Label::layout()
{
    _texture = nullptr;
    _rasterScale = rasterScale();
    Size textSize;
    if (SDL_Surface* surface = renderText(_rasterScale)) {
        _texture = Texture2D::createWithPixels(adoptSdlSurface(surface));
    }
    if (_texture) {
        _texture->setContentScale(_rasterScale);
        textSize = _texture->getContentSize();
    }
    // Glyphs of a larger size are not exactly a larger copy: the text's size is its size at one
    // pixel a unit, so a label (and whatever is laid out around it) measures the same in every
    // window, and a window that changes size shows what a start at that size shows.
    Size measured = textSize;
    if (_rasterScale != 1.0f && _texture) {
        if (SDL_Surface* surface = renderText(1.0f)) {
            measured = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
            SDL_FreeSurface(surface);
        }
    }
    const Size box{_dimensions.width > 0.0f ? _dimensions.width : measured.width,
                   _dimensions.height > 0.0f ? _dimensions.height : measured.height};
    float x = 0.0f;
    if (_hAlignment == TextHAlignment::CENTER) {
        x = (box.width - textSize.width) * 0.5f;
    } else if (_hAlignment == TextHAlignment::RIGHT) {
        x = box.width - textSize.width;
    }
    float y = box.height - textSize.height;
    if (_vAlignment == TextVAlignment::CENTER) {
        y = (box.height - textSize.height) * 0.5f;
    } else if (_vAlignment == TextVAlignment::BOTTOM) {
        y = 0.0f;
    }
    // On whole pixels of the scale drawn at, so the glyphs stay crisp.
    _textRect = {std::round(x * _rasterScale) / _rasterScale, std::round(y * _rasterScale) / _rasterScale,
                 textSize.width, textSize.height};
    setContentSize(box);
}

void Label::draw(Renderer* renderer, const AffineTransform& transform)
{
    if (!renderer || !_texture) {
        return;
    }
    const Color3B& tint = getDisplayedColor();
    // Products are divided by 255 so that full times full stays full; text alpha 128 at opacity
    // 128 gives 64, rounded down.
    const auto alpha = static_cast<std::uint8_t>(_textColor.a * getDisplayedOpacity() / 255);
    const Color4B color{static_cast<std::uint8_t>(_textColor.r * tint.r / 255),
                        static_cast<std::uint8_t>(_textColor.g * tint.g / 255),
                        static_cast<std::uint8_t>(_textColor.b * tint.b / 255), alpha};
    renderer->drawQuad(_texture.get(), BlendMode::Blend, renderer->getViewTransform().concat(transform), _textRect,
                       QuadUV{}, color);
}

}  // namespace engine
