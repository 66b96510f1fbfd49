// The library's own tween components, stepped with exact frame times.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Image.h"
#include "pimzu/SomethingTo/ImageColorTo.h"
#include "pimzu/SomethingTo/LocalScaleTo.h"
#include "pimzu/SomethingTo/MoveTo.h"
#include "pimzu/SomethingTo/RotateTo.h"
#include "pimzu/SomethingTo/RotateToZ.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

class SomethingToTest : public testing_support::HeadlessWorld {
 protected:
  // A scale tween from 0 to 1 shows its step value in localScale.x.
  Ref<LocalScaleTo> Scaler() {
    // A new object has scale 1, which lets the tests tell an untouched scale from a written start
    // value of 0.
    auto c = NewComponent<LocalScaleTo>("Scaled");
    Step(0.1);  // started
    return c;
  }
  static float X(const Ref<LocalScaleTo>& c) { return c->transform()->localScale().x; }
};

TEST_F(SomethingToTest, StepsByScaledTimeThenWritesTheEndAndRunsTheCallback) {
  auto c = Scaler();
  std::vector<float> written;
  int done = 0;
  // The callback records the scale it sees, so the fifth entry proves that the end value was
  // written before the callback ran.
  c->ChangeLocalScale(Vector3::zero, Vector3::one, 0.5f, [&] {
    written.push_back(X(c));
    ++done;
  });
  EXPECT_FLOAT_EQ(X(c), 1);  // nothing written by the start
  // Each frame adds 0.1 / 0.5 = 0.2 of the way.
  for (int i = 0; i < 4; ++i) {
    Step(0.1);
    written.push_back(X(c));
  }
  EXPECT_EQ(done, 0);
  // Two frames are allowed for the end, because five steps of 0.1 need not add up to exactly 0.5
  // in floating point. A second callback would show up as a sixth entry.
  Step(0.1);
  Step(0.1);
  ASSERT_EQ(written.size(), 5u);
  const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(written[i], expected[i], 1e-6f) << i;
  EXPECT_EQ(done, 1);  // once, right after the final value
}

TEST_F(SomethingToTest, SmoothEasingFollowsTheCurve) {
  auto c = Scaler();
  c->ChangeLocalScale(Vector3::zero, Vector3::one, 1.0f, EasingType::Smooth);
  Step(0.25);
  // The curve is 3t^2 - 2t^3: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625, and at t = 0.5 it is
  // 0.5.
  EXPECT_NEAR(X(c), 0.15625f, 1e-6f);
  Step(0.25);
  EXPECT_NEAR(X(c), 0.5f, 1e-6f);
  Steps(2, 0.25);
  EXPECT_FLOAT_EQ(X(c), 1);
}

TEST_F(SomethingToTest, StopAndRestartAndReplacement) {
  auto c = Scaler();
  int first = 0, second = 0;
  c->ChangeLocalScale(Vector3::zero, Vector3::one, 1.0f, [&] { ++first; });
  Step(0.25);
  c->Stop();
  // 2.5 s is far more than the 0.75 s that were left, so a tween still running would have ended.
  Steps(10, 0.25);
  EXPECT_FLOAT_EQ(X(c), 0.25f);  // where it was, no final step
  EXPECT_EQ(first, 0);
  c->ChangeLocalScale(Vector3::zero, Vector3::one, 1.0f, [&] { ++first; });
  Step(0.25);
  // Starting a tween replaces the running one and drops its callback, so first stays 0.
  c->ChangeLocalScale(Vector3::one * 2, 0.5f, [&] { ++second; });  // from the current scale
  Steps(4, 0.25);
  EXPECT_FLOAT_EQ(X(c), 2);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(SomethingToTest, TimeScaleZeroAndInactivityHoldTheProgressAndDestroyEndsIt) {
  auto c = Scaler();
  int done = 0;
  c->ChangeLocalScale(Vector3::zero, Vector3::one, 1.0f, [&] { ++done; });
  Step(0.25);
  Time::set_timeScale(0);
  Steps(3, 0.25);
  EXPECT_FLOAT_EQ(X(c), 0.25f);
  Time::set_timeScale(1);
  c->gameObject()->SetActive(false);
  // These 0.75 s would have finished the tween if inactive time counted.
  Steps(3, 0.25);
  c->gameObject()->SetActive(true);
  Step(0.25);
  EXPECT_FLOAT_EQ(X(c), 0.5f);  // went on from where it stopped
  // The tween is half done here, and the four frames that follow would have completed it.
  Object::DestroyImmediate(c);
  Steps(4, 0.25);
  EXPECT_EQ(done, 0);
}

TEST_F(SomethingToTest, AnIntervalOfZeroOrBelowCompletesAtTheNextStepEvenAtTimeScaleZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN compares false with every number, so it needs its own case beside zero and the negative
  // interval.
  for (float interval : {0.0f, -1.0f, nan}) {
    for (float scale : {1.0f, 0.0f}) {
      auto c = Scaler();
      Time::set_timeScale(scale);
      int done = 0;
      c->ChangeLocalScale(Vector3::zero, Vector3::one * 3, interval, [&] { ++done; });
      // The start call itself writes nothing even when there is no time to wait; the end value and
      // callback come with the next frame.
      EXPECT_FLOAT_EQ(X(c), 1);
      Step(0.1);
      EXPECT_FLOAT_EQ(X(c), 3) << interval << " at " << scale;
      EXPECT_EQ(done, 1);
      Step(0.1);
      EXPECT_EQ(done, 1);
      Time::set_timeScale(1);
    }
  }
  // An infinite interval never moves and never writes NaN.
  auto c = Scaler();
  c->ChangeLocalScale(Vector3::zero, Vector3::one, std::numeric_limits<float>::infinity());
  Steps(5, 0.1);
  // A finite time divided by infinity is 0, so the steps keep writing the start value. That is why
  // X is 0 and not the untouched 1.
  EXPECT_EQ(X(c), 0);
}

TEST_F(SomethingToTest, ACallbackMayStartTheNextTween) {
  auto c = Scaler();
  int done = 0;
  c->ChangeLocalScale(Vector3::zero, Vector3::one, 0.1f, [&] {
    ++done;
    // Ending the first tween must not clear the one started inside its callback. The new one runs
    // from 1 to 3 in 0.2 s, so one frame later the scale is 2, and its own callback then brings
    // done to 11.
    c->ChangeLocalScale(Vector3::one * 3, 0.2f, [&] { done += 10; });
  });
  Step(0.1);
  EXPECT_EQ(done, 1);
  Step(0.1);
  EXPECT_FLOAT_EQ(X(c), 2);
  Step(0.1);
  EXPECT_EQ(done, 11);
}

TEST_F(SomethingToTest, ImageColourFormsAndTheDirectSet) {
  auto c = NewComponent<ImageColorTo>();
  // The test adds no Image itself; adding ImageColorTo must provide one.
  auto image = c->GetComponent<Image>();
  ASSERT_TRUE(image);
  Step(0.1);
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 0};
  c->ChangeColor(red, blue, 1.0f);
  EXPECT_EQ(image->color(), red);  // the from form sets the colour at once
  Steps(2, 0.25);
  EXPECT_TRUE(image->color().Equals(Color(0.5f, 0, 0.5f, 0.5f)));
  c->ChangeColor(Color::white);
  EXPECT_EQ(image->color(), Color::white);
  Step(0.25);  // the running tween writes over it
  // The direct set did not stop the tween, which is now at 0.75 s: a quarter red and three
  // quarters blue, with alpha 0.25.
  EXPECT_TRUE(image->color().Equals(Color(0.25f, 0, 0.75f, 0.25f)));
  c->ChangeColor(red, 0.5f);  // from the current colour
  Step(0.25);
  // Halfway from (0.25, 0, 0.75, 0.25) to red: (0.25 + 1) / 2 = 0.625 and 0.75 / 2 = 0.375.
  EXPECT_TRUE(image->color().Equals(Color(0.625f, 0, 0.375f, 0.625f)));
}

