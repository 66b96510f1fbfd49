// The real pack played by the autoplay bot from a fresh data folder: stage 1 from the first
// step to NEXT, and the start of stage 2.
#include <gtest/gtest.h>

#include "app/AutoplayBot.h"
#include "engine/base/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/screen/Screen.h"
#include "engine/sdk/Quorvane.h"
#include "pimzu/Managers/PimzuStorageManager.h"
#include "tests/support/TempDataDir.h"

using namespace engine;

TEST(AutoplayEndToEnd, PlaysStageOneThroughUpgradesAndTheWallIntoStageTwo) {
  testing_support::TempDataDir data;
  PimzuStorageManager::Reset();  // the store caches its files for the process
  Screen::ResetToDefaults();
  Quorvane::SetSettings({});
  ScopedLogCapture log;
  AutoplayBot::Result result;
  {
    Runtime runtime(std::make_shared<ManualClock>());
    runtime.Boot("Main");
    AutoplayBot bot(runtime);
    result = bot.PlayStageOne();
  }
  std::string steps;
  for (const auto& s : result.steps) steps += "\n  " + s;
  EXPECT_TRUE(result.passed) << result.failure << steps;
  EXPECT_LE(result.seconds, AutoplayBot::kTimeLimit) << steps;
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
  for (const auto& e : log->Texts(LogLevel::Error)) ADD_FAILURE() << e;
  EXPECT_EQ(data.Read("Main_Data.pimzu"), R"({"target":[{"tag":"STAGE_NUM","data":"{\"target\":[2]}"}]})");
}
