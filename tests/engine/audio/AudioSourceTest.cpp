/*
 * Plays generated clips through a headless world and checks timing, seeking, levels and lifetime
 * of audio sources. Stepping the world advances the sound by 1/60 s a frame, so durations are
 * checked as frame counts. Level tests switch capture on, step, and read the loudest mixed sample
 * through Peak, which also empties the capture.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/WavBytes.h"

using namespace engine;

namespace {

class AudioSourceTest : public testing_support::HeadlessWorld {
 protected:
  AudioSourceTest() { world().MakeCurrent(); }

  // A constant tone of `seconds` at 48 kHz (the device's rate: one input frame a mixed one).
  Ref<AudioClip> Clip(float seconds, float level = 0.5f) {
    // Rounded, not truncated, so a product that falls just below a whole number does not lose a
    // frame; 0.25 s gives 12000.
    const int frames = static_cast<int>(std::lround(seconds * 48000));
    return AudioClip::Create("tone", std::vector<float>(static_cast<std::size_t>(frames), level), 1, 48000);
  }
  // The clip is set after the component has been added, so nothing starts by itself and a test
  // calls Play when it is ready.
  Ref<AudioSource> Source(const Ref<AudioClip>& clip) {
    auto s = NewComponent<AudioSource>("Speaker");
    s->set_clip(clip);
    return s;
  }
  AudioSystem& audio() { return world().GetSystem<AudioSystem>(); }
  // The loudest sample of what was mixed since the last call.
  float Peak() {
    float peak = 0;
    for (float v : audio().captured()) peak = std::max(peak, std::fabs(v));
    // Without clearing, an earlier, louder stretch would hide every later drop in level. Capture
    // must be on, or the peak is simply 0.
    audio().ClearCapture();
    return peak;
  }
  // Frames of 1/60 s stepped until the source stops (at most `limit`).
  int FramesUntilStopped(const Ref<AudioSource>& s, int limit = 400) {
    // Counts the steps taken, the stopping one included. A source that outlasts the limit gives
    // -1, which no frame count equals.
    for (int n = 1; n <= limit; ++n) {
      Step();
      if (!s->isPlaying()) return n;
    }
    return -1;
  }
};

TEST_F(AudioSourceTest, PlaybackEndsOnTimeAtEveryPitchAndWhileMuted) {
  struct Case {
    float seconds;
    float pitch;
    bool mute;
    int frames;  // of 1/60 s
  };
  // The frame count is seconds / |pitch| * 60: half a second at pitch 0.5 takes 60, and one second
  // at -2 takes 30, as it would at 2.
  const Case cases[] = {
      {1.0f, 1.0f, false, 60}, {1.0f, 2.0f, false, 30}, {1.0f, 1.0f, true, 60},
      {0.5f, 0.5f, false, 60}, {1.0f, -2.0f, false, 30},
  };
  for (const Case& c : cases) {
    auto s = Source(Clip(c.seconds));
    s->set_pitch(c.pitch);
    s->set_mute(c.mute);
    s->Play();
    EXPECT_TRUE(s->isPlaying()) << "at once after Play";
    EXPECT_EQ(FramesUntilStopped(s), c.frames) << c.seconds << " s at pitch " << c.pitch << (c.mute ? " muted" : "");
    // Removed at once so that the next case starts without an old source.
    Object::DestroyImmediate(s->gameObject());
  }
}

TEST_F(AudioSourceTest, LoopingNeverEndsAndStopPauseAndUnPauseDoWhatTheySay) {
  auto s = Source(Clip(0.25f));
  s->set_loop(true);
  s->Play();
  // One second, four passes of the 0.25 s clip.
  Steps(60);
  EXPECT_TRUE(s->isPlaying());
  s->set_loop(false);
  // Turning looping off lets the current pass finish, which takes at most 0.25 s or 15 frames.
  EXPECT_LE(FramesUntilStopped(s), 15);

  s->Play();
  Steps(6);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  const float kept = s->time();
  // Six frames are 0.1 s. The position is kept while paused, so the 30 idle frames must not
  // shorten the rest.
  EXPECT_NEAR(kept, 0.1f, 1e-4f);
  Steps(30);
  EXPECT_FLOAT_EQ(s->time(), kept);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(FramesUntilStopped(s), 9);  // the 0.15 s left

  s->UnPause();  // not paused: nothing
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, TimeSeeksWhilePlayingAndSetsTheNextStartWhileStopped) {
  auto s = Source(Clip(1.0f));
  // A time set while stopped serves one start only: Play begins at 0.5 s and leaves 30 frames, and
  // the Play after that begins at 0.
  s->set_time(0.5f);
  EXPECT_EQ(s->time(), 0.5f);
  s->Play();
  EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
  EXPECT_EQ(FramesUntilStopped(s), 30);

  s->Play();  // from the start again
  Steps(6);
  s->set_time(0.9f);
  // A seek lands in the next mix; its end may show one block late.
  EXPECT_NEAR(FramesUntilStopped(s), 6, 1);

  s->set_time(-1.0f);
  EXPECT_EQ(s->time(), 0.0f);
  // Held inside the clip, below its length, not stored as given.
  s->set_time(5.0f);
  EXPECT_LT(s->time(), 1.0f);
  s->set_time(std::nanf(""));
  EXPECT_LT(s->time(), 1.0f);
  // Only the NaN is reported; the two out-of-range times are clamped silently.
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(AudioSourceTest, VolumeMuteAndTheMixerGroupScaleWhatIsMixed) {
  audio().set_capture(true);
  auto s = Source(Clip(2.0f, 0.8f));
  s->Play();
  Steps(3);
  // Later levels are compared with this measured peak, not with the clip's 0.8, so the test does
  // not depend on the mixer's own scaling.
  const float full = Peak();
  ASSERT_GT(full, 0.3f);

  s->set_volume(0.5f);
  Steps(3);
  // Read and thrown away, so the next Peak sees only samples mixed after the ramp.
  Peak();  // the change ramps in over a few samples
  Steps(3);
  EXPECT_NEAR(Peak(), full * 0.5f, full * 0.01f);

  auto group = NewAsset<AudioMixerGroup>("SE", 0.5f);
  s->set_outputAudioMixerGroup(group);
  Steps(3);
  Peak();
  Steps(3);
  // Source and group volumes multiply: 0.5 * 0.5 = 0.25 of full.
  EXPECT_NEAR(Peak(), full * 0.25f, full * 0.01f);
  group->set_volume(1.0f);  // applied by the next frame
  Steps(3);
  Peak();
  Steps(3);
  EXPECT_NEAR(Peak(), full * 0.5f, full * 0.01f);

  s->set_mute(true);
  Steps(2);
  Peak();
  Steps(3);
  EXPECT_EQ(Peak(), 0.0f);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, BadValuesAreHeldOrRefused) {
  auto s = NewComponent<AudioSource>();
  s->set_volume(3.0f);
  EXPECT_EQ(s->volume(), 1.0f);
  s->set_volume(-1.0f);
  EXPECT_EQ(s->volume(), 0.0f);
  s->set_volume(0.25f);
  s->set_volume(std::nanf(""));
  EXPECT_EQ(s->volume(), 0.25f);
  s->set_pitch(10.0f);
  EXPECT_EQ(s->pitch(), 3.0f);
  s->set_pitch(std::nanf(""));
  s->set_pitch(INFINITY);
  EXPECT_EQ(s->pitch(), 3.0f);
  // One for the NaN volume and two for the non-finite pitches. Finite values out of range are
  // clamped without an error.
  EXPECT_EQ(Errors().size(), 3u);

  // No clip, or a clip of no samples (which cannot be made): nothing plays.
  EXPECT_FALSE(AudioClip::Create("empty", {}, 1, 48000));
  // Three samples cannot fill whole stereo frames.
  EXPECT_FALSE(AudioClip::Create("odd", {0.1f, 0.2f, 0.3f}, 2, 48000));
  EXPECT_FALSE(AudioClip::Create("fast", {0.1f}, 1, 0));
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  // The three refused clips add one error each; Play without a clip adds none.
  EXPECT_EQ(Errors().size(), 6u);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingASourceStopsIt) {
  audio().set_capture(true);
  auto a = Source(Clip(2.0f));
  a->Play();
  a->set_enabled(false);
  EXPECT_FALSE(a->isPlaying());
  a->set_enabled(true);
  EXPECT_TRUE(a->isPlaying()) << "a source that plays on awake plays again when enabled";
  Object::Destroy(a);
  EXPECT_TRUE(a->isPlaying()) << "until the end of the frame";
  Step();
  EXPECT_FALSE(a);
  // Discards what was mixed before the source went, so the next peak covers only the time after
  // it.
  Peak();
  Steps(2);
  EXPECT_EQ(Peak(), 0.0f);
  EXPECT_EQ(audio().sourceCount(), 0u);
}

TEST_F(AudioSourceTest, ASourceWithAClipPlaysWhenEnabledUnlessTold) {
  auto go = NewObject("Speaker");
  // Kept inactive while the clip is set, so activating the object is the moment at which playing
  // on awake is decided.
  go->SetActive(false);
  auto s = go->AddComponent<AudioSource>();
  s->set_clip(Clip(1.0f));
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  go->SetActive(false);
  s->set_playOnAwake(false);
  go->SetActive(true);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, TheDevicePausesWithTheApplication) {
  audio().set_capture(true);
  auto s = Source(Clip(1.0f));
  s->Play();
  Steps(30);
  world().SetPaused(true);
  EXPECT_TRUE(s->isPlaying()) << "a paused device keeps its sources playing";
  const float before = s->time();
  // Half a second is exactly what is left of the clip, so mixing here would finish it and the 30
  // frames expected below would not remain.
  audio().RenderSeconds(0.5);  // nothing mixes while paused
  EXPECT_EQ(s->time(), before);
  world().SetPaused(false);
  EXPECT_EQ(FramesUntilStopped(s), 30);
}

TEST_F(AudioSourceTest, StereoClipsAndOtherRatesPlayForTheirLength) {
  auto stereo = AudioClip::Create("st", std::vector<float>(2 * 22050, 0.3f), 2, 22050);
  ASSERT_TRUE(stereo);
  // samples() counts frames, not floats: 44100 interleaved values are 22050 frames, or one second
  // at this rate.
  EXPECT_EQ(stereo->samples(), 22050);
  EXPECT_EQ(stereo->length(), 1.0f);
  auto s = Source(stereo);
  s->Play();
  EXPECT_EQ(FramesUntilStopped(s), 60);
}

}  // namespace
