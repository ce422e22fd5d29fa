#include "gameplay/EffectLayer.h"

#include "engine/base/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace {

constexpr int kEffectZOrder = 600;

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
        engine::ParticleRain* rain = engine::ParticleRain::create();
        rain->setPosition(500.0f, 500.0f);
        addChild(rain, kEffectZOrder);
        rain->setLife(4.0f);
        if (engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("rain.png")) {
            rain->setTexture(texture);
        }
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
}
