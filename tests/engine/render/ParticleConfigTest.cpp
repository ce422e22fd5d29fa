/*
 * Follows a particle effect from plist text to live particles. The fixture is read, parsed and
 * turned into a ParticleConfig. That config then drives an emitter, which the tests step with
 * fixed frame times so that particle counts can be worked out from rate, life and capacity. Broken
 * descriptions are checked through the reason they report, and embedded pictures through the bytes
 * or texels they decode to.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/render/ParticleConfig.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Plist.h"
#include "engine/render/Texture2D.h"

namespace {

// A file that cannot be opened gives an empty string, not an error, so a missing fixture first
// shows up when the text is parsed.
std::string readFixture(const std::string& name)
{
    std::ifstream in(std::string(GLINTRAIL_FIXTURES_DIR) + "/engine/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

engine::ParticleConfig loadFixture()
{
    std::string error;
    const auto root = engine::parsePlist(readFixture("particle_embedded.plist"), &error);
    // EXPECT and not ASSERT, because a fatal assertion returns void and this function has to
    // return a config.
    EXPECT_TRUE(root) << error;
    auto config = engine::ParticleConfig::fromPlist(*root, &error);
    EXPECT_TRUE(config) << error;
    // The empty config lets the calling test run on after the failure above has been recorded.
    return config.value_or(engine::ParticleConfig{});
}

TEST(ParticleConfig, ReadsTheDescriptionAndItsEmbeddedPicture)
{
    const engine::ParticleConfig config = loadFixture();
    EXPECT_EQ(config.totalParticles, 40);
    EXPECT_EQ(config.mode, engine::ParticleConfig::EmitterMode::Gravity);
    // These numbers belong together: 40 places over 2 seconds of life make 20 particles a second.
    // The emitter tests below count on them.
    EXPECT_FLOAT_EQ(config.life, 2.0f);
    EXPECT_FLOAT_EQ(config.emissionRate, 20.0f);
    EXPECT_EQ(config.gravity, engine::Vec2(0, -20));
    EXPECT_FLOAT_EQ(config.startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(config.endColor.a, 0.0f);
    EXPECT_EQ(config.blendFunc, engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(config.textureFileName, "spark_embedded.png");

    engine::RefPtr<engine::Texture2D> texture =
        engine::Texture2D::createWithData(config.textureImageData, config.textureFileName);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getPixelsWide(), 8);
    // An opaque middle and a clear corner show that the alpha channel came through decoding.
    EXPECT_EQ(texture->getPixel(4, 4).a, 255);
    EXPECT_EQ(texture->getPixel(0, 0).a, 0);
    // The pool is shared by the whole process, so what this test left in it is released here and
    // not during a later test.
    engine::AutoreleasePool::getInstance().drain();
}

// Every body is well-formed plist, so parsing succeeds and the refusal has to come from fromPlist.
TEST(ParticleConfig, RejectsBrokenDescriptions)
{
    const struct {
        const char* body;
        const char* reason;
    } cases[] = {
        {"<array/>", "no maxParticles"},
        {"<dict><key>angle</key><real>1</real></dict>", "no maxParticles"},
        {"<dict><key>maxParticles</key><integer>0</integer></dict>", "maxParticles out of range"},
        {"<dict><key>maxParticles</key><integer>5</integer><key>textureImageData</key><string>@@@@</string></dict>",
         "embedded texture"},
        // Base64 of a gzip header followed by nothing: a truncated stream.
        {"<dict><key>maxParticles</key><integer>5</integer><key>textureImageData</key><string>H4sIAAAAAAAA</string></"
         "dict>",
         "embedded texture"},
    };
    for (const auto& c : cases) {
        const auto root = engine::parsePlist(std::string("<plist>") + c.body + "</plist>", nullptr);
        ASSERT_TRUE(root) << c.body;
        std::string error;
        EXPECT_FALSE(engine::ParticleConfig::fromPlist(*root, &error)) << c.body;
        // The reason is looked for inside the message, which may carry more text around it.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.body << " gave: " << error;
    }
}

TEST(ParticleConfig, EmbeddedDataMayBePlainOrZlibPacked)
{
    // Base64 is undone first. Bytes without a packing header come back as they are, and packed
    // ones are inflated.
    EXPECT_EQ(engine::decodeEmbeddedImage("aGVsbG8=")->toString(), "hello");
    // "hello" packed by zlib (with its two-byte header).
    EXPECT_EQ(engine::decodeEmbeddedImage("eJzLSM3JyQcABiwCFQ==")->toString(), "hello");
    // Empty text gives no value at all, which differs from a value holding zero bytes.
    EXPECT_FALSE(engine::decodeEmbeddedImage(""));
}

TEST(ParticleEmitter, EmitsAtItsRateUpToTheConfiguredCount)
{
    // A fixed seed makes the random spread of the particles the same on each run.
    engine::setRandomSeed(7);
    engine::ParticleEmitter emitter(loadFixture());
    // 20 per second: half a second of 60 Hz frames gives 10 particles (give or take the last frame).
    for (int frame = 0; frame < 30; ++frame) {
        emitter.update(1.0f / 60.0f, {100, 100});
    }
    EXPECT_NEAR(static_cast<double>(emitter.getParticleCount()), 10.0, 1.0);
    // Two seconds of life at 20 per second fill all 40 places and stay there.
    for (int frame = 0; frame < 240; ++frame) {
        // 240 frames are 4 seconds, twice the life, so early particles die and their places are
        // used again while the cap of 40 is checked after each step.
        emitter.update(1.0f / 60.0f, {100, 100});
        ASSERT_LE(emitter.getParticleCount(), 40u);
    }
    // Two places may be free at this moment, waiting for their next particle.
    EXPECT_GE(emitter.getParticleCount(), 38u);
    for (const auto& p : emitter.getParticles()) {
        EXPECT_EQ(p.startPos, engine::Vec2(100, 100));
        EXPECT_GT(p.size, 3.9f);
        EXPECT_LE(p.size, 16.0f);
    }
}

TEST(ParticleEmitter, StopLetsParticlesDieAndResetStartsOver)
{
    engine::ParticleEmitter emitter(loadFixture());
    for (int frame = 0; frame < 60; ++frame) {
        emitter.update(1.0f / 60.0f, {});
    }
    ASSERT_GT(emitter.getParticleCount(), 0u);
    emitter.stop();
    EXPECT_FALSE(emitter.isActive());
    const std::size_t before = emitter.getParticleCount();
    // With emission stopped, a step can take particles away but not add one.
    emitter.update(1.0f / 60.0f, {});
    EXPECT_LE(emitter.getParticleCount(), before);
    // 150 frames are 2.5 seconds, longer than the 2 seconds of life, so even the last particle
    // emitted before the stop is gone.
    for (int frame = 0; frame < 150; ++frame) {
        emitter.update(1.0f / 60.0f, {});
    }
    EXPECT_TRUE(emitter.isFinished());
    emitter.reset();
    EXPECT_TRUE(emitter.isActive());
    EXPECT_EQ(emitter.getParticleCount(), 0u);
    // One step of 0.2 seconds at 20 a second makes 4 particles due, so emission has really started
    // again.
    emitter.update(0.2f, {});
    EXPECT_GT(emitter.getParticleCount(), 0u);
}

TEST(ParticleEmitter, LimitedDurationStopsByItself)
{
    engine::ParticleConfig config = loadFixture();
    // 40 frames last about 0.67 seconds, past this limit but well within the 2 seconds of life:
    // emission has ended while its particles still live.
    config.duration = 0.5f;
    engine::ParticleEmitter emitter(config);
    for (int frame = 0; frame < 40; ++frame) {
        emitter.update(1.0f / 60.0f, {});
    }
    EXPECT_FALSE(emitter.isActive());
    EXPECT_GT(emitter.getParticleCount(), 0u);
}

TEST(ParticleEmitter, RadiusModeCirclesTheOrigin)
{
    engine::ParticleConfig config;
    config.mode = engine::ParticleConfig::EmitterMode::Radius;
    config.totalParticles = 1;
    // 1000 a second makes 10 particles due in the first step of 0.01 seconds, and the single place
    // keeps the count at 1.
    config.emissionRate = 1000;
    // Longer than the 1.01 seconds simulated, so index 0 stays the same particle throughout.
    config.life = 10;
    config.startRadius = 50;
    config.rotatePerSecond = 90;
    engine::ParticleEmitter emitter(config);
    emitter.update(0.01f, {});
    ASSERT_EQ(emitter.getParticleCount(), 1u);
    for (int i = 0; i < 100; ++i) {
        emitter.update(0.01f, {});
        // The emitter sits at the origin, so the length of pos is the radius. Over the 100 steps
        // the particle turns 90 degrees, and a drift in its distance would show.
        EXPECT_NEAR(emitter.getParticles()[0].pos.length(), 50.0f, 0.01f);
    }
}

}  // namespace
