// The pack's button feedback, heard: the bot's taps on POWER, MAGNET and NEXT each mix one
// click on the loopback device and ask the phone for a light vibration.
#include <gtest/gtest.h>

#include <cmath>

#include "app/AutoplayBot.h"
#include "engine/android/DesktopJavaBridge.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/screen/Screen.h"
#include "engine/sdk/Quorvane.h"
#include "pimzu/Managers/PimzuStorageManager.h"
#include "tests/support/TempDataDir.h"

using namespace engine;

TEST(PackSound, EveryFeedbackButtonTapIsOneClickAndOneLightVibration) {
  testing_support::TempDataDir data;
  PimzuStorageManager::Reset();
  Screen::ResetToDefaults();
  Quorvane::SetSettings({});
  DesktopJavaBridge::Shared()->ClearRecords();
  ScopedLogCapture log;
  std::vector<float> mixed;
  int rate = 0;
  {
    Runtime runtime(std::make_shared<ManualClock>());
    runtime.Boot("Main");
    AudioSystem& audio = runtime.world().GetSystem<AudioSystem>();
    audio.set_capture(true);
    rate = audio.outputSampleRate();
    AutoplayBot bot(runtime);
    ASSERT_TRUE(bot.PlayStageOne().passed);
    mixed = audio.captured();
  }
  // Bursts of sound: runs of loud frames, apart by more than 0.2 s of quiet.
  std::vector<double> starts;
  double lastLoud = -1;
  for (std::size_t i = 0; i + 1 < mixed.size(); i += 2) {
    if (std::fabs(mixed[i]) < 1e-3f && std::fabs(mixed[i + 1]) < 1e-3f) continue;
    const double t = static_cast<double>(i / 2) / rate;
    if (lastLoud < 0 || t - lastLoud > 0.2) starts.push_back(t);
    lastLoud = t;
  }
  ASSERT_EQ(starts.size(), 3u) << "power, magnet, next";
  EXPECT_GT(starts[0], 30.0) << "nothing sounds before the house";
  EXPECT_NEAR(starts[1] - starts[0], 1.3, 0.5);
  const auto vibrations = DesktopJavaBridge::Shared()->vibrations();
  ASSERT_EQ(vibrations.size(), 3u);
  for (const auto& v : vibrations) {
    EXPECT_EQ(v.kind, DesktopJavaBridge::Vibration::Kind::Plain);
    EXPECT_EQ(v.milliseconds, 10) << "OnceWeak below SDK level 26";
  }
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
}
