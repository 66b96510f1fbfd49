// The ticker's phases on scaled time, with frames of 1/32 s (exact in binary).
#include <gtest/gtest.h>

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "pimzu/UI/AutoScrollText.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

constexpr double kDt = 1.0 / 32;

class AutoScrollTextTest : public testing_support::HeadlessWorld {
 protected:
  // A frame 300 wide holding an element 500 wide, the ticker not added yet.
  void SetUp() override {
    frame = NewObject("Frame")->AddComponent<Image>()->rectTransform();
    frame->set_sizeDelta({300, 50});
    element = NewObject("Element")->AddComponent<Image>()->rectTransform();
    element->SetParent(frame, false);
    element->set_sizeDelta({500, 50});
  }
  float X() const { return element->anchoredPosition().x; }

  Ref<RectTransform> frame, element;
};

TEST_F(AutoScrollTextTest, SlidesInRestsScrollsOutPausesAndStartsAgain) {
  element->gameObject()->AddComponent<AutoScrollText>();
  frame->set_sizeDelta({1000, 50});  // read once on creation: the start stays at 300
  EXPECT_EQ(X(), 300);
  // 3 x 100 units/s: 9.375 a frame, 32 frames in; 2 s rest; 100 units/s: 160 frames out;
  // 0.5 s pause.
  const std::map<int, float> expected = {{16, 150},   {32, 0},     {95, 0},    {97, -3.125f},
                                         {256, -500}, {271, -500}, {272, 300}, {273, 290.625f}};
  for (int frameNo = 1; frameNo <= 273; ++frameNo) {
    Step(kDt);
    if (auto it = expected.find(frameNo); it != expected.end()) {
      EXPECT_FLOAT_EQ(X(), it->second) << frameNo;
    }
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(AutoScrollTextTest, AnOvershootIsSetBackToZeroAndTheWidthIsReadAtEveryTest) {
  auto ticker = element->gameObject()->AddComponent<AutoScrollText>();
  ticker->speed = 70;  // 6.5625 a frame in: 300 is passed in frame 46
  Steps(45, kDt);
  EXPECT_GT(X(), 0);
  Step(kDt);
  EXPECT_EQ(X(), 0);
  Steps(64 + 1, kDt);  // the rest, then one step out
  EXPECT_FLOAT_EQ(X(), -2.1875f);
  element->set_sizeDelta({10, 50});  // the scroll-out now ends past -10
  Steps(6, kDt);
  const float at = X();
  Steps(8, kDt);
  EXPECT_EQ(X(), at);  // pausing
  EXPECT_LE(at, -10);
  EXPECT_GT(at, -20);
}

TEST_F(AutoScrollTextTest, TimeScaleZeroStandsStillAndReEnablingRunsOneTicker) {
  auto ticker = element->gameObject()->AddComponent<AutoScrollText>();
  Steps(4, kDt);
  Time::set_timeScale(0);
  Steps(10, kDt);
  EXPECT_FLOAT_EQ(X(), 300 - 4 * 9.375f);
  Time::set_timeScale(1);
  ticker->set_enabled(false);
  Steps(3, kDt);
  EXPECT_FLOAT_EQ(X(), 300 - 4 * 9.375f);  // disabling stops it
  ticker->set_enabled(true);
  EXPECT_EQ(X(), 300);
  Step(kDt);
  EXPECT_FLOAT_EQ(X(), 300 - 9.375f);  // one ticker, not two
}

TEST_F(AutoScrollTextTest, AnElementWithoutARectangularParentLogsAndStays) {
  auto plain = NewObject("Plain");
  element->SetParent(plain->transform(), false);
  element->set_anchoredPosition({7, 0});
  element->gameObject()->AddComponent<AutoScrollText>();
  Steps(10, kDt);
  EXPECT_EQ(X(), 7);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("AutoScrollText"), std::string::npos);
}

}  // namespace
