/*
 * Checks how a CanvasScaler turns the screen size into a scale factor, and how a root canvas
 * divides the screen by that factor to size its own rect. The formula is tested directly through
 * ScaleFactorFor, then through live canvases that pick up a changed screen or scaler after a step.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;
using ui_testing::UIFixture;

namespace {

class CanvasTest : public UIFixture {};

TEST_F(CanvasTest, ScaleWithScreenSizeBlendsWidthAndHeightInLogSpace) {
  auto scaler = MakeCanvas()->GetComponent<CanvasScaler>();
  ASSERT_FALSE(scaler) << "a canvas has no scaler unless one is added";
  scaler = NewComponent<CanvasScaler>("Scaled");
  ASSERT_EQ(scaler->referenceResolution().x, 1080);
  ASSERT_EQ(scaler->referenceResolution().y, 1920);
  struct Case {
    float w, h, match, scale;
  };
  // The blend averages the logarithms of the width and height ratios. For 2160 x 1920 the ratios
  // are 2 and 1, so a match of 0.5 gives 2^0.5.
  const Case cases[] = {
      {1080, 1920, 0, 1},     {540, 960, 0.3f, 0.5f},      {2160, 1920, 0, 2},  {2160, 1920, 1, 1},
      {2160, 1920, 0.5f, std::sqrt(2.0f)},                 {1080, 3840, 0.5f, std::sqrt(2.0f)},
      {2160, 960, 0.5f, 1},  // a linear blend would give 1.25
      {1080, 2340, 0, 1},     {1080, 2340, 1, 2340.0f / 1920.0f},
  };
  for (const Case& c : cases) {
    scaler->set_matchWidthOrHeight(c.match);
    EXPECT_NEAR(scaler->ScaleFactorFor({c.w, c.h}), c.scale, 1e-5) << c.w << " x " << c.h << " match " << c.match;
  }
  // Here the ratios are 2 and 0.5: Expand takes the smaller and Shrink the larger. The match value
  // left by the last case plays no part.
  scaler->set_screenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
  EXPECT_FLOAT_EQ(scaler->ScaleFactorFor({2160, 960}), 0.5f);
  scaler->set_screenMatchMode(CanvasScaler::ScreenMatchMode::Shrink);
  EXPECT_FLOAT_EQ(scaler->ScaleFactorFor({2160, 960}), 2);
}

TEST_F(CanvasTest, ARootCanvasCoversTheScreenInReferenceUnits) {
  Screen::SetWindowSize(540, 1170);
  auto canvas = MakeCanvas();
  auto scaler = canvas->gameObject()->AddComponent<CanvasScaler>();  // match width
  auto rt = canvas->rectTransform();
  // 540 / 1080 = 0.5, and dividing the screen by it gives a rect of 1080 x 2340.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  EXPECT_FLOAT_EQ(rt->rect().width, 1080);
  EXPECT_FLOAT_EQ(rt->rect().height, 2340);
  auto full = MakeRect("Full", rt, 0, 0, 0, 0)->rectTransform();
  full->set_anchorMax({1, 1});
  auto corners = full->GetWorldCorners();
  EXPECT_FLOAT_EQ(corners[0].x, 0);
  EXPECT_FLOAT_EQ(corners[2].x, 540) << "world units of an overlay canvas are screen pixels";
  EXPECT_FLOAT_EQ(corners[2].y, 1170);

  Screen::SetResolution(1080, 1920);
  Step();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
  EXPECT_FLOAT_EQ(full->GetWorldCorners()[2].y, 1920);

  scaler->set_enabled(false);
  Screen::set_size(540, 960);  // a window resize would keep the set resolution
  // An active scaler matching the width would give 0.5 and a height of 1920 here.
  Step();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1) << "without a scaler the canvas keeps its own factor";
  EXPECT_FLOAT_EQ(rt->rect().height, 960);
}

TEST_F(CanvasTest, ANonPositiveReferenceResolutionScalesByOneAndSaysSoOnce) {
  auto canvas = MakeCanvas();
  auto scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->set_referenceResolution({0, 1920});
  // Three frames run with the bad value, yet a single error is expected, so the report must not
  // repeat per frame.
  Steps(3);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
  EXPECT_EQ(Errors().size(), 1u);
}

}  // namespace
