/*
 * Drives the audio switchboard and checks both of its outputs: the requests that reach the
 * recording backend and the mute flags kept in the settings store. A stored true means muted, so
 * enabling a channel stores false. Effects and music are muted separately, and a play request on a
 * muted channel never reaches the backend.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AudioFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using ORVAudioManagerTest = AudioFixture;

TEST_F(ORVAudioManagerTest, FlagsComeFromTheStoreAtCreation)
{
    // Stored before switchboard() is first used here, because the flags are read when the
    // switchboard is created.
    settings().setSound(true);
    settings().setBGSound(true);
    EXPECT_TRUE(switchboard().isSoundMuted());
    EXPECT_TRUE(switchboard().isBGSoundMuted());
}

TEST_F(ORVAudioManagerTest, MutedEffectsPlayNothingAndReturnZero)
{
    // Playing once unmuted shows that this effect can play, so the zeros below come from muting
    // alone.
    EXPECT_NE(switchboard().playSound("sound/click.mp3"), 0u);
    switchboard().disableSound();
    EXPECT_EQ(switchboard().playSound("sound/click.mp3"), 0u);
    EXPECT_EQ(switchboard().playSound("sound/click.mp3", true), 0u);

    EXPECT_THAT(effects(), ElementsAre("sound/click.mp3"));
    EXPECT_EQ(recorder->countOf(Kind::StopAllEffects), 1u);
    EXPECT_TRUE(settings().getSound(true));
}

TEST_F(ORVAudioManagerTest, SwitchesStoreOnlyRealChanges)
{
    // Sound starts enabled, so this call changes nothing. Of the two disable calls that follow,
    // only the first stops the effects, hence a count of one.
    switchboard().enableSound();
    switchboard().disableSound();
    switchboard().disableSound();
    EXPECT_EQ(recorder->countOf(Kind::StopAllEffects), 1u);
    switchboard().enableSound();
    EXPECT_FALSE(switchboard().isSoundMuted());
    EXPECT_FALSE(settings().getSound(true));
}

TEST_F(ORVAudioManagerTest, PlayingWhileATrackPlaysResumesInsteadOfSwitching)
{
    switchboard().playBGSound("sound/bg_welcome.mp3", true);
    // The other track's name is ignored while music plays: the call becomes a resume. Only after
    // stopBGSound() does the same request start the new track.
    switchboard().playBGSound("sound/bg_gameplay.mp3", true);
    EXPECT_THAT(music(), ElementsAre("sound/bg_welcome.mp3"));
    EXPECT_EQ(recorder->countOf(Kind::ResumeMusic), 1u);

    switchboard().stopBGSound();
    switchboard().playBGSound("sound/bg_gameplay.mp3", true);
    EXPECT_THAT(music(), ElementsAre("sound/bg_welcome.mp3", "sound/bg_gameplay.mp3"));
    EXPECT_TRUE(recorder->requests().back().options.loop);
}

TEST_F(ORVAudioManagerTest, MutingMusicPausesItAndUnmutingStartsTheTrackLooped)
{
    switchboard().playBGSound("sound/bg_gameplay.mp3", true);
    switchboard().disableBGSound();
    EXPECT_TRUE(switchboard().isBGSoundMuted());
    EXPECT_TRUE(settings().getBGSound(true));
    EXPECT_FALSE(recorder->isMusicPlaying());

    switchboard().playBGSound("sound/bg_gameplay.mp3", true);
    EXPECT_EQ(recorder->countOf(Kind::PlayMusic), 1u);

    // Unmuting sends a new play request rather than resuming the paused track, so the list holds
    // the same name twice.
    switchboard().enableBGSound("sound/bg_gameplay.mp3");
    EXPECT_THAT(music(), ElementsAre("sound/bg_gameplay.mp3", "sound/bg_gameplay.mp3"));
    EXPECT_TRUE(recorder->requests().back().options.loop);
    EXPECT_FALSE(settings().getBGSound(true));
}

TEST_F(ORVAudioManagerTest, MutedMusicIgnoresPauseResumeAndStop)
{
    // Muting through the store sends no request of its own, so the list can be checked for being
    // completely empty.
    settings().setBGSound(true);
    switchboard().pauseBGSound();
    switchboard().resumeBGSound();
    switchboard().stopBGSound();
    switchboard().playBGSound("sound/bg_welcome.mp3", true);
    EXPECT_THAT(recorder->requests(), IsEmpty());

    switchboard().enableBGSoundWithoutPlay();
    EXPECT_FALSE(switchboard().isBGSoundMuted());
    EXPECT_THAT(music(), IsEmpty());
}

}  // namespace
