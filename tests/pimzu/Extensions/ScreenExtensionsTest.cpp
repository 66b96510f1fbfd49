/*
 * Sets up a simulated screen and checks what ScreenExtensions derives from it: narrowness,
 * safe-area insets, forced orientation and the simplified device orientation. Most tests write the
 * static Screen values first and then call the helper, while the phone recognition test feeds its
 * sizes through a desktop Java bridge. The rotation tests also need a live host component and
 * Step(), because part of that work happens one frame after the call.
 */
#include <gtest/gtest.h>

#include "engine/android/DesktopJavaBridge.h"
#include "engine/android/JavaBridge.h"
#include "engine/screen/Screen.h"
#include "pimzu/Extensions/ScreenExtensions.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {
class Host : public MonoBehaviour {};

class ScreenFunctions : public testing_support::HeadlessWorld {
 protected:
  // Screen holds static state, so it is reset on both sides of a test; otherwise a size or
  // orientation set here would leak into whichever test runs next.
  ScreenFunctions() { Screen::ResetToDefaults(); }
  ~ScreenFunctions() override { Screen::ResetToDefaults(); }
};
}  // namespace

TEST_F(ScreenFunctions, NarrowScreensAreTallerThanSixteenByNine) {
  struct Case {
    int w, h;
    bool narrow;
  };
  // The limit lies slightly above 16:9: 1932/1080 = 1.789 is still not narrow, while 1611/900 =
  // 1.79 is. The longer side is compared with the shorter, so 2340 x 1080 counts too.
  const Case cases[] = {{1080, 1920, false}, {1920, 1080, false}, {1080, 2160, true}, {1080, 2340, true},
                        {900, 1611, true},   {1080, 1932, false}, {2340, 1080, true}};
  for (const auto& c : cases) {
    Screen::set_size(c.w, c.h);
    EXPECT_EQ(ScreenExtensions::IsNarrowScreen(), c.narrow) << c.w << "x" << c.h;
  }
}

TEST_F(ScreenFunctions, SafeAreaInsetsAreInUnitsOfTheSafeAreaHeight) {
  Screen::set_size(1125, 2436);
  EXPECT_FALSE(ScreenExtensions::HasSafeArea());
  Screen::set_safeArea(Rect(0, 102, 1125, 2202));
  EXPECT_TRUE(ScreenExtensions::HasSafeArea());
  // In pixels the insets are 2436 - 102 - 2202 = 132 at the top and 102 at the bottom; the helpers
  // return scaled whole numbers instead.
  EXPECT_EQ(ScreenExtensions::GetSafeAreaTop(), 68);
  EXPECT_EQ(ScreenExtensions::GetSafeAreaBottom(), 52);
  EXPECT_FLOAT_EQ(ScreenExtensions::GetSafeArea().y, 102);
  // A square screen compares the widths.
  Screen::set_size(1000, 1000);
  // The width matches the screen's 1000, so the 100 missing pixels of height go unnoticed.
  Screen::set_safeArea(Rect(0, 50, 1000, 900));
  EXPECT_FALSE(ScreenExtensions::HasSafeArea());
}

TEST_F(ScreenFunctions, NotchedPhonesAreRecognisedByTheActivitysPixelSize) {
  auto bridge = DesktopJavaBridge::Shared();
  ScopedJavaBridge scoped(bridge);
  bridge->SetScreenSize(2436, 1125, 812, 375);
  EXPECT_TRUE(ScreenExtensions::IsiPhoneX());
  bridge->SetScreenSize(1080, 1920, 360, 640);
  EXPECT_FALSE(ScreenExtensions::IsiPhoneX());
}

TEST_F(ScreenFunctions, ForcedOrientationReturnsToAutoRotationOneFrameLater) {
  auto host = NewComponent<Host>();
  Screen::set_orientation(ScreenOrientation::Portrait);
  // Portrait is not permitted under LandscapeOnly, so the screen is turned at once and
  // auto-rotation stays off until the next frame.
  ScreenExtensions::ChangeScreenRotateState(*host, ScreenRotateState::LandscapeOnly);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
  EXPECT_FALSE(Screen::isAutoRotating());
  EXPECT_FALSE(Screen::autorotateToPortrait());
  EXPECT_TRUE(Screen::autorotateToLandscapeRight());
  Step();
  EXPECT_TRUE(Screen::isAutoRotating());
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);

  // Already allowed: only the permissions change.
  Screen::set_orientation(ScreenOrientation::LandscapeRight);
  // Fixing LandscapeRight above ended auto-rotation. As that side is permitted, the call neither
  // turns the screen nor switches rotation back on.
  ScreenExtensions::ChangeScreenRotateState(*host, ScreenRotateState::LandscapeOnly);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeRight);
  EXPECT_FALSE(Screen::isAutoRotating());

  ScreenExtensions::ChangeScreenRotateState(*host, ScreenRotateState::PortraitOnly);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
  EXPECT_TRUE(Screen::autorotateToPortraitUpsideDown());
  EXPECT_FALSE(Screen::autorotateToLandscapeLeft());
}

TEST_F(ScreenFunctions, AnInactiveHostKeepsTheForcedOrientation) {
  auto host = NewComponent<Host>();
  Screen::set_orientation(ScreenOrientation::LandscapeLeft);
  ScreenExtensions::ChangeScreenRotateState(*host, ScreenRotateState::PortraitOnly);
  // The return to auto-rotation depends on the host, so deactivating it after the call but before
  // the frame leaves the screen pinned to Portrait.
  host->gameObject()->SetActive(false);
  Step();
  EXPECT_FALSE(Screen::isAutoRotating());
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
}

TEST_F(ScreenFunctions, DeviceOrientationReducesToPortraitOrLandscape) {
  using D = DeviceOrientation;
  using S = SimpleDeviceOrientation;
  Screen::set_size(1080, 1920);
  EXPECT_EQ(ScreenExtensions::DeviceOrientationToSimpleDeviceOrientation(D::PortraitUpsideDown), S::Portrait);
  EXPECT_EQ(ScreenExtensions::DeviceOrientationToSimpleDeviceOrientation(D::LandscapeRight), S::Landscape);
  // FaceUp says nothing about rotation, so the screen's shape decides: 1080 x 1920 is portrait.
  // The square below counts as landscape.
  EXPECT_EQ(ScreenExtensions::DeviceOrientationToSimpleDeviceOrientation(D::FaceUp), S::Portrait);
  Screen::set_size(1000, 1000);
  EXPECT_EQ(ScreenExtensions::DeviceOrientationToSimpleDeviceOrientation(D::Unknown), S::Landscape);
}
