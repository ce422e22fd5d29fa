#include "gameplay/scene/EffectLayer.h"

#include "gameplay/GameShape.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace {

constexpr int kEffectZOrder = 600;
// The band's height: the picture is half of it at scale 2.
constexpr float kFogBandHeight = 720.0f;
// The design area the rain's defaults were made for.
using shape::kDesignHeight;
using shape::kDesignWidth;

// A missing picture gives an empty sprite, so the layer still moves and the screen still builds.
engine::Sprite* fogSprite()
{
    engine::Sprite* sprite = engine::Sprite::create("fog.png");
    return sprite ? sprite : engine::Sprite::create();
}

}  // namespace

EffectLayer* EffectLayer::create(EffectType type)
{
    auto* layer = new EffectLayer();
    layer->effectType = type;
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

EffectLayer::~EffectLayer() = default;

bool EffectLayer::init()
{
    if (!ORVBaseLayer::init()) {
        return false;
    }
    if (effectType == kEffectTypeFog) {
        fogSprite1 = fogSprite();
        fogSprite2 = fogSprite();
        for (engine::Sprite* sprite : {fogSprite1, fogSprite2}) {
            sprite->setAnchorPoint(engine::Vec2::ZERO);
            sprite->setScale(2.0f);
            addChild(sprite, kEffectZOrder);
        }
        fogSprite1->setPosition(0.0f, 0.0f);
        fogSprite2->setPosition(kFogBandWidth, 0.0f);
        coverVisibleArea();
    }
    scheduleUpdate();
    return true;
}

void EffectLayer::onEnter()
{
    ORVBaseLayer::onEnter();
    if (effectType == kEffectTypeLiquid) {
        engine::log("kEffectTypeLiquid");
    } else if (effectType == kEffectTypeRain) {
        engine::ParticleRain* drops = engine::ParticleRain::create();
        addChild(drops, kEffectZOrder);
        drops->setLife(4.0f);
        if (engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("rain.png")) {
            drops->setTexture(texture);
        }
        rain = drops;
        placeRain();
    }
}

void EffectLayer::onVisibleRectChanged()
{
    ORVBaseLayer::onVisibleRectChanged();
    if (effectType == kEffectTypeFog) {
        coverVisibleArea();
    }
    placeRain();
}

// At the design area's shape the emitter stands at (500, 500) with its defaults; a wider or
// taller visible area widens where drops start by as much, with as many drops to the unit.
void EffectLayer::placeRain()
{
    if (!rain) {
        return;
    }
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = convertToNodeSpace(director->getVisibleOrigin());
    const engine::Size visible = director->getVisibleSize();
    const engine::ParticleConfig defaults = engine::ParticleRain::defaultConfig();
    const float extraWidth = std::max(0.0f, visible.width - kDesignWidth);
    const float extraHeight = std::max(0.0f, visible.height - kDesignHeight);
    rain->setPosition(origin.x + visible.width / 2 - 140.0f, origin.y + visible.height / 2 + 140.0f);
    rain->setPosVar({defaults.posVar.x + extraWidth / 2, defaults.posVar.y + extraHeight / 2});
    const float area = (defaults.posVar.x + extraWidth / 2) * (defaults.posVar.y + extraHeight / 2) /
                       (defaults.posVar.x * defaults.posVar.y);
    rain->setEmissionRate(defaults.emissionRate * area);
    rain->setTotalParticles(static_cast<int>(static_cast<float>(defaults.totalParticles) * area));
}

// Copies of the band wherever the visible area reaches past the two sprites: further columns
// beside them (end to end, as the two join) and rows above and below every column, mirrored
// on odd rows. Laid out again every frame as the band drifts.
void EffectLayer::coverVisibleArea()
{
    if (!fogSprite1 || !fogSprite1->getTexture()) {
        return;
    }
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = convertToNodeSpace(director->getVisibleOrigin());
    const engine::Size visible = director->getVisibleSize();
    const float left = std::min(fogSprite1->getPositionX(), fogSprite2->getPositionX());
    const float right = std::max(fogSprite1->getPositionX(), fogSprite2->getPositionX()) + kFogBandWidth;
    std::vector<float> columns{fogSprite1->getPositionX(), fogSprite2->getPositionX()};
    for (float x = left - kFogBandWidth; x + kFogBandWidth > origin.x; x -= kFogBandWidth) {
        columns.push_back(x);
    }
    for (float x = right; x < origin.x + visible.width; x += kFogBandWidth) {
        columns.push_back(x);
    }
    const float bottom = fogSprite1->getPositionY();
    const int rowsBelow = std::max(0, static_cast<int>(std::ceil((bottom - origin.y) / kFogBandHeight - 1e-4f)));
    const int rowsAbove = std::max(
        0,
        static_cast<int>(std::ceil((origin.y + visible.height - (bottom + kFogBandHeight)) / kFogBandHeight - 1e-4f)));
    std::size_t used = 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        for (int row = -rowsBelow; row <= rowsAbove; ++row) {
            if (c < 2 && row == 0) {
                continue;  // the band's own sprites
            }
            if (used == fogCover.size()) {
                engine::Sprite* copy = fogSprite();
                copy->setAnchorPoint(engine::Vec2::ZERO);
                copy->setScale(2.0f);
                addChild(copy, kEffectZOrder);
                fogCover.push_back(copy);
            }
            engine::Sprite* copy = fogCover[used++];
            copy->setVisible(true);
            copy->setFlippedY(row % 2 != 0);
            copy->setPosition(columns[c], bottom + kFogBandHeight * static_cast<float>(row));
        }
    }
    for (; used < fogCover.size(); ++used) {
        fogCover[used]->setVisible(false);
    }
}

void EffectLayer::update(float)
{
    if (effectType != kEffectTypeFog) {
        return;
    }
    fogSprite1->setPositionX(fogSprite1->getPositionX() - kFogStep);
    fogSprite2->setPositionX(fogSprite2->getPositionX() - kFogStep);
    if (fogSprite1->getPositionX() < -kFogBandWidth) {
        fogSprite1->setPosition(fogSprite2->getPositionX() + kFogBandWidth, 0.0f);
    }
    if (fogSprite2->getPositionX() < -kFogBandWidth) {
        fogSprite2->setPosition(fogSprite1->getPositionX() + kFogBandWidth, 0.0f);
    }
    coverVisibleArea();
}
