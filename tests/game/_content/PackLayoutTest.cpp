// The real pack's HUD and panels at a 16:9 screen and at a tall notched one: every element
// lies inside the screen and its safe area. Rendered offscreen where a GL context can be
// made; SANDGAME_LAYOUT_SHOTS names a folder that keeps the pictures for a look.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "engine/base/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/io/File.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/screen/Screen.h"
#include "engine/sdk/Quorvane.h"
#include "engine/ui/RectTransform.h"
#include "game/ResultPanel.h"
#include "game/UpgradePanel.h"
#include "pimzu/Managers/PimzuStorageManager.h"
#include "tests/support/GpuContext.h"
#include "tests/support/TempDataDir.h"

using namespace engine;

namespace {

// Boots the real "Main" scene at two screen shapes and measures UI rectangles in screen pixels.
// The size and safe area are set before the boot; the test then checks the HUD, opens the upgrade
// panel and the result panel in turn, and checks their parts. With a GL device it also schedules a
// screenshot of each panel and reads the files back once the runtime is gone. The screen and the
// default render device are static state, so TearDown resets them even when an ASSERT leaves the
// body early.
struct Layout {
  int width, height;
  Rect safeArea;
  // GoogleTest finds this by argument-dependent lookup and uses it to show the parameter readably
  // in failures.
  friend void PrintTo(const Layout& l, std::ostream* os) {
    *os << l.width << " x " << l.height << ", safe area " << l.safeArea.ToString();
  }
};

class PackLayout : public ::testing::TestWithParam<Layout> {
 protected:
  void TearDown() override {
    RenderSystem::SetDefaultDevice(nullptr);
    Screen::ResetToDefaults();
  }
};

Rect ScreenRect(const Ref<GameObject>& canvas, const std::string& path) {
  auto t = canvas->transform()->Find(path);
  EXPECT_TRUE(t) << path;
  // The failure above is not fatal, so an empty rectangle goes back; the width check in
  // ExpectInside then fails as well.
  if (!t) return {};
  // Overlay canvas: world x and y are screen pixels.
  const auto c = t.As<RectTransform>()->GetWorldCorners();
  // Corners 0 and 2 are diagonally opposite, so their difference is the width and height.
  return Rect(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
}

void ExpectInside(const Rect& r, const Rect& area, const std::string& what) {
  // Half a pixel of tolerance: on a 540 wide area a right edge at 540.4 passes and one at 540.6
  // fails.
  constexpr float kSlack = 0.5f;
  EXPECT_GE(r.xMin(), area.xMin() - kSlack) << what << " " << r.ToString() << " in " << area.ToString();
  EXPECT_GE(r.yMin(), area.yMin() - kSlack) << what << " " << r.ToString() << " in " << area.ToString();
  EXPECT_LE(r.xMax(), area.xMax() + kSlack) << what << " " << r.ToString() << " in " << area.ToString();
  EXPECT_LE(r.yMax(), area.yMax() + kSlack) << what << " " << r.ToString() << " in " << area.ToString();
  // A collapsed element could pass all four edge checks, so the width is tested too.
  EXPECT_GT(r.width, 0) << what;
}

TEST_P(PackLayout, HudAndPanelsSitInsideTheScreenAndTheSafeArea) {
  const Layout layout = GetParam();
  testing_support::TempDataDir data;
  PimzuStorageManager::Reset();
  Quorvane::SetSettings({});
  // Null where no GL context can be made; the rectangles are still checked, and only the pictures
  // are left out.
  RenderDevice* gpu = testing_support::SharedGpuDevice();
  RenderSystem::SetDefaultDevice(gpu);
  Screen::ResetToDefaults();
  Screen::set_size(layout.width, layout.height);
  Screen::set_safeArea(layout.safeArea);
  const Rect screen(0, 0, static_cast<float>(layout.width), static_cast<float>(layout.height));

  const char* keep = std::getenv("SANDGAME_LAYOUT_SHOTS");
  const std::filesystem::path folder = keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path();
  const std::string size = std::to_string(layout.width) + "x" + std::to_string(layout.height);
  // In the temporary folder the process id keeps parallel runs from overwriting each other's
  // pictures; kept pictures have a fixed name, so a later run replaces them.
  const std::string stem = keep ? "layout-" + size : "sandgame-layout-" + std::to_string(::getpid()) + "-" + size;
  const std::string shots[] = {(folder / (stem + "-upgrade.png")).string(), (folder / (stem + "-result.png")).string()};

  ScopedLogCapture log;
  {
    Runtime runtime(std::make_shared<ManualClock>());
    runtime.Boot("Main");
    runtime.RunFrames(10);
    auto canvas = GameObject::Find("Canvas");
    ASSERT_TRUE(canvas);
    for (const char* hud : {"SafeArea/LevelText", "SafeArea/CoinText", "SafeArea/CoinText/CoinIcon"}) {
      ExpectInside(ScreenRect(canvas, hud), screen, hud);
      ExpectInside(ScreenRect(canvas, hud), layout.safeArea, hud);
    }

    canvas->transform()->Find("UpgradePanel")->GetComponent<UpgradePanel>()->Show();
    RenderSystem& renderer = runtime.world().GetSystem<RenderSystem>();
    // Due two frames ahead while three are run, so the frame for the picture passes before the
    // panel is hidden. From frame 10 it is due at 12 and the run ends at 13.
    if (gpu) renderer.ScheduleScreenshot(runtime.world().time().frameCount + 2, shots[0]);
    runtime.RunFrames(3);
    for (const char* part : {"UpgradePanel/SafeArea/Window", "UpgradePanel/SafeArea/Window/button_power",
                             "UpgradePanel/SafeArea/Window/button_magnet", "UpgradePanel/SafeArea/Window/button_close",
                             "UpgradePanel/SafeArea/Window/Title"})
      ExpectInside(ScreenRect(canvas, part), layout.safeArea, part);
    // The dim must match the full screen, not the safe area, so notch margins are darkened too.
    EXPECT_EQ(ScreenRect(canvas, "UpgradePanel/button_mask").ToString(), screen.ToString())
        << "the dim covers the whole screen";
    canvas->transform()->Find("UpgradePanel")->GetComponent<UpgradePanel>()->Hide();

    canvas->transform()->Find("ResultPanel")->GetComponent<ResultPanel>()->Show();
    if (gpu) renderer.ScheduleScreenshot(runtime.world().time().frameCount + 2, shots[1]);
    runtime.RunFrames(3);
    for (const char* part : {"ResultPanel/SafeArea/Title", "ResultPanel/SafeArea/button_next"})
      ExpectInside(ScreenRect(canvas, part), layout.safeArea, part);
    // Shut down inside the block so that errors logged during shutdown are in the count below.
    runtime.Shutdown();
  }
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
  for (const auto& e : log->Texts(LogLevel::Error)) ADD_FAILURE() << e;

  // Comes after the rectangle checks, so their failures still count; a failed test is not turned
  // into a skipped one.
  if (!gpu) GTEST_SKIP() << "no offscreen GL context: rectangles checked, nothing rendered";
  for (const std::string& shot : shots) {
    Texture2D png(1, 1);
    ASSERT_TRUE(png.LoadImage(File::ReadAllBytes(shot))) << shot;
    EXPECT_EQ(png.width(), layout.width);
    EXPECT_EQ(png.height(), layout.height);
    // Pictures are deleted only from the temporary folder, not from one the user named.
    if (!keep) std::filesystem::remove(shot);
  }
}

// The second safe area runs from y 100 to 2210, leaving margins of 100 and 130 pixels on a 2340
// high screen; the first equals its screen.
INSTANTIATE_TEST_SUITE_P(Screens, PackLayout,
                         ::testing::Values(Layout{540, 960, Rect(0, 0, 540, 960)},
                                           Layout{1080, 2340, Rect(0, 100, 1080, 2110)}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
