#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gameplay/scene/EffectLayer.h"

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/nodes/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace {

class EffectLayerTest : public testing::Test {
protected:
    // The scene owns the layer and the director runs the scene, so the returned pointer is valid
    // only while that scene lives. The layer enters with the first host step, which must come
    // before its children are examined.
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
    // 360 frames at 2 units move the pieces 720 units, from 0 to -720 and from 1440 to 720.
    host.step(360);
    EXPECT_FLOAT_EQ(fog->getFogSprite1()->getPositionX(), -720.0f);
    EXPECT_FLOAT_EQ(fog->getFogSprite2()->getPositionX(), 720.0f);
    // After 361 more frames the second piece is at 720 - 722 = -2. The first would be at -1442 and
    // has wrapped to 1438, one piece width of 1440 to the right of the second.
    host.step(361);
    EXPECT_FLOAT_EQ(fog->getFogSprite1()->getPositionX(), fog->getFogSprite2()->getPositionX() + 1440.0f);
    EXPECT_FLOAT_EQ(fog->getFogSprite2()->getPositionX(), -2.0f);
    EXPECT_FLOAT_EQ(fog->getFogSprite1()->getScale(), 2.0f);
}

// Every point of the visible area is under exactly one piece of fog, frame after frame as the
// band drifts, at window shapes wider and taller than the band.
TEST_F(EffectLayerTest, FogCoversTheVisibleAreaOnceAtEveryWindowShape)
{
    // The picture as the pack has it: 720 x 360, shown at scale 2.
    const std::vector<std::uint8_t> haze(720 * 360 * 4, 128);
    // Cached under the name before the layer is made, so that the fog is built from a picture of
    // known size; at scale 2 a piece measures 1440 x 720.
    engine::TextureCache::getInstance()->addTexture(engine::Texture2D::createWithRGBA(720, 360, haze.data()),
                                                    "fog.png");
    host.getView()->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::EXPAND);
    EffectLayer* fog = show(kEffectTypeFog);
    host.step();
    const engine::Director* director = engine::Director::getInstance();
    for (const engine::Size frame :
         {engine::Size{2400, 1080}, engine::Size{1024, 768}, engine::Size{720, 1280}, engine::Size{3440, 1440}}) {
        // The window changes while the same layer keeps running, so the fog has to adapt without
        // being rebuilt and at whatever drift it has reached.
        host.setFrameSize(frame);
        const engine::Vec2 origin = director->getVisibleOrigin();
        const engine::Size visible = director->getVisibleSize();
        // One whole turn of the band, in steps that land on both sides of each wrap.
        for (int frames = 0; frames < 730; frames += 73) {
            // Ten steps of 73 frames drift 1460 units, slightly more than the width of one piece.
            host.step(73);
            std::vector<engine::Rect> pieces;
            for (const auto& child : fog->getChildren()) {
                // Hidden sprites and children of other kinds draw no fog and are left out of the
                // count.
                if (const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
                    sprite && sprite->isVisible()) {
                    pieces.push_back(sprite->getBoundingBox());
                }
            }
            for (float y = origin.y + 1.3f; y < origin.y + visible.height; y += 37.1f) {
                for (float x = origin.x + 1.7f; x < origin.x + visible.width; x += 41.3f) {
                    const auto under = std::count_if(pieces.begin(), pieces.end(), [&](const engine::Rect& r) {
                        return r.containsPoint({x, y});
                    });
                    // A count of 0 would be a hole in the fog, and 2 an overlap, which shows as a
                    // denser patch because the haze is half transparent.
                    ASSERT_EQ(under, 1) << frame.width << "x" << frame.height << " at " << x << "," << y;
                }
            }
        }
    }
    engine::TextureCache::getInstance()->removeTextureForKey("fog.png");
}

TEST_F(EffectLayerTest, RainFallsAcrossTheWholeWidthOfAWideWindow)
{
    host.getView()->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::EXPAND);
    host.setFrameSize({2400, 1080});
    EffectLayer* rain = show(kEffectTypeRain);
    host.step();
    auto* emitter = dynamic_cast<engine::ParticleSystem*>(rain->getChildren()[0].get());
    ASSERT_NE(emitter, nullptr);
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // posVar.x is the spread to each side of the emitter, so these are the outermost places where
    // drops start.
    const float from = emitter->getPositionX() - emitter->getConfig().posVar.x;
    const float to = emitter->getPositionX() + emitter->getConfig().posVar.x;
    // As at the design shape: drops start from a little left of the left edge and, drifting
    // right as they fall, reach the right edge.
    EXPECT_FLOAT_EQ(from, origin.x - 220.0f);
    // With an origin of 0 and a visible width of 1280 the drops start between -220 and 1220, which
    // means a centre of 500 and a spread of 720. A wider view has to move the centre and widen the
    // spread together.
    EXPECT_FLOAT_EQ(to, origin.x + visible.width - 60.0f);
}

TEST_F(EffectLayerTest, LiquidDrawsNothingAndSaysSo)
{
    EffectLayer* liquid = show(kEffectTypeLiquid);
    host.step(3);
    // The effect adds no children and only reports its type name in the log, so choosing it is
    // harmless but visible to a developer.
    EXPECT_EQ(liquid->getChildrenCount(), 0u);
    EXPECT_TRUE(host.hasLogLine("kEffectTypeLiquid"));
}

TEST_F(EffectLayerTest, RainStartsOnEnteringWithFourSecondDrops)
{
    EffectLayer* rain = show(kEffectTypeRain);
    // One frame is enough for the layer to enter and add its single child, the emitter.
    host.step();
    ASSERT_EQ(rain->getChildrenCount(), 1u);
    auto* emitter = dynamic_cast<engine::ParticleSystem*>(rain->getChildren()[0].get());
    ASSERT_NE(emitter, nullptr);
    EXPECT_FLOAT_EQ(emitter->getLife(), 4.0f);
    EXPECT_EQ(emitter->getPosition(), (engine::Vec2{500.0f, 500.0f}));
}

}  // namespace
