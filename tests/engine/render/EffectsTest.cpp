/*
 * Runs particle systems, motion streaks and nine-part sprites through scene steps and compares
 * particle counts, point counts and drawn pixels with values worked out from their settings. A
 * UiStage advances a scene in steps of a sixtieth of a second, while a SceneCanvas draws its own
 * scene and lets single pixels be read. The fixture gives each test its own directory, search
 * paths and a fixed random seed, and clears the shared engine state afterwards.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "support/TempDirectory.h"

#include "RenderTestSupport.h"
#include "SheetFixture.h"
#include "engine/base/Random.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/MotionStreak.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/UiStage.h"

using engine::Color4B;
using engine::ParticleSystem;
using engine::Vec2;

namespace {

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The trailing slash matters, because write() joins directory and file name by plain
        // concatenation.
        dir = temp.path() + "/";
        std::filesystem::create_directories(dir);
        engine::FileUtils::getInstance().setSearchPaths({dir, sheetfixture::fixturesDir()});
        // A fixed seed repeats the same random spread in every run, so the bounds on counts and
        // positions do not flicker.
        engine::setRandomSeed(11);
    }
    // Puts back the state that outlives a test. Stages and canvases are locals of the test body
    // and are already gone by now.
    void TearDown() override
    {
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::FileUtils::getInstance().setSearchPaths({});
        engine::AutoreleasePool::getInstance().drain();
    }
    void write(const std::string& name, const std::string& text)
    {
        // A failed ASSERT in a helper leaves only the helper; the calling test is marked as failed
        // but carries on.
        ASSERT_TRUE(engine::FileUtils::getInstance().writeStringToFile(text, dir + name));
    }

    TempDirectory temp;  // one per test: ctest runs the cases side by side
    std::string dir;
};

TEST_F(EffectsTest, ParticleFileWithEmbeddedTextureLoadsAndEmitsItsCount)
{
    enginetest::UiStage stage;
    enginetest::LogCapture log;
    ParticleSystem* particles = ParticleSystem::create("particle_embedded.plist");
    ASSERT_TRUE(particles);
    EXPECT_EQ(log.count(), 0u);
    EXPECT_EQ(particles->getTotalParticles(), 40);
    EXPECT_TRUE(particles->isBlendAdditive());
    ASSERT_TRUE(particles->getTexture());
    EXPECT_EQ(particles->getTexture()->getPixelsWide(), 8);
    particles->setPosition(200, 150);
    stage.scene()->addChild(particles);
    stage.step(180);  // three seconds: more than a life of two at 20 a second
    // At 20 a second and a life of two seconds the count settles near 20 * 2 = 40, which is also
    // the limit. The slack of two covers particles that die just before their replacements appear.
    EXPECT_GE(particles->getParticleCount(), 38u);
    EXPECT_LE(particles->getParticleCount(), 40u);
    EXPECT_TRUE(particles->isActive());

    particles->stopSystem();
    EXPECT_FALSE(particles->isActive());
    // 130 steps are about 2.17 seconds, a little more than one life, so the last particle emitted
    // before the stop has died too.
    stage.step(130);
    EXPECT_EQ(particles->getParticleCount(), 0u);
    particles->resetSystem();
    // Half a second at 20 a second gives about 10 particles, so more than 5 proves that emission
    // started again.
    stage.step(30);
    EXPECT_GT(particles->getParticleCount(), 5u);
}

TEST_F(EffectsTest, ParticlesDrawAdditivelyAroundTheEmitter)
{
    enginetest::UiStage stage;
    enginetest::SceneCanvas canvas(400, 300);
    canvas.scene()->addChild(engine::LayerColor::create({60, 60, 60, 255}));
    engine::ParticleConfig config;
    config.totalParticles = 50;
    // Over the 0.1 second update below this asks for 1000 * 0.1 = 100 particles, so the limit of
    // 50 is reached at once. The life of 10 seconds keeps them all alive for the drawing.
    config.emissionRate = 1000;
    config.life = 10;
    config.startSize = 40;
    config.startColor = {0.5f, 0.25f, 0.0f, 1.0f};
    config.endColor = config.startColor;
    config.blendFunc = engine::BlendFunc::ADDITIVE;
    ParticleSystem* particles = ParticleSystem::createWithConfig(config);
    particles->setPosition(200, 150);
    particles->setPositionType(ParticleSystem::PositionType::GROUPED);
    canvas.scene()->addChild(particles);
    particles->update(0.1f);
    ASSERT_EQ(particles->getParticleCount(), 50u);
    canvas.draw();
    const Color4B centre = canvas.at(200, 150);
    EXPECT_GT(centre.r, 200);  // 50 faint dots added up
    EXPECT_GT(centre.g, 120);
    // The particle colour has no blue and additive blending only adds, so the background's 60 must
    // come through unchanged.
    EXPECT_EQ(centre.b, 60);
    EXPECT_COLOR_NEAR(canvas.at(20, 20), Color4B(60, 60, 60, 255));
}

TEST_F(EffectsTest, FreeParticlesStayBehindAMovingEmitter)
{
    enginetest::UiStage stage;
    engine::ParticleConfig config;
    config.totalParticles = 10;
    config.emissionRate = 1000;
    config.life = 10;
    ParticleSystem* particles = ParticleSystem::createWithConfig(config);
    particles->setPosition(50, 50);
    stage.scene()->addChild(particles);
    // The first step alone may emit 1000 / 60, about 16 particles, more than the limit of 10, so
    // the system can be full before the emitter moves.
    stage.step();
    ASSERT_GT(particles->getParticleCount(), 0u);
    particles->setPosition(300, 200);
    stage.step();
    // startPos holds the place of the emitter when the particle was born. A particle dragged along
    // by the move would show some other value, or no longer show (50, 50) at the front.
    for (const auto& p : particles->getEmitter().getParticles()) {
        EXPECT_TRUE(p.startPos == Vec2(50, 50) || p.startPos == Vec2(300, 200));
    }
    EXPECT_EQ(particles->getEmitter().getParticles().front().startPos, Vec2(50, 50));
}

TEST_F(EffectsTest, PresetsRunWithTheirOwnLook)
{
    enginetest::UiStage stage;
    engine::ParticleFlower* flower = engine::ParticleFlower::create();
    engine::ParticleRain* rain = engine::ParticleRain::create();
    ASSERT_TRUE(flower && rain);
    EXPECT_TRUE(flower->isBlendAdditive());
    EXPECT_FALSE(rain->isBlendAdditive());
    EXPECT_EQ(flower->getTexture(), ParticleSystem::getDefaultTexture());
    flower->setStartColorVar({0, 0, 0, 0});
    flower->setEndColorVar({0, 0, 0, 0});
    rain->setLife(4.0f);
    flower->setPosition(200, 150);
    rain->setPosition(500, 500);
    stage.scene()->addChild(flower);
    stage.scene()->addChild(rain);
    stage.step(120);
    EXPECT_GT(flower->getParticleCount(), 50u);
    EXPECT_GT(rain->getParticleCount(), 100u);
    // Starts far above the scene, so a system without particles would fail the final check instead
    // of passing unnoticed.
    float lowest = 1e9f;
    for (const auto& p : rain->getEmitter().getParticles()) {
        EXPECT_LT(p.dir.y, 0.0f) << "rain falls";
        // pos is relative to the emitter's place at birth, so the sum is the height in the scene.
        // The emitter is at 500, and a drop below 300 has really travelled.
        lowest = std::min(lowest, p.startPos.y + p.pos.y);
    }
    EXPECT_LT(lowest, 300.0f);
}

TEST_F(EffectsTest, BadParticleFilesGiveOneLogLineEach)
{
    write("cut.plist", "<plist><dict><key>maxParticles</key>");
    write("empty.plist", "<plist><dict/></plist>");
    write("badtexture.plist",
          "<plist><dict><key>maxParticles</key><integer>5</integer><key>particleLifespan</key><real>1</real>"
          "<key>textureFileName</key><string>nowhere.png</string></dict></plist>");
    for (const char* name : {"absent.plist", "cut.plist", "empty.plist"}) {
        // A fresh capture for each name, so the count of one does not include the lines of the
        // file before.
        enginetest::LogCapture log;
        EXPECT_EQ(ParticleSystem::create(name), nullptr) << name;
        EXPECT_EQ(log.count(), 1u) << name;
    }
    enginetest::LogCapture log;
    // A missing texture is not fatal, unlike the three cases above: the system is created with the
    // default texture and one line is logged.
    ParticleSystem* fallback = ParticleSystem::create("badtexture.plist");
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->getTexture(), ParticleSystem::getDefaultTexture());
    EXPECT_EQ(log.count(), 1u);
}

TEST_F(EffectsTest, StoppedSystemsCanRemoveThemselves)
{
    enginetest::UiStage stage;
    engine::ParticleConfig config;
    config.totalParticles = 5;
    config.emissionRate = 100;
    config.life = 0.2f;
    config.duration = 0.1f;
    ParticleSystem* burst = ParticleSystem::createWithConfig(config);
    burst->setAutoRemoveOnFinish(true);
    stage.scene()->addChild(burst);
    // Emission ends after 0.1 seconds and the last particle lives 0.2 more, so everything is over
    // by about 0.3. Forty steps are 0.67 seconds. The pointer is not used after this, since
    // leaving the scene may have freed the system.
    stage.step(40);
    EXPECT_EQ(stage.scene()->getChildrenCount(), 0u);
}

TEST_F(EffectsTest, MotionStreakKeepsPointsApartAndFadesThem)
{
    enginetest::UiStage stage;
    engine::Texture2D* light =
        engine::Texture2D::createWithData(enginetest::makeSolidPng(8, 8, {255, 255, 255, 255}), "light.png");
    engine::MotionStreak* streak = engine::MotionStreak::create(0.1f, 10, 20, {255, 34, 119}, light);
    ASSERT_TRUE(streak);
    stage.scene()->addChild(streak);
    streak->setPosition(20, 100);
    // Moves in steps of 2, but a point is kept only when it is 10 units from the last one. The
    // points come from setPosition alone, with no update in between.
    for (int x = 22; x <= 200; x += 2) {
        streak->setPosition(static_cast<float>(x), 100);
    }
    EXPECT_EQ(streak->getPointCount(), 19u);  // every 10 units from 20 to 200

    enginetest::SceneCanvas canvas(400, 300);
    // Holds a reference across the move between scenes; without it removeFromParent could drop the
    // last one and free the streak before it is added again.
    const engine::RefPtr<engine::MotionStreak> keep = streak;
    streak->removeFromParent();
    canvas.scene()->addChild(streak);
    canvas.draw();
    EXPECT_COLOR_NEAR(canvas.at(190, 100), Color4B(255, 34, 119, 255));
    EXPECT_COLOR_NEAR(canvas.at(190, 112), Color4B(0, 0, 0, 255));  // 20 wide: 90..110
    EXPECT_COLOR_NEAR(canvas.at(250, 100), Color4B(0, 0, 0, 255));

    // The two updates add up to 0.11 seconds, just past the fade time of 0.1, so every point has
    // expired. The next position then starts a new trail with a single point.
    streak->update(0.05f);
    streak->update(0.06f);
    EXPECT_EQ(streak->getPointCount(), 0u);
    streak->setPosition(300, 100);
    EXPECT_EQ(streak->getPointCount(), 1u);
    EXPECT_EQ(engine::MotionStreak::create(0.1f, 10, 50, {255, 255, 255}, "nothing.png"), nullptr);
}

TEST_F(EffectsTest, Scale9KeepsCornersAndStretchesTheMiddle)
{
    // 30 x 30: a 10-unit red frame around a blue centre.
    engine::Texture2D* texture = engine::Texture2D::createWithData(
        enginetest::makePng(30, 30,
                            [](int x, int y) {
                                const bool frame = x < 10 || x >= 20 || y < 10 || y >= 20;
                                return frame ? Color4B(255, 0, 0, 255) : Color4B(0, 0, 255, 255);
                            }),
        "panel.png");
    engine::TextureCache::getInstance()->addTexture(texture, "panel.png");
    // The picture looks the same after a quarter turn, so the rotated frame must give the same
    // pixels, and a mistake in swapping its sides would show.
    for (bool rotated : {false, true}) {
        enginetest::SceneCanvas canvas(300, 200);
        engine::SpriteFrame* frame =
            engine::SpriteFrame::createWithTexture(texture, {0, 0, 30, 30}, rotated, Vec2::ZERO, {30, 30});
        engine::Scale9Sprite* panel = engine::Scale9Sprite::createWithSpriteFrame(frame, {10, 10, 10, 10});
        ASSERT_TRUE(panel);
        // Placed at (50, 50), the panel covers x 50 to 250 and y 50 to 150. With corners kept at
        // 10 units, blue fills 60 to 240 by 60 to 140, which puts the probes at 62 and 138 just
        // inside it.
        panel->setPreferredSize({200, 100});
        panel->setAnchorPoint({0, 0});
        panel->setPosition(50, 50);
        canvas.scene()->addChild(panel);
        canvas.draw();
        const Color4B red{255, 0, 0, 255}, blue{0, 0, 255, 255};
        EXPECT_COLOR_NEAR(canvas.at(55, 55), red) << rotated;
        EXPECT_COLOR_NEAR(canvas.at(150, 55), red) << rotated;
        EXPECT_COLOR_NEAR(canvas.at(55, 100), red) << rotated;
        EXPECT_COLOR_NEAR(canvas.at(245, 145), red) << rotated;
        EXPECT_COLOR_NEAR(canvas.at(62, 100), blue) << rotated;  // the frame stays 10 wide
        EXPECT_COLOR_NEAR(canvas.at(150, 100), blue) << rotated;
        EXPECT_COLOR_NEAR(canvas.at(150, 138), blue) << rotated;
        EXPECT_COLOR_NEAR(canvas.at(40, 100), Color4B(0, 0, 0, 255)) << rotated;
    }
    // Made by name from the texture cached above, and without a preferred size it takes the size
    // of the picture.
    engine::Scale9Sprite* whole = engine::Scale9Sprite::create("panel.png");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->getContentSize(), engine::Size(30, 30));
}

}  // namespace
