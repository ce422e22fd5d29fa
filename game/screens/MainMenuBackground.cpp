#include "screens/MainMenuBackground.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "screens/Backdrop.h"

namespace {

constexpr int kBackZOrder = -3;
constexpr int kMiddleZOrder = -2;
constexpr int kFrontZOrder = -1;

// One layer ready for sampling. The frame pointer is borrowed from the sprite frame cache and used
// only while flatten runs.
struct Placed {
    engine::SpriteFrame* frame;
    // Where the trimmed picture starts in the flattened one, in design units from the top left.
    float left;
    float top;
    bool continues;
};

// A position along a picture of `length` units continued both ways with mirrored copies, each
// seam joining an edge to its own reflection: the position in the picture itself.
float mirrored(float at, float length)
{
    // One period is the picture and its mirror image. For length 100, 130 gives 200 - 130 = 70,
    // and -10 wraps to 190 and gives 10. length must be above zero.
    const float period = 2 * length;
    float m = std::fmod(at, period);
    // fmod keeps the sign of its first argument, so positions left of or above the picture come
    // out negative.
    if (m < 0) {
        m += period;
    }
    return m < length ? m : period - m;
}

// `over` laid on `under`, straight alpha, rounded as an 8-bit target blends.
void blendOver(std::uint8_t* under, const engine::Color4B& over)
{
    if (over.a == 0) {
        return;
    }
    if (over.a == 255) {
        under[0] = over.r;
        under[1] = over.g;
        under[2] = over.b;
        under[3] = 255;
        return;
    }
    const int a = over.a;
    const int below = under[3];
    // An opaque pixel stays opaque, so integer arithmetic is enough; adding 127 before dividing by
    // 255 rounds to the nearest. Source 200 at alpha 128 over 100 gives (25600 + 12700 + 127) /
    // 255 = 150.
    if (below == 255) {
        under[0] = static_cast<std::uint8_t>((over.r * a + under[0] * (255 - a) + 127) / 255);
        under[1] = static_cast<std::uint8_t>((over.g * a + under[1] * (255 - a) + 127) / 255);
        under[2] = static_cast<std::uint8_t>((over.b * a + under[2] * (255 - a) + 127) / 255);
        return;
    }
    // Both pixels may be partly transparent, so the colours are weighted by their share of the
    // combined alpha. Alpha 128 over 128 gives about 0.502 + 0.250 = 0.752, stored as 192. out
    // cannot be zero because alpha 0 has already returned, and over an empty pixel the source
    // comes through unchanged.
    const float sa = static_cast<float>(a) / 255.0f;
    const float da = static_cast<float>(below) / 255.0f * (1.0f - sa);
    const float out = sa + da;
    const auto mix = [&](std::uint8_t source, std::uint8_t target) {
        return static_cast<std::uint8_t>(
            std::lround((static_cast<float>(source) * sa + static_cast<float>(target) * da) / out));
    };
    under[0] = mix(over.r, under[0]);
    under[1] = mix(over.g, under[1]);
    under[2] = mix(over.b, under[2]);
    under[3] = static_cast<std::uint8_t>(std::lround(out * 255.0f));
}

// Joins whatever can change the pixels: layer names in order, their textures, whether they
// continue, the cut-out and the density. frames and layers must run parallel. Anything new that
// affects the result of flatten has to be added here, or an outdated picture would be returned.
std::string cacheKey(const std::vector<engine::SpriteFrame*>& frames,
                     const std::vector<MainMenuBackground::Layer>& layers, const std::string& within, float density)
{
    // The sheet's texture by address too: a sheet loaded again is a new texture.
    std::string key = "flattened:";
    for (std::size_t i = 0; i < layers.size(); ++i) {
        char texture[32];
        std::snprintf(texture, sizeof texture, "@%p", static_cast<const void*>(frames[i]->getTexture()));
        key += layers[i].frame + texture + (layers[i].continues ? "~" : "") + "+";
    }
    return key + "within:" + within + "@" + std::to_string(density);
}

}  // namespace

// Listed from back to front. build matches its z-orders to this list by index, and sheetDensity
// takes the first entry to stand for the sheet.
const std::vector<std::string>& MainMenuBackground::layerFrames()
{
    static const std::vector<std::string> frames = {"welcomebg2.jpg", "door.png", "welcomebg.png"};
    return frames;
}

