#include "screens/Backdrop.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

namespace {

// A frame of extreme shape (a tall portrait window) needs several copies on its long axis; more
// than this many on a side is never visible at any real window shape.
constexpr int kMaxCopiesPerSide = 12;

int copiesNeeded(float reach, float band)
{
    if (band <= 0.0f || reach <= 0.5f) {
        return 0;
    }
    return std::min(kMaxCopiesPerSide, static_cast<int>(std::ceil(reach / band - 1e-4f)));
}

// How deep a copy reaches on one axis: the picture's margin past the design area when it has
// one (scenery, drawn to be continued), else the whole picture.
float bandDepth(float extent, float design)
{
    const float margin = (extent - design) / 2;
    return margin >= 8.0f ? std::floor(margin) : extent;
}

}  // namespace

Backdrop* Backdrop::create(std::function<engine::Sprite*()> makePicture)
{
    return engine::createWithInit<Backdrop>(std::move(makePicture));
}

Backdrop* Backdrop::createWithFile(const std::string& file)
{
    return create([file] { return engine::Sprite::createOrEmpty(file); });
}

Backdrop* Backdrop::createWithSpriteFrameName(const std::string& frame)
{
    return create([frame] { return engine::Sprite::createWithSpriteFrameNameOrEmpty(frame); });
}

bool Backdrop::init(std::function<engine::Sprite*()> makePicture)
{
    if (!Node::init() || !makePicture) {
        return false;
    }
    _makePicture = std::move(makePicture);
    _copies = engine::Node::create();
    addChild(_copies, -1);
    _picture = _makePicture();
    addChild(_picture, 0);
    layOutCopies();
    return true;
}

void Backdrop::onVisibleRectChanged()
{
    layOutCopies();
}

void Backdrop::setPosition(const engine::Vec2& position)
{
    Node::setPosition(position);
    if (_copies) {
        layOutCopies();
    }
}

void Backdrop::layOutCopies()
{
    _copies->removeAllChildren();
    engine::Texture2D* texture = _picture->getTexture();
    engine::SpriteFrame* frame = _picture->getSpriteFrame();
    // A trimmed or turned frame has no plain rectangle to cut bands from.
    if (!texture || !frame || frame->isRotated() || !(frame->getRect().size == frame->getOriginalSize())) {
        return;
    }
    const engine::Size extent = _picture->getContentSize();
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const engine::Size design = director->getWinSize();
    // The visible area in this node's space (screens sit at the world origin).
    const engine::Vec2 centre = getPosition();
    const float pictureLeft = centre.x - extent.width / 2;
    const float pictureBottom = centre.y - extent.height / 2;
    const float bandX = bandDepth(extent.width, design.width);
    const float bandY = bandDepth(extent.height, design.height);
    const int toLeft = copiesNeeded(pictureLeft - origin.x, bandX);
    const int toRight = copiesNeeded(origin.x + visible.width - (pictureLeft + extent.width), bandX);
    const int below = copiesNeeded(pictureBottom - origin.y, bandY);
    const int above = copiesNeeded(origin.y + visible.height - (pictureBottom + extent.height), bandY);
    const engine::Rect& rect = frame->getRect();

    // Along one axis, step k (negative: left or below, 0: the picture itself) covers this span
    // of the picture's texels (from its left or top) and sits at this offset from its low edge.
    struct Span {
        float texelFrom;
        float texelLength;
        float low;  // in this node's space, from the picture's low edge
        bool flipped;
    };
    const auto span = [](int k, float whole, float band, bool texelsRunDown) -> Span {
        if (k == 0) {
            return {0, whole, 0, false};
        }
        const float length = std::min(band, whole);
        const bool lowSide = k < 0;
        const int step = lowSide ? -k : k;
        // The band that meets the picture's edge on that side, in texels from the texture's
        // left or top (rows run down while node space runs up).
        const bool bandAtTexelStart = texelsRunDown ? !lowSide : lowSide;
        const float from = bandAtTexelStart ? 0 : whole - length;
        const float low = lowSide ? -length * static_cast<float>(step) : whole + length * static_cast<float>(step - 1);
        // Every other copy is mirrored, so each seam joins an edge to its own reflection.
        return {from, length, low, step % 2 != 0};
    };

    for (int column = -toLeft; column <= toRight; ++column) {
        for (int row = -below; row <= above; ++row) {
            if (column == 0 && row == 0) {
                continue;
            }
            const Span x = span(column, extent.width, bandX, false);
            const Span y = span(row, extent.height, bandY, true);
            engine::Sprite* copy = engine::Sprite::createWithTexture(
                texture, {rect.origin.x + x.texelFrom, rect.origin.y + y.texelFrom, x.texelLength, y.texelLength});
            if (!copy) {
                continue;
            }
            copy->setFlippedX(x.flipped);
            copy->setFlippedY(y.flipped);
            copy->setAnchorPoint(engine::Vec2::ZERO);
            copy->setPosition(_picture->getPosition() - engine::Vec2{extent.width / 2, extent.height / 2} +
                              engine::Vec2{x.low, y.low});
            copy->setBlendFunc(_picture->getBlendFunc());
            _copies->addChild(copy);
        }
    }
}
