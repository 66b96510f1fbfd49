// The sound-effect schedule: delays on scaled time, repeats over a span, restarts on each
// activation.
#include "pimzu/Utilities/PlaySE.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/support/SoundFixture.h"

using namespace engine;

namespace {

class PlaySETest : public testing_support::SoundFixture {
 protected:
  PlaySETest() { Manager(); }
  // A schedule on an inactive object, so that it starts when activated.
  Ref<PlaySE> Schedule(std::vector<SEInfo> entries) {
    auto go = NewObject("Schedule");
    go->SetActive(false);
    auto p = go->AddComponent<PlaySE>();
    p->seInfoArray = std::move(entries);
    return p;
  }
  // Frames of 1/60 s in which a sound started, counted from the activation.
  std::vector<int> PlayFrames(const Ref<PlaySE>& p, int frames) {
    std::vector<int> out;
    std::size_t before = Sources().size();
    p->gameObject()->SetActive(true);
    for (int f = 1; f <= frames; ++f) {
      Step();
      const std::size_t now = Sources().size();
      for (std::size_t i = before; i < now; ++i) out.push_back(f);
      before = now;
    }
    return out;
  }
};

TEST_F(PlaySETest, EntriesPlayOnceAfterTheirDelayOrRepeatOverTheirSpan) {
  struct Case {
    SEInfo entry;
    std::vector<int> frames;
  };
  // Long sounds (1 s) so that nothing finishes and leaves the count within 80 frames.
  const Case cases[] = {
      {SEInfo(0.5f, 0, 0, "se/chime", 0), {30}},
      {SEInfo(0, 0, 0, "se/chime", 0), {1}},
      // A delay of 0 still ends in the next frame; the ticks count from there.
      {SEInfo(0, 1.0f, 0.25f, "se/chime", 0), {16, 31, 46, 61}},
      {SEInfo(0.5f, 0.5f, 0.25f, "se/chime", 0), {45, 60}},
  };
  for (const Case& c : cases) {
    auto p = Schedule({c.entry});
    EXPECT_EQ(PlayFrames(p, 80), c.frames) << "delay " << c.entry.Delay() << " time " << c.entry.Time();
    Object::DestroyImmediate(p->gameObject());
    Manager()->StopSE();
    Step();
  }
}

TEST_F(PlaySETest, EveryEntryStartsInTheSameCallAndTheLimitIsPassedOn) {
  auto p = Schedule({SEInfo(0.25f, 0, 0, "se/chime", 0), SEInfo(0.25f, 0, 0, "se/chime", 1),
                     SEInfo(0.1f, 0, 0, "se/click", 0)});
  EXPECT_EQ(PlayFrames(p, 20), (std::vector<int>{6, 15})) << "the second chime restarts the first";
  EXPECT_TRUE(Schedule({})->seInfoArray.empty());
}

TEST_F(PlaySETest, DeactivatingStopsTheScheduleAndActivatingStartsItAnew) {
  auto p = Schedule({SEInfo(0.5f, 0, 0, "se/chime", 0)});
  EXPECT_TRUE(PlayFrames(p, 20).empty());
  p->gameObject()->SetActive(false);
  Steps(30);
  EXPECT_EQ(PlayFrames(p, 40), std::vector<int>{30}) << "the delay runs again from the activation";
}

TEST_F(PlaySETest, AtTimeScaleZeroNothingElapses) {
  Time::set_timeScale(0);
  auto p = Schedule({SEInfo(0.1f, 0, 0, "se/chime", 0)});
  EXPECT_TRUE(PlayFrames(p, 60).empty());
  Time::set_timeScale(1);
}

TEST_F(PlaySETest, ARepeatWithNoIntervalIsRefusedWithOneError) {
  auto p = Schedule({SEInfo(0.1f, 1.0f, 0, "se/chime", 0), SEInfo(0.1f, 0, 0, "se/click", 0)});
  EXPECT_EQ(PlayFrames(p, 90), std::vector<int>{6});
  EXPECT_EQ(Errors(), std::vector<std::string>{"PlaySE Schedule: seInfoArray[0] (se/chime) repeats over 1 s with an "
                                               "interval of 0; refused"});
}

}  // namespace
