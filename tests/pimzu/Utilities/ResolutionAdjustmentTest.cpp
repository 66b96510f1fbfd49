/*
 * Checks a component that samples frame times and, when it is destroyed, shrinks the screen to 0.8
 * of its size if the median rate was below 50 fps. What it decides outlives it: the SavedRate in
 * the store, half of the first screen size in the LocalCacheManager, and process state that lets a
 * saved rate apply only once. The fixture resets all of these around each test. A test usually
 * goes through Adjuster(), which creates and starts the component, Play(), which feeds it frame
 * times, and End(), which destroys it and steps once so that the new size can be read.
 */
#include "pimzu/Utilities/ResolutionAdjustment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/screen/Screen.h"
#include "engine/screen/SplashScreen.h"
#include "pimzu/Managers/LocalCacheManager.h"
#include "pimzu/Managers/PimzuStorageManager.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempDataDir.h"

using namespace engine;
using Store = PimzuStorageManager;

namespace {

class ResolutionAdjustmentTest : public testing_support::HeadlessWorld {
 protected:
  ResolutionAdjustmentTest() {
    Store::Reset();
    LocalCacheManager::Clear();
    ResolutionAdjustment::ResetProcessState();
    Screen::ResetToDefaults();
    SplashScreen::ResetToDefaults();
    // The expected sizes follow from this one: 0.8 of it is 864 x 1536 and the floor, half of it,
    // is 540 x 960.
    Screen::set_size(1080, 1920);
    world().MakeCurrent();
  }
  ~ResolutionAdjustmentTest() override {
    Store::Reset();
    LocalCacheManager::Clear();
    ResolutionAdjustment::ResetProcessState();
    Screen::ResetToDefaults();
    SplashScreen::ResetToDefaults();
  }

  Ref<ResolutionAdjustment> Adjuster(bool loadOnly = false) {
    auto a = NewComponent<ResolutionAdjustment>("Adjuster");
    // Both fields are set before the step below, so that Start already sees them.
    a->isLoadOnly = loadOnly;
    a->offsetTime = 1;
    Step();  // its Start
    return a;
  }
  // Frames whose deltas cycle through `pattern`, long enough for the wait and the samples.
  void Play(const std::vector<double>& pattern, int frames = 400) {
    // The cycle restarts at the first entry on each call. With 0.01 s frames the default 400 still
    // make 4 s.
    for (int i = 0; i < frames; ++i) Step(pattern[static_cast<std::size_t>(i) % pattern.size()]);
  }
  // Destroys the adjuster, then shows the size the next frame reports.
  void End(const Ref<ResolutionAdjustment>& a) {
    Object::DestroyImmediate(a->gameObject());
    Step();
  }
  // An empty result means that no rate was ever saved, which the tests tell apart from a saved
  // value.
  std::optional<float> Saved() {
    if (!Store::Exists(PimzuStorageFilename::Settings_Data, "SavedRate")) return std::nullopt;
    return Store::Load<float>(PimzuStorageFilename::Settings_Data, "SavedRate");
  }
  // One period of a pattern for Play(), the slow frames first: Repeat(1, 0.03, 1, 0.01) gives
  // {0.03, 0.01}.
  static std::vector<double> Repeat(int slow, double slowDt, int fast, double fastDt) {
    std::vector<double> out(static_cast<std::size_t>(slow), slowDt);
    out.insert(out.end(), static_cast<std::size_t>(fast), fastDt);
    return out;
  }

