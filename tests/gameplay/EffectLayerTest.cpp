#include <gtest/gtest.h>

#include "gameplay/EffectLayer.h"

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"

namespace {

class EffectLayerTest : public testing::Test {
protected:
    EffectLayer* show(EffectType type)
    {
        EffectLayer* layer = EffectLayer::create(type);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        engine::Director::getInstance()->runWithScene(scene);
        return layer;
    }

    engine::HeadlessHost host{options()};

private:
    static engine::HeadlessHost::Options options()
    {
        engine::HeadlessHost::Options o;
        o.logToStderr = false;
        return o;
    }
};

TEST_F(EffectLayerTest, FogDriftsTwoUnitsPerFrameAndWraps)
{
    EffectLayer* fog = show(kEffectTypeFog);
    // The frame that runs the scene only lets it enter.
    host.step();
    host.step(360);
    EXPECT_FLOAT_EQ(fog->getFogSprite1()->getPositionX(), -720.0f);
    EXPECT_FLOAT_EQ(fog->getFogSprite2()->getPositionX(), 720.0f);
    host.step(361);
    EXPECT_FLOAT_EQ(fog->getFogSprite1()->getPositionX(), fog->getFogSprite2()->getPositionX() + 1440.0f);
    EXPECT_FLOAT_EQ(fog->getFogSprite2()->getPositionX(), -2.0f);
    EXPECT_FLOAT_EQ(fog->getFogSprite1()->getScale(), 2.0f);
}

TEST_F(EffectLayerTest, LiquidDrawsNothingAndSaysSo)
{
    EffectLayer* liquid = show(kEffectTypeLiquid);
    host.step(3);
    EXPECT_EQ(liquid->getChildrenCount(), 0u);
    EXPECT_TRUE(host.hasLogLine("kEffectTypeLiquid"));
}

TEST_F(EffectLayerTest, RainStartsOnEnteringWithFourSecondDrops)
{
    EffectLayer* rain = show(kEffectTypeRain);
    host.step();
    ASSERT_EQ(rain->getChildrenCount(), 1u);
    auto* emitter = dynamic_cast<engine::ParticleSystem*>(rain->getChildren()[0].get());
    ASSERT_NE(emitter, nullptr);
    EXPECT_FLOAT_EQ(emitter->getLife(), 4.0f);
    EXPECT_EQ(emitter->getPosition(), (engine::Vec2{500.0f, 500.0f}));
}

}  // namespace
