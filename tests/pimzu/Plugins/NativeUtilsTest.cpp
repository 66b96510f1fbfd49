/*
 * Checks how the native helpers turn plain calls into Java calls: which vibration form is used at
 * which SDK level, in what order the platform is asked, and how answers are converted to integers.
 * Most tests install a fake bridge that records calls as text, returns preset answers, throws on
 * request and counts live references. The last test uses the process-wide desktop bridge instead,
 * so it clears the records before and after itself.
 */
#include "pimzu/Plugins/NativeUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/android/DesktopJavaBridge.h"
#include "engine/base/Debug.h"
#include "tests/support/FakeJavaBridge.h"

using testing_support::FakeJavaBridge;

namespace {

class NativeUtilsTest : public ::testing::Test {
 protected:
  std::shared_ptr<FakeJavaBridge> fake_ = std::make_shared<FakeJavaBridge>();
  engine::ScopedJavaBridge scope_{fake_};
};

TEST_F(NativeUtilsTest, PatternsPerSdkLevel) {
  // One expected argument of vibrate for each range of SDK levels; the fake writes effects and
  // durations as text.
  struct Case {
    VibrationType type;
    const char* level30;
    const char* level28;
    const char* level25;
  };
  const Case cases[] = {
      {VibrationType::Once, "effect:createPredefined(0)", "effect:createOneShot(20L, -1)", "20L"},
      {VibrationType::OnceStrong, "effect:createPredefined(5)", "effect:createOneShot(50L, -1)", "50L"},
      {VibrationType::OnceWeak, "effect:createPredefined(2)", "effect:createOneShot(10L, -1)", "10L"},
      {VibrationType::DoubleStrong, "effect:createPredefined(1)", "effect:createOneShot(80L, -1)", "80L"},
      {VibrationType::DoubleWeak, "effect:createOneShot(100L, -1)", "effect:createOneShot(100L, -1)", "100L"},
      {VibrationType::Triple, "effect:createOneShot(200L, -1)", "effect:createOneShot(200L, -1)", "200L"},
  };
  for (const Case& c : cases) {
    // The levels lie on both sides of each switch: 29 and 30 may use a predefined effect, 26 and
    // 28 a one-shot effect, and 25 the bare duration. DoubleWeak and Triple stay one-shot even at
    // 30.
    for (auto [level, expected] : {std::pair{30, c.level30}, {29, c.level30}, {28, c.level28}, {26, c.level28}, {25, c.level25}}) {
      // Cleared in each round, because the check below expects exactly one vibration.
      fake_->calls.clear();
      fake_->sdkLevel = level;
      NativeUtils::PlayVibration(c.type);
      EXPECT_EQ(fake_->Vibrations(), std::vector<std::string>{std::string("vibrate(") + expected + ")"})
          << "type " << static_cast<int>(c.type) << " at level " << level;
      EXPECT_EQ(fake_->liveReferences(), 0);
    }
  }
}

TEST_F(NativeUtilsTest, VibrationPathAsksTheActivityForTheVibratorAndReadsTheLevelTwice) {
  fake_->sdkLevel = 29;
  NativeUtils::PlayVibrationOnce();
  // The whole list is compared, so reordering the calls or caching the SDK level fails this test.
  // The two level reads come before and after the effect class is looked up, and the value read
  // from EFFECT_CLICK, 0 here, becomes the argument of createPredefined.
  EXPECT_EQ(fake_->calls, (std::vector<std::string>{
                              "CurrentActivity",
                              "CallObject activity.getSystemService(\"vibrator\")",
                              "FindClass android.os.Build$VERSION",
                              "GetStaticInt android.os.Build$VERSION.SDK_INT",
                              "FindClass android.os.VibrationEffect",
                              "FindClass android.os.Build$VERSION",
                              "GetStaticInt android.os.Build$VERSION.SDK_INT",
                              "GetStaticInt android.os.VibrationEffect.EFFECT_CLICK",
                              "CallStaticObject android.os.VibrationEffect.createPredefined(0)",
                              "CallVoid vibrator.vibrate(effect:createPredefined(0))",
                          }));
}

TEST_F(NativeUtilsTest, NoneTouchesNothing) {
  NativeUtils::PlayVibration(VibrationType::None);
  // A number cast to the enum without naming a pattern must behave like None and not even fetch
  // the activity.
  NativeUtils::PlayVibration(static_cast<VibrationType>(7));
  EXPECT_TRUE(fake_->calls.empty());
}

TEST_F(NativeUtilsTest, FailuresReachTheCallerWithoutFallbackAndReleaseEverything) {
  fake_->sdkLevel = 30;
  // Each text makes a different stage throw, from fetching the activity to building the effect.
  // OnceStrong at level 30 uses a predefined effect, so it passes through all five stages.
  for (const char* failing : {"createPredefined", "getSystemService", "SDK_INT", "android.os.VibrationEffect", "CurrentActivity"}) {
    fake_->calls.clear();
    fake_->throwOn = failing;
    EXPECT_THROW(NativeUtils::PlayVibrationOnceStrong(), engine::JavaException) << failing;
    EXPECT_TRUE(fake_->Vibrations().empty()) << failing;
    // References taken before the failing stage must be released while the exception unwinds.
    EXPECT_EQ(fake_->liveReferences(), 0) << failing;
  }
}

TEST_F(NativeUtilsTest, ActivityAnswersAreTruncated) {
  // Fractions are cut toward zero, so -3.7 gives -3 and not -4. NaN becomes 0 and 1e20 is held at
  // the largest int; a bare C++ cast would be undefined for both.
  fake_->activityFloats = {{"getWidthPixels", 1079.9f}, {"getHeightPixels", -3.7f},
                           {"getPointWidth", std::nanf("")}, {"getPointHeight", 1e20f}};
  EXPECT_EQ(NativeUtils::getWidth(), 1079);
  EXPECT_EQ(NativeUtils::getHeight(), -3);
  EXPECT_EQ(NativeUtils::getPointWidth(), 0);
  EXPECT_EQ(NativeUtils::getPointHeight(), 2147483647);
  // Milliseconds become whole seconds, also cut toward zero: 1999 gives 1 and -1999 gives -1.
  for (auto [ms, seconds] : {std::pair<std::int64_t, std::int64_t>{1999, 1}, {2000, 2}, {-1999, -1}, {0, 0}}) {
    fake_->elapsedRealtime = ms;
    EXPECT_EQ(NativeUtils::systemClockTime(), seconds) << ms;
  }
  NativeUtils::forceOrientationLandscape();
  EXPECT_EQ(fake_->calls.back(), "CallVoid activity.forceOrientationLandscape()");
  EXPECT_EQ(fake_->liveReferences(), 0);
}

TEST_F(NativeUtilsTest, ApiLevelIsLoggedAndTheNoOpsDoNothing) {
  fake_->sdkLevel = 33;
  engine::ScopedLogCapture log;
  EXPECT_EQ(NativeUtils::getAndroidApiLevel(), 33);
  EXPECT_EQ(log->Texts(engine::LogLevel::Info), std::vector<std::string>{"33"});
  fake_->calls.clear();
  EXPECT_FALSE(NativeUtils::enableReviewWindow());
  NativeUtils::ShowAlert("title", "message");
  NativeUtils::ScheduleNotification(10, "t", "m", 1);
  NativeUtils::PlayHapticEngine(1, 1, 1, 1, 3, 0.1f);
  EXPECT_TRUE(fake_->calls.empty());
  // Still the one entry from the level query, so the no-ops do not log either.
  EXPECT_EQ(log->Entries().size(), 1u);
}

TEST(NativeUtilsDesktopTest, DesktopBridgeRecordsVibrationAndOrientation) {
  auto desktop = engine::DesktopJavaBridge::Shared();
  engine::ScopedJavaBridge scope(nullptr);  // the default, desktop bridge
  desktop->ClearRecords();
  // Level 0 lies below 26, which is why the first vibration is expected as a plain duration.
  EXPECT_EQ(NativeUtils::getAndroidApiLevel(), 0);
  NativeUtils::PlayVibration(VibrationType::OnceStrong);
  NativeUtils::PlayVibration(VibrationType::Triple);
  auto v = desktop->vibrations();
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].kind, engine::DesktopJavaBridge::Vibration::Kind::Plain);
  EXPECT_EQ(v[0].milliseconds, 50);
  EXPECT_EQ(v[1].milliseconds, 200);

  desktop->SetScreenSize(2160, 3840, 1080, 1920);
  EXPECT_EQ(NativeUtils::getWidth(), 2160);
  EXPECT_EQ(NativeUtils::getHeight(), 3840);
  EXPECT_EQ(NativeUtils::getPointWidth(), 1080);
  EXPECT_EQ(NativeUtils::getPointHeight(), 1920);
  // The bridge is shared by the whole process, so the test does not leave the 2160 by 3840 screen
  // behind.
  desktop->SetScreenSize(1080, 1920, 1080, 1920);

  NativeUtils::forceOrientationPortrait();
  NativeUtils::forceOrientationPortrait();
  EXPECT_EQ(desktop->orientation(), engine::DesktopJavaBridge::Orientation::Portrait);
  NativeUtils::forceOrientationLandscape();
  EXPECT_EQ(desktop->orientation(), engine::DesktopJavaBridge::Orientation::Landscape);
  // Repeated requests are recorded too: two portrait and one landscape.
  EXPECT_EQ(desktop->orientationCalls().size(), 3u);
  EXPECT_GE(NativeUtils::systemClockTime(), 0);
  desktop->ClearRecords();
}

}  // namespace
