#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A region of a texture that draws as one picture.
// `rect` is the trimmed picture in the texture's design units (its pixels at content scale 1;
// x from the left, y from the top), with the picture's upright width and height. A rotated frame
// is stored turned 90° clockwise, so it covers rect.height × rect.width units of the texture. `originalSize` is the untrimmed size and
// `offset` moves the trimmed picture's centre from the untrimmed centre (y up).
class SpriteFrame : public Ref {
public:
    // The whole of a picture file (through the texture cache); null when it does not load.
    static SpriteFrame* create(const std::string& filename);
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);

    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    Texture2D* getTexture() const { return _texture.get(); }
    const Rect& getRect() const { return _rect; }
    bool isRotated() const { return _rotated; }
    const Vec2& getOffset() const { return _offset; }
    const Size& getOriginalSize() const { return _originalSize; }

    void setTexture(Texture2D* texture) { _texture = texture; }
    void setRect(const Rect& rect) { _rect = rect; }
    void setRotated(bool rotated) { _rotated = rotated; }
    void setOffset(const Vec2& offset) { _offset = offset; }
    void setOriginalSize(const Size& size) { _originalSize = size; }

    // Where the trimmed picture sits inside the untrimmed one, in its own units (y up).
    Rect getTrimmedRectInOriginal() const;
    // Texture coordinates (0..1) of point (u, v) of the trimmed picture, from its top left in
    // texture pixels, whether or not the frame is stored rotated.
    Vec2 textureCoordinate(float u, float v) const;

private:
    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace engine
