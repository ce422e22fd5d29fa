/*
 * Drives the audio engine against a backend that plays nothing but records the requests it gets,
 * so tests compare the order and content of those requests. Sounds are short text files in a
 * temporary asset folder. The engine and the file utilities are shared by the whole process, so
 * the fixture sets them up before each test and puts their settings back afterwards. The tests
 * cover loading, playback states, failed loads and changes of backend.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../platform/LogCapture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDirectory.h"

namespace {

using engine::AudioEngine;
using engine::AudioRequest;
using engine::Data;
using engine::FileUtils;
using engine::RecordingAudioBackend;
using Kind = AudioRequest::Kind;
using ::testing::ElementsAre;

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        files.setAssetRoot(temp.path());
        // Some tests play a file that does not exist, which should not raise a popup.
        files.setPopupNotify(false);
        files.createDirectory(temp / "sound");
        files.writeStringToFile("CLICK", temp / "sound/click.mp3");
        files.writeStringToFile("MUSIC", temp / "sound/bg_welcome.mp3");
        auto backend = std::make_unique<RecordingAudioBackend>();
        // The engine owns the backend after the move; this plain pointer is for reading the
        // record. Tests that install another backend keep a pointer to that one instead.
        recorder = backend.get();
        audio.setBackend(std::move(backend));
    }
    void TearDown() override
    {
        audio.setBackend(nullptr);
        files.setAssetRoot("");
        // Hooks and settings left on the shared object would reach into later tests.
        files.setDecodeHook({});
        files.setPopupNotify(true);
    }

    FileUtils& files = FileUtils::getInstance();
    AudioEngine& audio = AudioEngine::getInstance();
    TempDirectory temp;
    RecordingAudioBackend* recorder = nullptr;
};

TEST_F(AudioEngineTest, EffectsLoadOnceThroughTheDecodeHookAndGetDistinctIds)
{
    // Makes the bytes longer, so the size recorded by the backend shows whether they went through
    // the hook.
    files.setDecodeHook([](Data data) {
        const std::string decoded = "decoded " + data.toString();
        return Data(decoded.data(), decoded.size());
    });
    audio.preloadEffect("sound/click.mp3");
    const unsigned first = audio.playEffect("sound/click.mp3");
    const unsigned second = audio.playEffect("sound/click.mp3", true, 1.5f, -3.0f, 2.0f);

    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    // One load and two plays: the preload is enough for both.
    ASSERT_EQ(recorder->requests().size(), 3u);
    const AudioRequest& load = recorder->requests()[0];
    EXPECT_EQ(load.kind, Kind::LoadEffect);
    // 13 bytes, against the 5 in the file.
    EXPECT_EQ(load.byteCount, std::string("decoded CLICK").size());

    const AudioRequest& plain = recorder->requests()[1];
    EXPECT_EQ(plain.id, first);
    EXPECT_FALSE(plain.options.loop);
    EXPECT_EQ(plain.options.pitch, 1.0f);
    EXPECT_EQ(plain.options.pan, 0.0f);
    EXPECT_EQ(plain.options.gain, 1.0f);

    const AudioRequest& shaped = recorder->requests()[2];
    EXPECT_EQ(shaped.id, second);
    EXPECT_TRUE(shaped.options.loop);
    EXPECT_EQ(shaped.options.pitch, 1.5f);
    EXPECT_EQ(shaped.options.pan, -1.0f);  // clamped
    EXPECT_EQ(shaped.options.gain, 1.0f);  // clamped

    audio.pauseEffect(second);
    audio.resumeEffect(second);
    audio.stopEffect(second);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();
    audio.unloadEffect("sound/click.mp3");
    // Nothing was loaded under this name, so the engine passes no request on; the list below holds
    // a single unload.
    audio.unloadEffect("sound/never-loaded.mp3");
    std::vector<Kind> kinds;
    // The first three requests were checked above.
    for (std::size_t i = 3; i < recorder->requests().size(); ++i) {
        kinds.push_back(recorder->requests()[i].kind);
    }
    EXPECT_THAT(kinds, ElementsAre(Kind::PauseEffect, Kind::ResumeEffect, Kind::StopEffect, Kind::PauseAllEffects,
                                   Kind::ResumeAllEffects, Kind::StopAllEffects, Kind::UnloadEffect));
    EXPECT_EQ(recorder->requests()[3].id, second);
}

TEST_F(AudioEngineTest, MusicFollowsPlayPauseResumeStop)
{
    audio.preloadBackgroundMusic("sound/bg_welcome.mp3");
    // Preloading alone does not start the music.
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("sound/bg_welcome.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    audio.resumeBackgroundMusic();  // nothing to resume after a stop
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    EXPECT_EQ(recorder->countOf(Kind::LoadMusic), 1u);
    EXPECT_THAT(recorder->pathsOf(Kind::PlayMusic), ElementsAre("sound/bg_welcome.mp3"));
    // Request 0 is the load from the preload, so this is the play with its loop flag.
    EXPECT_TRUE(recorder->requests()[1].options.loop);
}

TEST_F(AudioEngineTest, UnplayableSoundIsAskedForAnywayLoggedOnceAndRetried)
{
    LogCapture log;
    audio.playEffect("sound/missing.mp3");
    audio.playEffect("sound/missing.mp3");
    // From here on the file can be read, but the backend refuses its bytes. This is the second way
    // for a sound to be unplayable.
    recorder->setAcceptLoads(false);
    audio.playBackgroundMusic("sound/bg_welcome.mp3");
    audio.playBackgroundMusic("sound/bg_welcome.mp3");

    EXPECT_THAT(recorder->pathsOf(Kind::PlayEffect), ElementsAre("sound/missing.mp3", "sound/missing.mp3"));
    EXPECT_EQ(recorder->countOf(Kind::LoadEffect), 0u);
    EXPECT_EQ(recorder->countOf(Kind::LoadMusic), 2u);  // rejected bytes are offered again
    // Two failed plays of the same sound leave one log line, so a sound asked for again and again
    // does not flood the log.
    EXPECT_EQ(log.countContaining("\"sound/missing.mp3\""), 1);
    EXPECT_EQ(log.countContaining("\"sound/bg_welcome.mp3\""), 1);

    // The failure must not be remembered: once the file exists the next play loads it, and the one
    // after that uses the loaded sound.
    files.writeStringToFile("LATE", temp / "sound/missing.mp3");
    recorder->setAcceptLoads(true);
    audio.playEffect("sound/missing.mp3");
    audio.playEffect("sound/missing.mp3");
    EXPECT_EQ(recorder->countOf(Kind::LoadEffect), 1u);
}

TEST_F(AudioEngineTest, ANewBackendGetsItsSoundsLoadedAgain)
{
    audio.playEffect("sound/click.mp3");
    auto next = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* second = next.get();
    audio.setBackend(std::move(next));
    audio.playEffect("sound/click.mp3");
    // The engine loaded this sound for the first backend, but the new one has not received its
    // bytes. What counts as loaded must start afresh with each backend.
    EXPECT_EQ(second->countOf(Kind::LoadEffect), 1u);
    EXPECT_EQ(second->countOf(Kind::PlayEffect), 1u);

    audio.setBackend(nullptr);  // silent
    // Callers still get a usable id without a backend, so they need no special case for silence.
    EXPECT_NE(audio.playEffect("sound/click.mp3"), 0u);
    audio.playBackgroundMusic("sound/bg_welcome.mp3");
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

// The device opens after the first frame: music asked for before it plays in it, paused music
// stays paused, stopped music and music from before the silent backend came back do not play.
TEST_F(AudioEngineTest, MusicAskedForBeforeABackendIsSetPlaysInIt)
{
    const struct {
        const char* what;
        std::function<void()> before;
        // The full list of requests the new backend should have received, in order; empty when
        // nothing may be carried over.
        std::vector<Kind> expected;
    } cases[] = {
        {"playing",
         [&] { audio.playBackgroundMusic("sound/bg_welcome.mp3", true); },
         {Kind::LoadMusic, Kind::PlayMusic}},
        {"paused",
         [&] {
             audio.playBackgroundMusic("sound/bg_welcome.mp3", true);
             // Paused music is started in the new backend and then paused, so a later resume has
             // something to continue.
             audio.pauseBackgroundMusic();
         },
         {Kind::LoadMusic, Kind::PlayMusic, Kind::PauseMusic}},
        {"stopped",
         [&] {
             audio.playBackgroundMusic("sound/bg_welcome.mp3", true);
             audio.stopBackgroundMusic();
         },
         {}},
        {"the silent backend put back",
         [&] {
             audio.playBackgroundMusic("sound/bg_welcome.mp3", true);
             // Setting no backend forgets the music, even though none was set before either.
             audio.setBackend(nullptr);
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case in silence and drops music that the case before may have left. It also
        // replaces the fixture's backend, so its recorder is not used here.
        audio.setBackend(nullptr);
        c.before();
        auto next = std::make_unique<RecordingAudioBackend>();
        RecordingAudioBackend* opened = next.get();
        audio.setBackend(std::move(next));
        std::vector<Kind> got;
        // Read straight after the backend is set, so the music must be handed over within that
        // call.
        for (const AudioRequest& request : opened->requests()) {
            got.push_back(request.kind);
        }
        EXPECT_EQ(got, c.expected);
        // Cases that expect no requests have no path to compare.
        if (!c.expected.empty()) {
            EXPECT_THAT(opened->pathsOf(Kind::PlayMusic), ElementsAre("sound/bg_welcome.mp3"));
        }
    }
}

}  // namespace
