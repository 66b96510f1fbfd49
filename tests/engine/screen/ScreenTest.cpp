#include "engine/screen/Screen.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/HeadlessWorld.h"

using namespace engine;
using testing_support::HeadlessWorld;

namespace {

class ScreenTest : public HeadlessWorld {
 protected:
  ScreenTest() {
    Screen::ResetToDefaults();
    Screen::set_size(1080, 1920);
  }
  ~ScreenTest() override { Screen::ResetToDefaults(); }
};

TEST_F(ScreenTest, SetResolutionReportsTheNewSizeFromTheNextFrame) {
  Step();
  Screen::SetResolution(864, 1536);
  EXPECT_EQ(Screen::width(), 1080);
  Step();
  EXPECT_EQ(Screen::width(), 864);
  EXPECT_EQ(Screen::height(), 1536);
  EXPECT_EQ(Screen::currentResolution().width, Screen::kDefaultWidth) << "the display keeps its mode";

  Screen::SetResolution(0, 100);
  Step();
  EXPECT_EQ(Screen::width(), 864);
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(ScreenTest, TheWindowKeepsItsSizeWhenTheRenderResolutionChanges) {
  Screen::SetWindowSize(1080, 1920, 540, 960);
  Screen::SetResolution(864, 1536);
  Step();
  EXPECT_EQ(Screen::width(), 864);
  EXPECT_EQ(Screen::windowWidth(), 1080);
  EXPECT_EQ(Screen::windowHeight(), 1920);
  EXPECT_EQ(Screen::windowPointWidth(), 540);
  EXPECT_EQ(Screen::windowPointHeight(), 960);
  Screen::set_size(720, 1280);  // headless: the render size is the window's
  EXPECT_EQ(Screen::windowWidth(), 720);
  EXPECT_EQ(Screen::windowPointHeight(), 1280);
}

TEST_F(ScreenTest, ASetResolutionOutlastsWindowResizes) {
  Screen::SetResolution(432, 768);
  Step();
  Screen::SetWindowSize(1000, 1000);  // the window is scaled to, not rendered at
  EXPECT_EQ(Screen::width(), 432);
  EXPECT_TRUE(Screen::resolutionSet());
  Screen::set_size(300, 400);  // an explicit size takes over again
  EXPECT_EQ(Screen::width(), 300);
  Screen::SetWindowSize(500, 600);
  EXPECT_EQ(Screen::width(), 500);
}

TEST_F(ScreenTest, SafeAreaIsTheWholeScreenUntilSetAndResetsOnANewSize) {
  EXPECT_EQ(Screen::safeArea().width, 1080);
  Screen::set_safeArea(Rect(0, 80, 1080, 1760));
  EXPECT_EQ(Screen::safeArea().y, 80);
  Screen::SetWindowSize(1920, 1080);
  Rect r = Screen::safeArea();
  EXPECT_EQ(r.y, 0);
  EXPECT_EQ(r.width, 1920);
  Screen::set_size(0, -5);
  EXPECT_EQ(Screen::width(), 1920) << "no size below 1";

  // Not a rectangle of pixels: refused with an error.
  Screen::set_safeArea(Rect(0, 80, 1920, 900));
  for (const Rect& bad : {Rect(std::nanf(""), 0, 10, 10), Rect(0, 0, INFINITY, 10), Rect(0, 0, 10, -1)})
    Screen::set_safeArea(bad);
  EXPECT_EQ(Screen::safeArea().y, 80);
  EXPECT_EQ(Screen::safeArea().height, 900);
  EXPECT_EQ(Errors().size(), 3u);
}

TEST_F(ScreenTest, AutoRotationKeepsAnAllowedOrientationElseTakesTheFirstAllowed) {
  Screen::set_orientation(ScreenOrientation::LandscapeLeft);
  Screen::set_orientation(ScreenOrientation::AutoRotation);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
  Screen::set_autorotateToLandscapeLeft(false);
  Screen::set_autorotateToLandscapeRight(false);
  Screen::set_autorotateToPortrait(false);
  Screen::set_orientation(ScreenOrientation::AutoRotation);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::PortraitUpsideDown);
  Screen::set_orientation(static_cast<ScreenOrientation>(9));
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::PortraitUpsideDown);
  EXPECT_EQ(Errors().size(), 1u);
}

}  // namespace
