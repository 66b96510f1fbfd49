// Music, fades, stop-all and the application pause of the sound manager.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "pimzu/Managers/SoundManager.h"
#include "tests/support/SoundFixture.h"

using namespace engine;

namespace {

// Music() relies on the order of the sources: tests that use it start the music before any effect,
// so it sits at index 0. at() throws while there is no source.
class SoundManagerMusicTest : public testing_support::SoundFixture {
 protected:
  Ref<AudioSource> Music() { return Sources().at(0); }
};

// "bgm/track" contains both "bgm/tra" and "track", so these requests are ignored and the volume
// stays at 0.5. It does not contain "bgm/track_b", which therefore replaces the clip on the same
// source.
TEST_F(SoundManagerMusicTest, AnAddressTheRememberedOneContainsCountsAsPlaying) {
  auto sm = Manager();
  sm->PlayBGM("", 1.0f);
  EXPECT_TRUE(Sources().empty()) << "the empty address starts nothing";
  sm->PlayBGM("bgm/track", 0.5f, true);
  ASSERT_EQ(Sources().size(), 1u);
  EXPECT_EQ(Music()->clip()->name(), "track");
  EXPECT_EQ(Music()->volume(), 0.5f);
  EXPECT_TRUE(Music()->loop());
  EXPECT_EQ(Music()->outputAudioMixerGroup(), sm->defaultBGMAudioMixer);
  sm->PlayBGM("bgm/tra", 1.0f);
  sm->PlayBGM("track", 1.0f);
  EXPECT_EQ(Music()->clip()->name(), "track");
  EXPECT_EQ(sm->UniqueBGMVolume(), 0.5f);
  sm->PlayBGM("bgm/track_b", 1.0f, false);
  EXPECT_EQ(Music()->clip()->name(), "track_b");
  EXPECT_FALSE(Music()->loop());
  EXPECT_EQ(Sources().size(), 1u) << "one music source";
}

// There are two separate checks: a request by clip is compared with the clip on the source, a
// request by address with the remembered address. Playing by clip does not update that address, so
// the two can drift apart.
TEST_F(SoundManagerMusicTest, TheSameClipChangesNothingAndLeavesTheRememberedAddress) {
  auto sm = Manager();
  sm->PlayBGM("bgm/track", 0.5f);
  // The clip is already on the source, so the new volume of 1.0 is dropped along with the request.
  sm->PlayBGM(Assets::Load<AudioClip>("bgm/track"), 1.0f);
  EXPECT_EQ(Music()->volume(), 0.5f);
  sm->PlayBGM(Assets::Load<AudioClip>("bgm/track_b"), 1.0f);
  EXPECT_EQ(Music()->clip()->name(), "track_b");
  sm->PlayBGM("bgm/track", 1.0f);  // still remembered: ignored
  EXPECT_EQ(Music()->clip()->name(), "track_b");
  sm->PlayBGM("bgm/missing", 1.0f);  // no clip: the track stops and goes
  EXPECT_FALSE(Music()->clip());
  EXPECT_FALSE(Music()->isPlaying());
}

// The source's volume is the track's own volume times the music setting: 0.5 x 0.5 = 0.25.
TEST_F(SoundManagerMusicTest, MusicVolumeMuteAndSwitch) {
  auto sm = Manager();
  sm->PlayBGM("bgm/track", 0.5f);
  sm->ChangeVolumeBGM(0.5f);
  EXPECT_EQ(Music()->volume(), 0.25f);
  EXPECT_FALSE(Music()->mute());
  sm->ChangeVolumeBGM(0.0f);
  EXPECT_TRUE(Music()->mute()) << "a silent volume mutes, whatever the switch";
  sm->ChangeVolumeBGM(1.0f);
  EXPECT_FALSE(Music()->mute());
  // Replaces the track's own 0.5 instead of scaling it: 0.8 x 1.0 = 0.8.
  sm->ChangeVolumeUniqueBGM(0.8f);
  EXPECT_EQ(Music()->volume(), 0.8f);
  sm->SaveEnabledBGM(false);
  EXPECT_TRUE(Music()->mute());
  // Switching music off mutes it without stopping it, so the track runs on unheard.
  EXPECT_TRUE(Music()->isPlaying());
}

// Thirty frames at 60 a second make the 0.5 s that PauseTimeBGM stores in pauseTime.
TEST_F(SoundManagerMusicTest, PauseTimeKeepsThePositionAndANewTrackForgetsIt) {
  auto sm = Manager();
  sm->PlayBGM("bgm/track");
  Steps(30);
  sm->PauseTimeBGM();
  EXPECT_NEAR(sm->pauseTime, 0.5f, 1e-4f);
  EXPECT_FALSE(Music()->isPlaying());
  // Time passes while the music is paused; the position after the resume must still be 0.5 s, not
  // 1 s.
  Steps(30);
  sm->UnPauseTimeBGM();
  EXPECT_TRUE(Music()->isPlaying());
  EXPECT_NEAR(Music()->time(), 0.5f, 1e-4f);
  // Replay starts from the beginning and ignores the stored position.
  sm->ReplayBGM();
  EXPECT_EQ(Music()->time(), 0.0f);
  sm->PlayBGM("bgm/track_b");
  EXPECT_EQ(sm->pauseTime, 0.0f);
  sm->StopBGM();
  EXPECT_FALSE(Music()->clip());
  sm->PlayBGM("bgm/track_b");  // forgotten by StopBGM: plays again
  EXPECT_TRUE(Music()->isPlaying());
}

// Calls without a music source must neither crash nor create one.
TEST_F(SoundManagerMusicTest, WithoutMusicTheMusicOperationsDoNothing) {
  auto sm = Manager();
  sm->PauseBGM();
  sm->UnPauseTimeBGM();
  sm->ReplayBGM();
  sm->StopBGM();
  sm->ChangeBGMAudioMixerGroup(Assets::Load<AudioMixerGroup>("mixer/SE"));
  sm->ChangeVolumeBGM(0.5f);
  EXPECT_TRUE(Sources().empty());
  // The setting is stored even though there was no source to apply it to.
  EXPECT_EQ(sm->GetVolume(SoundType::BGM), 0.5f);
  sm->OnApplicationPause(true);  // no music: nothing is refused
  sm->PlaySE("se/click");
  EXPECT_EQ(Sources().size(), 1u);
}

// An interval of 1 s gives 30 frames out and 30 in. The way out follows 1 - p * p and the way in p
// * p, so half-way through they stand at 0.75 and 0.25.
TEST_F(SoundManagerMusicTest, ChangeFadeFadesOutHalfTheIntervalThenInWithTheNewTrack) {
  auto sm = Manager();
  sm->ChangeFadeBGM("bgm/track", 1.0f);  // nothing remembered: at once, full volume
  EXPECT_EQ(Music()->volume(), 1.0f);
  sm->PlaySE("se/chime", 0, 0.8f);
  auto se = Sources().at(1);
  sm->ChangeFadeBGM("bgm/track_b", 1.0f, 1.0f, false);
  EXPECT_EQ(Music()->volume(), 1.0f) << "the fade-out's first step is p = 0";
  Steps(15);  // p = 0.5: 1 - 0.25
  EXPECT_NEAR(Music()->volume(), 0.75f, 1e-4f);
  // The fade scales each sound's own volume, effects included: 0.8 x 0.75 = 0.6.
  EXPECT_NEAR(se->volume(), 0.6f, 1e-4f);
  Steps(15);  // faded out; the new track starts and the fade-in begins at 0
  EXPECT_EQ(Music()->clip()->name(), "track_b");
  EXPECT_FALSE(Music()->loop());
  EXPECT_EQ(Music()->volume(), 0.0f);
  Steps(15);
  EXPECT_NEAR(Music()->volume(), 0.25f, 1e-4f);
  Steps(15);
  EXPECT_EQ(Music()->volume(), 1.0f);
}

// Looping effects and voices fade along with the music. After 60 of the 120 frames p is 0.5, hence
// 0.75.
TEST_F(SoundManagerMusicTest, StopAllFadeFadesEverythingOutThenStopsIt) {
  auto sm = Manager();
  sm->PlayBGM("bgm/track");
  sm->PlaySELoop("se/click");
  sm->PlayVoice("voice/hello");
  sm->StopAllFade(2.0f);
  Steps(60);
  EXPECT_NEAR(Music()->volume(), 0.75f, 1e-4f);
  Steps(61);  // the progress sums frame times, and 120 of them fall a hair short of 2 s
  EXPECT_EQ(Sources().size(), 1u) << "only the music source, without its clip";
  EXPECT_FALSE(Music()->clip());
  EXPECT_EQ(Music()->volume(), 0.0f);
  sm->PlayBGM("bgm/track");
  // The fade's zero does not stick to the music source; a new track starts at its own volume.
  EXPECT_EQ(Music()->volume(), 1.0f) << "until the next track";
}

// The 90 frames are 1.5 s, longer than either fade. Had the stop-all fade gone on, it would have
// taken the clip away by then.
TEST_F(SoundManagerMusicTest, ANewFadeStopsTheRunningOne) {
  auto sm = Manager();
  sm->PlayBGM("bgm/track");
  sm->PlaySE("se/chime");
  sm->StopAllFade(1.0f);
  Steps(6);
  sm->ChangeFadeBGM("bgm/track_b", 0.5f);
  Steps(90);
  EXPECT_EQ(Music()->clip()->name(), "track_b") << "the stop-all fade never finished";
  EXPECT_TRUE(Music()->isPlaying());
  EXPECT_EQ(Music()->volume(), 1.0f);
}

// The wait is counted in frames, not seconds. During it effects and voices are refused and the
// music stays paused; the 20th frame ends it and starts a fade-in of 1 s.
TEST_F(SoundManagerMusicTest, APauseSilencesTheMusicAndRefusesSoundsUntilTwentyFramesAfterTheResume) {
  auto sm = Manager();
  sm->PlayBGM("bgm/track", 0.8f);
  Steps(30);
  world().SetPaused(true);
  EXPECT_EQ(Music()->volume(), 0.0f);
  EXPECT_TRUE(Music()->isPaused());
  sm->PlaySE("se/click");
  sm->PlayVoice("voice/hello");
  EXPECT_EQ(Sources().size(), 1u);
  world().SetPaused(false);
  Steps(19);
  sm->PlaySE("se/click");
  EXPECT_EQ(Sources().size(), 1u) << "still refused in the 19th frame";
  EXPECT_TRUE(Music()->isPaused());
  Step();  // the 20th: the music resumes and everything fades in from 0
  EXPECT_TRUE(Music()->isPlaying());
  // The tolerance is a little more than one frame, 1/60 s, as the music may already have advanced
  // by one.
  EXPECT_NEAR(Music()->time(), 0.5f, 0.02f);
  EXPECT_EQ(Music()->volume(), 0.0f);
  sm->PlaySE("se/chime", 0, 1.0f);
  ASSERT_EQ(Sources().size(), 2u);
  auto chime = Sources().at(1);
  EXPECT_EQ(chime->volume(), 1.0f) << "a sound started during a fade begins at its normal volume";
  Steps(30);  // p = 0.5 gives 0.25
  EXPECT_NEAR(Music()->volume(), 0.25f * 0.8f, 1e-4f);
  // The running fade takes over the chime after its loud start and sets it to the same share as
  // the music.
  EXPECT_NEAR(chime->volume(), 0.25f, 1e-4f);
  Steps(31);  // 60 frame times fall a hair short of 1 s
  EXPECT_FLOAT_EQ(Music()->volume(), 0.8f);
}

// Shows that a second resume does not inherit the first one's count: the 29 frames since the first
// would be enough, the 19 since the second are not.
TEST_F(SoundManagerMusicTest, APauseDuringTheResumeWaitStartsTheWaitAnew) {
  auto sm = Manager();
  sm->PlayBGM("bgm/track");
  world().SetPaused(true);
  world().SetPaused(false);
  Steps(10);
  world().SetPaused(true);
  world().SetPaused(false);
  Steps(19);  // 29 frames after the first resume, 19 after the second
  sm->PlaySE("se/click");
  EXPECT_EQ(Sources().size(), 1u);
  Step();
  sm->PlaySE("se/click");
  EXPECT_EQ(Sources().size(), 2u);
  EXPECT_TRUE(Music()->isPlaying());
}

}  // namespace