TEST_F(SomethingToTest, MoveToRemembersItsStartAndLeavesTheFromFormUntilTheNextFrame) {
  auto go = NewObject("Mover");
  go->transform()->set_position({1, 2, 3});
  auto c = go->AddComponent<MoveTo>();
  // The start position is already known before the first frame, and later moves must not change
  // it.
  EXPECT_EQ(c->InitializePosition(), Vector3(1, 2, 3));
  Step(0.1);
  c->ChangePosition({0, 0, 0}, {10, 0, 0}, 1.0f);
  EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
  Steps(2, 0.25);
  EXPECT_EQ(go->transform()->position(), Vector3(5, 0, 0));
  EXPECT_EQ(c->InitializePosition(), Vector3(1, 2, 3));
}

TEST_F(SomethingToTest, RotationsAndTheTurnAboutTheObjectsOwnForwardAxis) {
  auto go = NewObject("Turner");
  // The tilt separates the object's forward axis from world z; without it both kinds of turn would
  // give the same result.
  go->transform()->set_rotation(Quaternion::Euler(90, 0, 0));  // forward now points down
  auto z = go->AddComponent<RotateToZ>();
  Step(0.1);
  const Vector3 forward = go->transform()->forward();
  z->ChangeRotation(90.0f, 1.0f);
  Step(1.0 / 3);
  Step(1.0 / 3);
  Step(1.0 / 3);
  // An extra frame, in case the three thirds add up to slightly less than 1 s.
  Step(0.1);
  EXPECT_LT(Vector3::Distance(go->transform()->forward(), forward), 1e-5f);  // the same forward axis
  // Multiplying on the right turns about the object's own axis, on the left about the world axis.
  const Quaternion expected = Quaternion::Euler(90, 0, 0) * Quaternion::AngleAxis(90, {0, 0, 1});
  // q and -q are the same rotation, so the absolute value of the dot product is compared.
  EXPECT_GT(std::fabs(Quaternion::Dot(go->transform()->rotation(), expected)), 1 - 1e-6f);
  const Quaternion worldTurn = Quaternion::AngleAxis(90, {0, 0, 1}) * Quaternion::Euler(90, 0, 0);
  // For these two orders of multiplication the dot product is 0.5, well under the limit.
  EXPECT_LT(std::fabs(Quaternion::Dot(go->transform()->rotation(), worldTurn)), 0.9f);  // not about world z

  auto r = NewObject("Rotor")->AddComponent<RotateTo>();
  Step(0.1);
  r->ChangeRotation(Quaternion::Euler(0, 90, 0), 1.0f);
  Steps(2, 0.25);
  // Halfway from identity to 90 degrees about y is 45 degrees, reached after 0.5 s of 1 s.
  const Quaternion half = Quaternion::Lerp(Quaternion::identity, Quaternion::Euler(0, 90, 0), 0.5f);
  EXPECT_GT(Quaternion::Dot(r->transform()->rotation(), half), 1 - 1e-6f);
}

}  // namespace
