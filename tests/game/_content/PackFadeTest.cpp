// The pack's fades as the screen shows them (what a screenshot reads): the stage opens under
// an opaque cover that fades in, and Next fades out before the reload.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/screen/Screen.h"
#include "engine/sdk/Quorvane.h"
#include "game/StageManager.h"
#include "pimzu/Managers/FadeManager.h"
#include "pimzu/Managers/PimzuStorageManager.h"
#include "tests/support/GpuContext.h"
#include "tests/support/TempDataDir.h"

using namespace engine;

namespace {

// The brightest channel over the whole screen.
int Brightest(RenderSystem& renderer) {
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  EXPECT_TRUE(renderer.ReadScreen(rgba, w, h));
  int most = 0;
  for (std::size_t i = 0; i < rgba.size(); i += 4)
    for (int c = 0; c < 3; ++c) most = std::max<int>(most, rgba[i + c]);
  return most;
}

}  // namespace

TEST(PackFade, TheStageOpensUnderTheCoverAndNextFadesOutBeforeTheReload) {
  REQUIRE_GPU_DEVICE(device);
  testing_support::TempDataDir data;
  PimzuStorageManager::Reset();
  Screen::ResetToDefaults();
  Screen::set_size(54, 96);
  Quorvane::SetSettings({});
  RenderSystem::SetDefaultDevice(device);
  ScopedLogCapture log;
  {
    Runtime runtime(std::make_shared<ManualClock>());
    runtime.Boot("Main");
    RenderSystem& renderer = runtime.world().GetSystem<RenderSystem>();
    runtime.RunFrames(1);
    EXPECT_EQ(Brightest(renderer), 0);  // the whole screen covered
    runtime.RunFrames(20);
    const int open = Brightest(renderer);
    EXPECT_GT(open, 100);
    EXPECT_FALSE(FadeManager::Instance()->IsFade());

    const auto loads = runtime.world().sceneLoadCount();
    Object::FindObjectOfType<StageManager>()->RestartGame();
    runtime.RunFrames(8);  // about half of the fade-out
    const int half = Brightest(renderer);
    EXPECT_LT(half, open * 3 / 4);
    EXPECT_GT(half, open / 4);
    EXPECT_EQ(runtime.world().sceneLoadCount(), loads);
    int more = 0;
    while (runtime.world().sceneLoadCount() == loads && more < 20) {
      runtime.RunFrames(1);
      ++more;
    }
    EXPECT_EQ(more, 7);  // 15 frames of 1/60 s: 0.5 s at two GUI events a frame
    EXPECT_EQ(runtime.world().sceneLoadCount(), loads + 1);
    runtime.RunFrames(1);
    EXPECT_EQ(Brightest(renderer), 0);  // the reloaded stage opens under its cover again
  }
  RenderSystem::SetDefaultDevice(nullptr);
  Screen::ResetToDefaults();
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
}
