/*
 * Drives the SDL audio backend with sounds built in memory, first directly and then through the
 * audio engine. SDL's dummy driver stands in for real hardware, so playback state can be checked
 * on a machine without a sound card. The driver is chosen by an environment variable, which has to
 * be set before a backend is created.
 */
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/backends/sdl/SdlAudioBackend.h"
#include "engine/platform/FileUtils.h"

namespace {

// A mono 16-bit WAV file of `seconds` of a square wave.
engine::Data makeWav(float seconds)
{
    const std::uint32_t rate = 22050;
    // At 22050 samples a second, 5 seconds give 110250 samples.
    const auto samples = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    std::vector<std::uint8_t> bytes;
    // WAV numbers are little-endian, so the lowest byte goes first whatever the machine's own byte
    // order.
    auto put32 = [&bytes](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    };
    auto put16 = [&bytes](std::uint16_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    // Byte by byte: GCC 12 at -O2 takes a range insert of four bytes for an overflow.
    auto tag = [&bytes](const char* t) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(t[i]));
        }
    };
    tag("RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 36 bytes of header remain, plus 2
    // bytes a sample. For 5 seconds that is 36 + 220500 = 220536.
    put32(36 + samples * 2);
    tag("WAVE");
    tag("fmt ");
    // Size of the format chunk, followed by its fields in fixed order: PCM, one channel, sample
    // rate, bytes a second, bytes a frame and bits a sample.
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    // Must agree with the fields around it: one channel of 2 bytes gives 44100 bytes a second.
    put32(rate * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // The sign flips every 50 samples, so a full wave takes 100 samples, about 220 Hz. The
        // cast keeps the two's complement bits of the negative value.
        put16((i / 50) % 2 ? 8000 : static_cast<std::uint16_t>(-8000));
    }
    return engine::Data(std::move(bytes));
}

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    // Also clears the value a test has set itself, such as the unknown driver below.
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(SdlAudioBackendTest, PlaysStopsAndPausesEffectsAndMusic)
{
    std::unique_ptr<engine::AudioBackend> created = engine::SdlAudioBackend::create();
    // The factory can also return a silent backend, so the cast proves that a device was really
    // opened.
    auto* backend = dynamic_cast<engine::SdlAudioBackend*>(created.get());
    ASSERT_TRUE(backend) << "the dummy driver is a device";

    // Five seconds is far longer than the checks take, so an effect that is no longer playing was
    // stopped and did not just run out.
    ASSERT_TRUE(backend->loadEffect("beep.wav", makeWav(5.0f)));
    backend->playEffect(1, "beep.wav", {.loop = false, .pitch = 1.0f, .pan = -0.5f, .gain = 0.5f});
    backend->playEffect(2, "beep.wav", {.loop = true, .pitch = 1.0f, .pan = 1.0f, .gain = 1.0f});
    EXPECT_TRUE(backend->isEffectPlaying(1));
    EXPECT_TRUE(backend->isEffectPlaying(2));
    backend->stopEffect(1);
    EXPECT_FALSE(backend->isEffectPlaying(1));
    EXPECT_TRUE(backend->isEffectPlaying(2));
    backend->stopEffect(1);  // already over: nothing happens
    backend->playEffect(3, "never-loaded.wav", {});
    EXPECT_FALSE(backend->isEffectPlaying(3));
    // Unloading a sound also ends the effects still using it, here the looping effect 2.
    backend->unloadEffect("beep.wav");
    EXPECT_FALSE(backend->isEffectPlaying(2));

    ASSERT_TRUE(backend->loadMusic("loop.wav", makeWav(5.0f)));
    backend->playMusic("loop.wav", true);
    EXPECT_TRUE(backend->isMusicPlaying());
    backend->pauseMusic();
    EXPECT_FALSE(backend->isMusicPlaying());
    backend->resumeMusic();
    EXPECT_TRUE(backend->isMusicPlaying());
    backend->stopMusic();
    EXPECT_FALSE(backend->isMusicPlaying());
}

TEST_F(SdlAudioBackendTest, RefusesBytesThatAreNoSound)
{
    std::unique_ptr<engine::AudioBackend> backend = engine::SdlAudioBackend::create();
    EXPECT_FALSE(backend->loadEffect("x.mp3", engine::Data("garbage", 7)));
    // Empty data is refused just as unreadable bytes are, with false as the result.
    EXPECT_FALSE(backend->loadMusic("y.mp3", engine::Data()));
    EXPECT_FALSE(backend->loadMusic("z.mp3", engine::Data("garbage!", 8)));
}

TEST_F(SdlAudioBackendTest, NoDeviceGivesOneLogLineAndSilence)
{
    // Replaces the dummy driver of the fixture before create reads the variable.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    enginetest::LogCapture log;
    std::unique_ptr<engine::AudioBackend> backend = engine::SdlAudioBackend::create();
    EXPECT_TRUE(dynamic_cast<engine::SilentAudioBackend*>(backend.get()));
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find("no audio device"), std::string::npos) << log.lines()[0];
}

TEST_F(SdlAudioBackendTest, EncryptedFilesPlayThroughTheAudioEngine)
{
    const std::string dir = ::testing::TempDir() + "audio_test/";
    std::filesystem::create_directories(dir);
    engine::Data wav = makeWav(3.0f);
    for (auto& byte : wav.bytes()) {
        // XOR with the same byte twice gives the original back: 'R' is 0x52, becomes 0x08 on disk,
        // and 0x08 ^ 0x5A is 0x52 again. Without the hook the file would not start with a RIFF
        // tag.
        byte ^= 0x5A;
    }
    ASSERT_TRUE(engine::FileUtils::getInstance().writeDataToFile(wav, dir + "scrambled.wav"));
    engine::FileUtils::getInstance().setDecodeHook([](engine::Data data) {
        for (auto& byte : data.bytes()) {
            byte ^= 0x5A;
        }
        return data;
    });
    std::unique_ptr<engine::AudioBackend> created = engine::SdlAudioBackend::create();
    auto* backend = dynamic_cast<engine::SdlAudioBackend*>(created.get());
    ASSERT_TRUE(backend);
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    // Ownership moves to the engine here, so the raw pointer taken above is the only way left to
    // query the backend, and only until it is replaced.
    audio.setBackend(std::move(created));
    const unsigned id = audio.playEffect(dir + "scrambled.wav");
    EXPECT_TRUE(backend->isEffectPlaying(id));
    audio.stopAllEffects();
    EXPECT_FALSE(backend->isEffectPlaying(id));
    // The engine and the file utilities are shared instances, so both are reset; otherwise later
    // tests would get this backend and have their files altered by the hook.
    audio.setBackend(nullptr);
    engine::FileUtils::getInstance().setDecodeHook({});
}

}  // namespace
