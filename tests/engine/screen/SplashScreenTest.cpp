#include "engine/screen/SplashScreen.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/screen/Screen.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

class SplashScreenTest : public testing_support::HeadlessWorld {
 protected:
  SplashScreenTest() {
    SplashScreen::ResetToDefaults();
    world().MakeCurrent();
  }
  ~SplashScreenTest() override { SplashScreen::ResetToDefaults(); }
};

TEST_F(SplashScreenTest, FinishedAfterItsDurationOfRealTimeAtOnceOnDesktop) {
  EXPECT_TRUE(SplashScreen::isFinished()) << "no splash on desktop";
  SplashScreen::set_duration(0.5f);
  EXPECT_FALSE(SplashScreen::isFinished());
  Steps(29);  // 0.483 s
  EXPECT_FALSE(SplashScreen::isFinished());
  Steps(2);
  EXPECT_TRUE(SplashScreen::isFinished());
  // Scaled time does not count: the splash runs on real time.
  SplashScreen::set_duration(1.0f);
  world().time().timeScale = 0;
  Steps(31);
  EXPECT_TRUE(SplashScreen::isFinished());
}

TEST_F(SplashScreenTest, TestsHoldTheFlagAndBadDurationsAreRefused) {
  SplashScreen::set_isFinished(false);
  Steps(100);
  EXPECT_FALSE(SplashScreen::isFinished());
  SplashScreen::set_isFinished(true);
  EXPECT_TRUE(SplashScreen::isFinished());
  SplashScreen::ResetToDefaults();
  for (float bad : {-1.0f, NAN, INFINITY}) SplashScreen::set_duration(bad);
  EXPECT_EQ(Errors().size(), 3u);
  EXPECT_EQ(SplashScreen::duration(), 0.0f);
}

}  // namespace
