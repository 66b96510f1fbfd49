/*
 * Checks that a requested screenshot becomes a PNG in the data folder when a frame finishes, not
 * when it is asked for. Tests ask through ScreenCapture or schedule on the RenderSystem, step the
 * headless world, then look for files in a temporary folder. Bad names must leave one error in the
 * log and no file.
 */
#include "engine/render/ScreenCapture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Coroutine.h"
#include "engine/io/File.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/screen/Screen.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempDataDir.h"

using namespace engine;

namespace {

class ScreenCaptureTest : public testing_support::HeadlessWorld {
 protected:
  // Screen settings are global, so they are reset before the test sets its own size and again in
  // the destructor. The uneven 54 by 96 would expose swapped width and height.
  ScreenCaptureTest() {
    Screen::ResetToDefaults();
    Screen::set_size(54, 96);
    world().MakeCurrent();
  }
  ~ScreenCaptureTest() override { Screen::ResetToDefaults(); }
  testing_support::TempDataDir data_;
};

struct EndOfFrameShot : MonoBehaviour {
  Routine Shoot() {
    co_await WaitForEndOfFrame();
    ScreenCapture::CaptureScreenshot("end.png");
  }
  void Start() override { StartCoroutine(Shoot()); }
};

TEST_F(ScreenCaptureTest, WritesTheFrameAsPngIntoTheDataFolderAtTheEndOfTheFrame) {
  ScreenCapture::CaptureScreenshot("ScreenShot.png");
  EXPECT_FALSE(File::Exists(data_.File("ScreenShot.png"))) << "not before the frame ends";
  Step();
  ASSERT_TRUE(File::Exists(data_.File("ScreenShot.png")));
  Texture2D png(1, 1);
  ASSERT_TRUE(png.LoadImage(File::ReadAllBytes(data_.File("ScreenShot.png"))));
  EXPECT_EQ(png.width(), 54);
  EXPECT_EQ(png.height(), 96);
  // A capture asked for after the frame's end-of-frame wait still lands in that frame.
  NewComponent<EndOfFrameShot>();
  Step();
  EXPECT_TRUE(File::Exists(data_.File("end.png")));
  // Nothing but the files: no temporaries left behind.
  int files = 0;
  // is_regular_file() gives a bool, so each file adds 1 and folders add 0.
  for (const auto& entry : std::filesystem::directory_iterator(data_.path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 2);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ScreenCaptureTest, AScheduledScreenshotWaitsForItsFrame) {
  RenderSystem& renderer = world().GetSystem<RenderSystem>();
  renderer.ScheduleScreenshot(3, data_.File("third.png"));
  // With a delay of 3, two steps leave the request pending and the third writes the file.
  Steps(2);
  EXPECT_FALSE(File::Exists(data_.File("third.png")));
  EXPECT_EQ(renderer.scheduledScreenshots(), 1u);
  Step();
  EXPECT_TRUE(File::Exists(data_.File("third.png")));
  EXPECT_EQ(renderer.scheduledScreenshots(), 0u);
}

TEST_F(ScreenCaptureTest, OnlyBareFileNamesAreTaken) {
  for (const char* bad : {"", ".", "..", "../escape.png", "dir/shot.png", "/tmp/shot.png", "a b.png", "shot\n.png",
                          "sh\\ot.png", "ünï.png"}) {
    // Emptying the log on each pass ties the single expected error to the name just tried.
    log().Clear();
    ScreenCapture::CaptureScreenshot(bad);
    EXPECT_EQ(Errors().size(), 1u) << bad;
  }
  EXPECT_TRUE(ScreenCapture::IsValidFileName("Shot_01-a.b.png"));
  // Two leading dots are fine in a longer name; only the whole names "." and ".." are refused.
  EXPECT_TRUE(ScreenCapture::IsValidFileName("..png"));
  // A name wrongly accepted would write its file during this step, so the folder is counted
  // afterwards.
  Step();
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(data_.path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 0);
  // This path lies outside the data folder, where the count above cannot see it.
  EXPECT_FALSE(File::Exists(data_.path() + "/../escape.png"));
}

}  // namespace
