#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "pimzu/Utilities/LimitTrailRenderer.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

class LimitTrailRendererTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    trail_ = NewComponent<LimitTrailRenderer>("Trail");
    line_ = NewComponent<LineRenderer>("Line");
    trail_->lineRendererArray = {line_, Ref<LineRenderer>(), line_};
  }
  // Moves the object to x, then one frame of dt.
  void StepAt(float x, double dt = 0.1) {
    trail_->transform()->set_position({x, 0, 0});
    Step(dt);
  }
  std::vector<float> Ages() const {
    std::vector<float> out;
    for (const auto& p : trail_->points()) out.push_back(p.age);
    return out;
  }

  Ref<LimitTrailRenderer> trail_;
  Ref<LineRenderer> line_;
};

}  // namespace

TEST_F(LimitTrailRendererTest, PointsOlderThanTheLimitGoButTwoAlwaysStay) {
  trail_->time = 0.25f;
  for (int i = 0; i < 5; ++i) StepAt(0);
  // Ages 0.4, 0.3, 0.2, 0.1, 0 would be kept down to one point older than the limit.
  const std::vector<float> ages = Ages();
  ASSERT_EQ(ages.size(), 4u);
  EXPECT_NEAR(ages[0], 0.3f, 1e-6f);
  EXPECT_NEAR(ages[1], 0.2f, 1e-6f);

  // A very short limit still keeps two points, however old.
  trail_->time = 0;
  Steps(3, 1.0);
  EXPECT_EQ(trail_->points().size(), 2u);
  // Enabling again forgets them.
  trail_->set_enabled(false);
  trail_->set_enabled(true);
  EXPECT_TRUE(trail_->points().empty());
}

TEST_F(LimitTrailRendererTest, TheBudgetSumsSquaredDistancesAndPullsTheLastPointIn) {
  trail_->time = 100;
  trail_->length = 10;
  // One unit a frame: the newest point at 20, the others 1, 2, ... behind.
  for (int x = 0; x <= 20; ++x) StepAt(static_cast<float>(x));
  // 0 + 1 + 4 + ... + 36 = 91, then 49 more passes 100: the newest plus seven are drawn.
  ASSERT_EQ(line_->positionCount(), 8);
  EXPECT_EQ(line_->GetPosition(0), Vector3(20, 0, 0));
  EXPECT_EQ(line_->GetPosition(7), Vector3(13, 0, 0));

  // The empty entry of the line list is passed over.
  EXPECT_TRUE(Errors().empty());
}

TEST_F(LimitTrailRendererTest, TheLastPointIsScaledByWhatIsLeftUnlessTheDivisorIsNotPositive) {
  trail_->time = 100;
  trail_->length = 1;
  // The object stands at the origin; points behind at 0.6 and 1.2 along x.
  trail_->InsertPosition({1.2f, 0, 0}, 0);
  trail_->InsertPosition({0.6f, 0, 0}, 0);
  trail_->InsertPosition({0, 0, 0}, 0);
  StepAt(0);
  // Newest first: 0 (s 0), 0 (s 0), 0.6 (s 0.36), 1.2 (s 1.8): T = 0 + 0.6 < 1, kept.
  ASSERT_EQ(line_->positionCount(), 4);
  EXPECT_NEAR(line_->GetPosition(3).x, 1.2f, 1e-6f);

  // Points that swing about the object: small squared distances, long segments.
  const auto swing = [&](float last) {
    trail_->set_enabled(false);
    trail_->set_enabled(true);
    for (float x : {last, 0.5f, -0.5f, 0.5f}) trail_->InsertPosition({x, 0, 0}, 0);
    StepAt(0);
  };
  // Newest first 0, 0.5, -0.5, 0.5, 3: s = 0.75 + 9, T = 0.5 + 1 + 1 = 2.5 > 1, so the last
  // moves to 0.5 + (3 - 0.5) x (1 - 2.5) / (sqrt(9.75) - 2.5).
  swing(3);
  ASSERT_EQ(line_->positionCount(), 5);
  const float moved = 0.5f + 2.5f * (1 - 2.5f) / (std::sqrt(9.75f) - 2.5f);
  EXPECT_NEAR(line_->GetPosition(4).x, moved, 1e-5f);
  // With 1 last, sqrt(1.75) - 2.5 is below zero: nothing to scale by, the point stays.
  swing(1);
  ASSERT_EQ(line_->positionCount(), 5);
  EXPECT_EQ(line_->GetPosition(4).x, 1.0f);
}

TEST_F(LimitTrailRendererTest, InsertedPointsAgeAndAddPositionMovesTheWholeTrail) {
  trail_->time = 0.55f;
  StepAt(0);
  trail_->InsertPosition({5, 0, 0}, 0.5f);
  EXPECT_EQ(trail_->points().back().position, Vector3(5, 0, 0));
  EXPECT_EQ(trail_->points().back().age, 0.5f);
  trail_->AddPosition({0, 1, 0});
  EXPECT_EQ(trail_->points().front().position, Vector3(0, 1, 0));
  EXPECT_EQ(trail_->points().back().position, Vector3(5, 1, 0));
  StepAt(0);
  // Aged like any other: the second-oldest is now the inserted point, 0.6 old, so the first
  // goes.
  ASSERT_EQ(trail_->points().size(), 2u);
  EXPECT_EQ(trail_->points().front().position, Vector3(5, 1, 0));
  EXPECT_NEAR(trail_->points().front().age, 0.6f, 1e-6f);
  StepAt(0);
  EXPECT_EQ(trail_->points().size(), 3u);
}
