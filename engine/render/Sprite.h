#pragma once

#include <string>

#include "engine/actions/SpriteFrameTarget.h"
#include "engine/nodes/Node.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// A picture on a node: a whole texture, a rectangle of one, or a sprite-sheet frame. The content
// size is the frame's untrimmed size; the node colour tints the picture and the opacity fades it.
class Sprite : public Node, public SpriteFrameTarget {
public:
    // An empty sprite that draws nothing until it gets a frame or texture.
    static Sprite* create();
    // Null (the cache logs why) when the picture or frame does not load.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);
    // Never null: an empty sprite stands in for a missing picture or frame, so a missing asset
    // leaves a gap on screen and the node still does its job.
    static Sprite* createOrEmpty(const std::string& filename);
    static Sprite* createWithSpriteFrameNameOrEmpty(const std::string& name);

    bool init() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);

    Texture2D* getTexture() const;
    // Shows the whole texture (or keeps the rectangle already set); null leaves the sprite empty.
    void setTexture(Texture2D* texture);
    void setTexture(const std::string& filename);
    // A rectangle of the current texture, in its pixels from the top left.
    void setTextureRect(const Rect& rect, bool rotated = false);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const;

    SpriteFrame* getSpriteFrame() const override { return _frame.get(); }
    void setSpriteFrame(SpriteFrame* frame) override;
    // A frame of the sprite-frame cache; an unknown name leaves the sprite as it is.
    void setSpriteFrame(const std::string& name);
    bool isFrameDisplayed(SpriteFrame* frame) const { return frame == _frame.get(); }

    void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

private:
    void updateQuad();
    // Draws only the parts of the picture that can show, opaque parts without blending; false
    // when the sprite is better drawn as one quad.
    bool drawVisibleParts(Renderer* renderer, BlendMode mode, const AffineTransform& toPixels, const Color4B& tint);
    // The picture's doubled copy when this sprite shows a whole picture (not a sheet's frame) at
    // two pixels a texel, upright on whole pixels, else null.
    Texture2D* doubledToShow(const AffineTransform& toPixels) const;

    RefPtr<SpriteFrame> _frame;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    bool _flippedX = false;
    bool _flippedY = false;
    // Kept ready for drawing: where the picture sits in the node and its texture corners.
    Rect _quad;
    QuadUV _uv;
};

}  // namespace engine