engine::Texture2D* MainMenuBackground::flatten(const std::vector<Layer>& layers, const std::string& within)
{
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> frames;
    engine::Size whole;
    for (const Layer& layer : layers) {
        engine::SpriteFrame* frame = cache->getSpriteFrameByName(layer.frame);
        if (!frame || !frame->getTexture()) {
            return nullptr;
        }
        frames.push_back(frame);
        whole.width = std::max(whole.width, frame->getOriginalSize().width);
        whole.height = std::max(whole.height, frame->getOriginalSize().height);
    }
    if (frames.empty()) {
        return nullptr;
    }
    const float density = frames.front()->getTexture()->getContentScale();
    if (std::any_of(frames.begin(), frames.end(), [density](const engine::SpriteFrame* f) {
            return f->getTexture()->getContentScale() != density;
        })) {
        return nullptr;
    }
    // The area made, in design units from the top left of the whole.
    engine::Rect area{0, 0, whole.width, whole.height};
    if (!within.empty()) {
        const auto it =
            std::find_if(layers.begin(), layers.end(), [&within](const Layer& layer) { return layer.frame == within; });
        if (it == layers.end()) {
            return nullptr;
        }
        const engine::Size size = frames[static_cast<std::size_t>(it - layers.begin())]->getOriginalSize();
        area = {(whole.width - size.width) / 2, (whole.height - size.height) / 2, size.width, size.height};
    }
    const std::string key = cacheKey(frames, layers, within, density);
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    if (engine::Texture2D* made = textures->getTextureForKey(key)) {
        return made;
    }
    // A sheet whose pixels went to the window once drawn: the layers are drawn one by one.
    if (std::any_of(frames.begin(), frames.end(),
                    [](const engine::SpriteFrame* f) { return !f->getTexture()->hasPixelsInMemory(); })) {
        return nullptr;
    }

    std::vector<Placed> placed;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        engine::SpriteFrame* frame = frames[i];
        const engine::Size original = frame->getOriginalSize();
        const engine::Rect trimmed = frame->getTrimmedRectInOriginal();  // y up
        // A trimmed picture has margins no copy would show: it is not continued.
        const bool continues = layers[i].continues && frame->getRect().size == original;
        placed.push_back({frame, (whole.width - original.width) / 2 + trimmed.origin.x,
                          (whole.height - original.height) / 2 + original.height - trimmed.getMaxY(), continues});
    }
    const int width = static_cast<int>(std::lround(area.size.width * density));
    const int height = static_cast<int>(std::lround(area.size.height * density));
    if (width <= 0 || height <= 0 || width > engine::Texture2D::kMaxSide || height > engine::Texture2D::kMaxSide) {
        return nullptr;
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
    for (const Placed& layer : placed) {
        engine::Texture2D* texture = layer.frame->getTexture();
        const engine::Size trimmed = layer.frame->getRect().size;
        for (int y = 0; y < height; ++y) {
            // Texel centres, in the layer's trimmed picture.
            float v = area.origin.y + (static_cast<float>(y) + 0.5f) / density - layer.top;
            if (layer.continues) {
                v = mirrored(v, trimmed.height);
            } else if (v < 0.0f || v >= trimmed.height) {
                continue;
            }
            std::uint8_t* row = rgba.data() + static_cast<std::size_t>(y) * width * 4;
            for (int x = 0; x < width; ++x) {
                float u = area.origin.x + (static_cast<float>(x) + 0.5f) / density - layer.left;
                if (layer.continues) {
                    u = mirrored(u, trimmed.width);
                } else if (u < 0.0f || u >= trimmed.width) {
                    continue;
                }
                const engine::Vec2 at = layer.frame->textureCoordinate(u, v);
                blendOver(row + static_cast<std::size_t>(x) * 4,
                          texture->getPixel(static_cast<int>(at.x * static_cast<float>(texture->getPixelsWide())),
                                            static_cast<int>(at.y * static_cast<float>(texture->getPixelsHigh()))));
            }
        }
    }
    engine::Texture2D* made = engine::Texture2D::createWithRGBA(width, height, rgba.data());
    if (!made) {
        return nullptr;
    }
    made->setContentScale(density);
    textures->addTexture(made, key);
    return made;
}

MainMenuBackground* MainMenuBackground::create(const engine::Vec2& centre, bool withDoor)
{
    return engine::createWithInit<MainMenuBackground>(centre, withDoor);
}

bool MainMenuBackground::init(const engine::Vec2& centre, bool withDoor)
{
    if (!Node::init()) {
        return false;
    }
    _centre = centre;
    _withDoor = withDoor;
    build();
    return true;
}

float MainMenuBackground::sheetDensity() const
{
    const engine::SpriteFrame* back =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(layerFrames().front());
    // Zero stands for a sheet that is not there. If the sheet is loaded afterwards, the next
    // change of the visible area sees a different density and builds again.
    return back && back->getTexture() ? back->getTexture()->getContentScale() : 0.0f;
}

void MainMenuBackground::onVisibleRectChanged()
{
    if (sheetDensity() != _builtDensity) {
        build();
    }
}

void MainMenuBackground::build()
{
    removeAllChildren();
    _builtDensity = sheetDensity();
    const std::vector<std::string>& frames = layerFrames();
    std::vector<Layer> every;
    std::vector<Layer> scenery;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // The scenery continues past its edges as a backdrop; the door stands alone.
        every.push_back({frames[i], i != kMiddleLayer});
        if (i != kMiddleLayer) {
            scenery.push_back(every.back());
        }
    }
    engine::Texture2D* door = _withDoor ? flatten(every, frames[kMiddleLayer]) : nullptr;
    engine::Texture2D* sceneryPicture = flatten(scenery);
    if ((door || !_withDoor) && sceneryPicture) {
        _flattened = true;
        Backdrop* backdrop =
            Backdrop::create([sceneryPicture] { return engine::Sprite::createWithTexture(sceneryPicture); });
        backdrop->setPosition(_centre);
        addChild(backdrop, kBackZOrder);
        if (door) {
            engine::Sprite* front = engine::Sprite::createWithTexture(door);
            front->setPosition(_centre);
            addChild(front, kFrontZOrder);
        }
        return;
    }
    _flattened = false;
    const int zOrders[] = {kBackZOrder, kMiddleZOrder, kFrontZOrder};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (i == kMiddleLayer && !_withDoor) {
            continue;
        }
        // The door stands in the middle; the full-screen layers continue past the design area.
        engine::Node* node =
            i == kMiddleLayer ? static_cast<engine::Node*>(engine::Sprite::createWithSpriteFrameNameOrEmpty(frames[i]))
                              : Backdrop::createWithSpriteFrameName(frames[i]);
        node->setPosition(_centre);
        addChild(node, zOrders[i]);
    }
}