  // As a member it is built before the constructor body and destroyed after the destructor body,
  // so the store is reset while the directory exists.
  testing_support::TempDataDir data_;
};

TEST_F(ResolutionAdjustmentTest, TheMedianFrameRateDecidesTheLoweringWhenDestroyed) {
  struct Case {
    const char* name;
    std::vector<double> pattern;
    bool lowered;
  };
  // The mixed patterns have periods of 2 and 45 frames, which both divide 90. Wherever the
  // sampling starts, 90 frames in a row therefore hold exactly 45 or 44 slow ones.
  const Case cases[] = {
      {"exactly 50 fps", {0.02}, false},
      {"49.75 fps", {0.0201}, true},
      // Of 90 samples the one at index 45 counts: the upper of the two middle ones.
      {"45 slow of 90", Repeat(1, 0.03, 1, 0.01), true},
      {"44 slow of 90", Repeat(22, 0.03, 23, 0.01), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store::Reset();
    // Blanks the data file, so that a rate saved by an earlier lowering case is not read back in
    // this one.
    data_.Write("Settings_Data.pimzu", "");
    LocalCacheManager::Clear();
    Screen::set_size(1080, 1920);
    auto a = Adjuster();
    Play(c.pattern);
    EXPECT_EQ(Screen::width(), 1080) << "nothing changes before the component goes";
    End(a);
    EXPECT_EQ(Screen::width(), c.lowered ? 864 : 1080);
    EXPECT_EQ(Screen::height(), c.lowered ? 1536 : 1920);
    EXPECT_EQ(Saved(), c.lowered ? std::optional<float>(0.8f) : std::nullopt);
  }
}

TEST_F(ResolutionAdjustmentTest, NothingIsMeasuredBeforeTheSplashEndsOrFromFramesAtTimeScaleZero) {
  SplashScreen::set_isFinished(false);
  auto a = Adjuster();
  Play({0.05});
  End(a);
  EXPECT_EQ(Screen::width(), 1080) << "the splash never ended";

  SplashScreen::set_isFinished(true);
  a = Adjuster();
  Play({0.05}, 25);  // past the 1 s wait: a few slow samples
  // From here the scaled delta is 0. At most 25 of the 90 samples can be slow, so the median one
  // is a zero.
  world().time().timeScale = 0;
  Play({0.05}, 100);  // the rest are 0, and 1 / 0 is no slow rate
  End(a);
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Saved(), std::nullopt);
}

TEST_F(ResolutionAdjustmentTest, SavedRateAppliesOncePerProcessAndLoweringsStopAtHalfTheFirstSize) {
  Store::Save<float>(PimzuStorageFilename::Settings_Data, "SavedRate", 0.64f);
  auto first = Adjuster();
  // The size set during Start is reported by the next frame.
  Step();
  EXPECT_EQ(Screen::width(), 691);  // 1080 x 0.64 = 691.2
  // 1920 x 0.64 = 1228.8; fractions are cut off, not rounded.
  EXPECT_EQ(Screen::height(), 1228);
  // The halves come from the size before the saved rate was applied: 1080 / 2, not 691 / 2.
  // Otherwise the floor would sink with every new process.
  EXPECT_EQ(LocalCacheManager::Load<int>("DefaultScreenHalfWidth"), 540);
  EXPECT_EQ(LocalCacheManager::Load<int>("DefaultScreenHalfHeight"), 960);
  Play({0.05});
  End(first);
  EXPECT_EQ(Screen::width(), 552);  // 691 x 0.8 = 552.8
  EXPECT_EQ(Screen::height(), 982);
  // The new rate is the old one times 0.8, here 0.512, so the next process reaches the lowered
  // size in one go.
  EXPECT_FLOAT_EQ(*Saved(), 0.64f * 0.8f);

  // A second adjuster neither records the size again nor applies the rate again.
  auto second = Adjuster();
  Step();
  EXPECT_EQ(Screen::width(), 552);
  EXPECT_EQ(LocalCacheManager::Load<int>("DefaultScreenHalfHeight"), 960);
  Play({0.05});
  End(second);
  // 552 x 0.8 = 441.6 lies below 540, and 982 x 0.8 = 785.6 below 960, so both sides end at the
  // recorded halves.
  EXPECT_EQ(Screen::width(), 540) << "441 is raised to the floor";
  EXPECT_EQ(Screen::height(), 960);

  // At the floor no measurement starts, so nothing more is lowered or saved.
  const float saved = *Saved();
  auto third = Adjuster();
  Play({0.05});
  End(third);
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(*Saved(), saved);
}

TEST_F(ResolutionAdjustmentTest, LoadOnlyAdjustersApplyTheSavedRateWhenDestroyedUnlessItWasApplied) {
  Store::Save<float>(PimzuStorageFilename::Settings_Data, "SavedRate", 0.8f);
  auto loadOnly = Adjuster(true);
  Play({0.05});
  EXPECT_EQ(Screen::width(), 1080) << "never measures, applies nothing at start";
  End(loadOnly);
  EXPECT_EQ(Screen::width(), 864);
  EXPECT_EQ(*Saved(), 0.8f) << "and saves nothing";
  // This one is destroyed right after its Start. Applying the rate a second time would give 864 x
  // 0.8 = 691.
  End(Adjuster(true));
  EXPECT_EQ(Screen::width(), 864) << "applied once per process";

  // Already applied by a measuring adjuster: a load-only one changes nothing.
  ResolutionAdjustment::ResetProcessState();
  LocalCacheManager::Clear();
  Screen::set_size(1080, 1920);
  auto measuring = Adjuster();
  Step();
  EXPECT_EQ(Screen::width(), 864);
  // It goes after two steps with nothing measured, so it lowers nothing itself and the size below
  // depends only on the load-only one.
  Object::DestroyImmediate(measuring->gameObject());
  End(Adjuster(true));
  EXPECT_EQ(Screen::width(), 864);
}

TEST_F(ResolutionAdjustmentTest, UnusableSavedRatesAreIgnoredWithAWarningAndLargeOnesCountAsOne) {
  struct Case {
    const char* name;
    const char* file;  // the Settings_Data file
    int warnings;
  };
  // The file is JSON inside JSON: each entry has a tag and a data string, which is itself a list
  // envelope holding the rate. 1e30 is a valid number and is only clamped to 1, hence no warnings.
  const Case cases[] = {
      {"NaN", R"({"target":[{"tag":"SavedRate","data":"{\"target\":[NaN]}"}]})", 2},
      {"-1", R"({"target":[{"tag":"SavedRate","data":"{\"target\":[-1]}"}]})", 2},
      {"0", R"({"target":[{"tag":"SavedRate","data":"{\"target\":[0]}"}]})", 2},
      {"a text", R"({"target":[{"tag":"SavedRate","data":"{\"target\":[\"0.5\"]}"}]})", 2},
      {"1e30", R"({"target":[{"tag":"SavedRate","data":"{\"target\":[1e30]}"}]})", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store::Reset();
    LocalCacheManager::Clear();
    ResolutionAdjustment::ResetProcessState();
    Screen::set_size(1080, 1920);
    data_.Write("Settings_Data.pimzu", c.file);
    // Cleared just before the adjuster is made, so the count below covers its whole life, from
    // Start to destruction.
    log().Clear();
    auto a = Adjuster();
    Step();
    // Neither an ignored rate nor one clamped to 1 changes the size at start.
    EXPECT_EQ(Screen::width(), 1080);
    Play({0.05});
    End(a);
    // Lowered from the current size; the new rate is 0.8 of 1 (absent or clamped).
    EXPECT_EQ(Screen::width(), 864);
    EXPECT_EQ(*Saved(), 0.8f);
    EXPECT_EQ(static_cast<int>(log().Texts(LogLevel::Warning).size()), c.warnings);
    EXPECT_TRUE(Errors().empty());
  }
}

}  // namespace
