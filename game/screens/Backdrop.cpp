#include "screens/Backdrop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/director/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

namespace {

// Texels a side's colour is averaged over, at most, along and across the edge.
constexpr int kColourSamples = 64;
// The filler reaches this far under the picture and its copies, so that no crack between them
// shows through where their edges fall between pixels.
constexpr float kFillerOverlap = 2.0f;

int copiesNeeded(float reach, float band, int most)
{
    if (band <= 0.0f || reach <= 0.5f) {
        return 0;
    }
    return std::min(most, static_cast<int>(std::ceil(reach / band - 1e-4f)));
}

// How deep a copy reaches on one axis: the picture's margin past the design area when it has
// one (scenery, drawn to be continued), else the whole picture.
float bandDepth(float extent, float design)
{
    const float margin = (extent - design) / 2;
    return margin >= 8.0f ? std::floor(margin) : extent;
}

// The texels each side's colour comes from (above, below, left, right): the band of the
// picture along that edge.
std::array<engine::Rect, 4> sideTexels(const engine::Rect& rect)
{
    const float band = static_cast<float>(kColourSamples);
    const float across = std::min(band, rect.size.height);
    const float along = std::min(band, rect.size.width);
    return {engine::Rect{rect.origin.x, rect.origin.y, rect.size.width, across},
            engine::Rect{rect.origin.x, rect.getMaxY() - across, rect.size.width, across},
            engine::Rect{rect.origin.x, rect.origin.y, along, rect.size.height},
            engine::Rect{rect.getMaxX() - along, rect.origin.y, along, rect.size.height}};
}

}  // namespace

Backdrop* Backdrop::create(std::function<engine::Sprite*()> makePicture, int mirroredBands)
{
    return engine::createWithInit<Backdrop>(std::move(makePicture), mirroredBands);
}

Backdrop* Backdrop::createWithFile(const std::string& file, int mirroredBands)
{
    return create([file] { return engine::Sprite::createOrEmpty(file); }, mirroredBands);
}

Backdrop* Backdrop::createWithSpriteFrameName(const std::string& frame)
{
    return create([frame] { return engine::Sprite::createWithSpriteFrameNameOrEmpty(frame); });
}

bool Backdrop::init(std::function<engine::Sprite*()> makePicture, int mirroredBands)
{
    if (!Node::init() || !makePicture) {
        return false;
    }
    _makePicture = std::move(makePicture);
    _mirroredBands = std::clamp(mirroredBands, 0, 1);
    _filler = engine::Node::create();
    addChild(_filler, -2);
    _copies = engine::Node::create();
    addChild(_copies, -1);
    _picture = _makePicture();
    // Read now: the picture's pixels may go once the window draws it.
    if (_picture->getSpriteFrame() && _picture->getTexture()) {
        for (const engine::Rect& texels : sideTexels(_picture->getSpriteFrame()->getRect())) {
            fillerColour(texels);
        }
    }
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
    _filler->removeAllChildren();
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
    const int toLeft = copiesNeeded(pictureLeft - origin.x, bandX, _mirroredBands);
    const int toRight = copiesNeeded(origin.x + visible.width - (pictureLeft + extent.width), bandX, _mirroredBands);
    const int below = copiesNeeded(pictureBottom - origin.y, bandY, _mirroredBands);
    const int above = copiesNeeded(origin.y + visible.height - (pictureBottom + extent.height), bandY, _mirroredBands);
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
    const float left = pictureLeft - std::min(bandX, extent.width) * static_cast<float>(toLeft);
    const float bottom = pictureBottom - std::min(bandY, extent.height) * static_cast<float>(below);
    const float right = pictureLeft + extent.width + std::min(bandX, extent.width) * static_cast<float>(toRight);
    const float top = pictureBottom + extent.height + std::min(bandY, extent.height) * static_cast<float>(above);
    layOutFiller({left, bottom, right - left, top - bottom});
}

void Backdrop::layOutFiller(const engine::Rect& covered)
{
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const float visibleLeft = origin.x;
    const float visibleRight = origin.x + visible.width;
    const float visibleBottom = origin.y;
    const float visibleTop = origin.y + visible.height;
    // Each side takes its colour from the picture's texels along that edge.
    const std::array<engine::Rect, 4> texels = sideTexels(_picture->getSpriteFrame()->getRect());
    struct Side {
        engine::Rect area;
        engine::Rect texels;
    };
    // Children sit in this node's space, where the picture's place is its own position.
    const engine::Vec2 toLocal = _picture->getPosition() - getPosition();
    const Side sides[] = {
        {{visibleLeft, covered.getMaxY() - kFillerOverlap, visible.width,
          visibleTop - covered.getMaxY() + kFillerOverlap},
         texels[0]},
        {{visibleLeft, visibleBottom, visible.width, covered.getMinY() - visibleBottom + kFillerOverlap}, texels[1]},
        {{visibleLeft, covered.getMinY(), covered.getMinX() - visibleLeft + kFillerOverlap, covered.size.height},
         texels[2]},
        {{covered.getMaxX() - kFillerOverlap, covered.getMinY(), visibleRight - covered.getMaxX() + kFillerOverlap,
          covered.size.height},
         texels[3]},
    };
    for (const Side& side : sides) {
        if (side.area.size.width <= kFillerOverlap || side.area.size.height <= kFillerOverlap) {
            continue;
        }
        engine::LayerColor* plain =
            engine::LayerColor::create(fillerColour(side.texels), side.area.size.width, side.area.size.height);
        plain->setPosition(side.area.origin + toLocal);
        _filler->addChild(plain);
    }
}

engine::Color4B Backdrop::fillerColour(const engine::Rect& texels) const
{
    const engine::Texture2D* texture = _picture->getTexture();
    // Kept by the pixels' revision: a picture shown again (a level entered again) may have let
    // its pixels go since.
    using Key = std::tuple<std::uint64_t, float, float, float, float>;
    static std::map<Key, engine::Color4B> known;
    const Key key{texture->getRevision(), texels.origin.x, texels.origin.y, texels.size.width, texels.size.height};
    if (const auto it = known.find(key); it != known.end()) {
        return it->second;
    }
    const engine::Color4B colour = averageColour(*texture, texels);
    known.emplace(key, colour);
    return colour;
}

engine::Color4B Backdrop::averageColour(const engine::Texture2D& texture, const engine::Rect& texels)
{
    const float scale = texture.getContentScale();
    const int x0 = static_cast<int>(texels.origin.x * scale);
    const int y0 = static_cast<int>(texels.origin.y * scale);
    const int width = std::max(1, static_cast<int>(texels.size.width * scale));
    const int height = std::max(1, static_cast<int>(texels.size.height * scale));
    const int stepX = std::max(1, width / kColourSamples);
    const int stepY = std::max(1, height / kColourSamples);
    double r = 0.0, g = 0.0, b = 0.0, weight = 0.0, count = 0.0;
    for (int y = y0; y < y0 + height; y += stepY) {
        for (int x = x0; x < x0 + width; x += stepX) {
            const engine::Color4B c = texture.getPixel(x, y);
            const double a = c.a / 255.0;
            r += c.r * a;
            g += c.g * a;
            b += c.b * a;
            weight += a;
            count += 1.0;
        }
    }
    if (weight <= 0.0) {
        return {0, 0, 0, 0};
    }
    const auto shade = [&](double sum) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(sum / weight * kFillerShade, 0.0, 255.0)));
    };
    return {shade(r), shade(g), shade(b), static_cast<std::uint8_t>(std::lround(255.0 * weight / count))};
}
