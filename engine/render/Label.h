#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/render/Texture2D.h"

struct SDL_Surface;

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Text in a TrueType font. Without dimensions the content size is the text's own size; with a
// width the text wraps at it, and the box aligns the text horizontally and (with a height)
// vertically. The text colour is multiplied by the node colour and faded by the opacity.
class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    bool init(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
              TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    void setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, _vAlignment); }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment alignment) { setAlignment(alignment, _vAlignment); }
    void setVerticalAlignment(TextVAlignment alignment) { setAlignment(_hAlignment, alignment); }
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }

    // The laid-out text as a picture; null for empty text or when no font opens.
    Texture2D* getTexture() const { return _texture.get(); }

    void draw(Renderer* renderer, const AffineTransform& transform) override;
    // A frame of another pixel scale draws the text again at it.
    void onVisibleRectChanged() override;

    // Pixels per design unit the text is drawn at: the view's, so text stays sharp in a large
    // window (1 without a view).
    static float rasterScale();

private:
    void layout();
    // The text as white glyphs at `scale` pixels a unit; null for empty text or no font.
    SDL_Surface* renderText(float scale) const;

    std::string _text;
    std::string _fontFile;
    float _fontSize = 12.0f;
    Size _dimensions;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    Color4B _textColor{255, 255, 255, 255};
    RefPtr<Texture2D> _texture;
    Rect _textRect;  // where the picture sits in the content, y up
    float _rasterScale = 1.0f;
};

}  // namespace engine
