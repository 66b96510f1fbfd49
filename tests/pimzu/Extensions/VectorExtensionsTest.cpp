// Vector3Extensions and Vector2Extensions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "pimzu/Extensions/Vector2Extensions.h"
#include "pimzu/Extensions/Vector3Extensions.h"

namespace {

using engine::Vector2;
using engine::Vector3;
namespace V2 = Vector2Extensions;
namespace V3 = Vector3Extensions;

// Compares component by component with an absolute tolerance, for results that pass through sine
// and cosine. A 90 degree turn leaves tiny remainders where the exact answer is 0, so plain
// equality would fail.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-6f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

void ExpectSame(const Vector3& a, const Vector3& b) {
  EXPECT_TRUE(a.Equals(b)) << a.x << ", " << a.y << ", " << a.z;
}

TEST(Vector3Extensions, ComponentFunctionsCopy) {
  const Vector3 v{1, 2, 3};
  ExpectSame(V3::SetX(v, 9), {9, 2, 3});
  ExpectSame(V3::SetZ(v, 9), {1, 2, 9});
  ExpectSame(V3::AddY(v, 1), {1, 3, 3});
  ExpectSame(V3::MulZ(v, 2), {1, 2, 6});
  ExpectSame(v, {1, 2, 3});
  ExpectSame(V3::Mul(v, {2, 3, 4}), {2, 6, 12});
  // Dividing by a zero component follows float arithmetic instead of failing: 1 / 2 = 0.5, 2 / 0 =
  // +infinity and 3 / -0.5 = -6.
  const Vector3 q = V3::Div(v, {2, 0, -0.5f});
  EXPECT_FLOAT_EQ(q.x, 0.5f);
  EXPECT_EQ(q.y, std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(q.z, -6);
  ExpectSame(V3::Center({0, 0, 0}, {1, 2, 3}), {0.5f, 1, 1.5f});
  EXPECT_FLOAT_EQ(V3::MagnitudeNotSqrt(v), 14);
  const Vector2 xz = V3::ToVector2XZ(v);
  EXPECT_EQ(xz.x, 1);
  EXPECT_EQ(xz.y, 3);
  const Vector2 xy = V3::ToVector2(v);
  EXPECT_EQ(xy.y, 2);
  // The diagonal constants are not unit vectors: sqrt(2) * 0.8509035 is about 1.2034, so code that
  // needs a pure direction has to normalise them.
  EXPECT_NEAR(V3::upright.magnitude(), 1.2034f, 1e-4f);
  ExpectSame(V3::downleft, {-0.8509035f, -0.8509035f, 0});
}

TEST(Vector3Extensions, FixIfNaNMinMaxAndRound) {
  const float inf = std::numeric_limits<float>::infinity();
  // NaN components become 0 while infinity passes through unchanged.
  ExpectSame(V3::FixIfNaN({NAN, inf, 1}), {0, inf, 1});
  // Ties and NaN go to the second argument.
  ExpectSame(V3::Min({1, 0, 0}, {0, 1, 0}), {0, 1, 0});
  ExpectSame(V3::Max({1, 0, 0}, {0, 1, 0}), {0, 1, 0});
  // Min and Max choose one whole vector by its length. A minimum taken per component would give
  // (0, 0, 0) here, not (1, 0, 0).
  ExpectSame(V3::Min({1, 0, 0}, {0, 2, 0}), {1, 0, 0});
  ExpectSame(V3::Max({3, 0, 0}, {0, 2, 0}), {3, 0, 0});
  ExpectSame(V3::Min({NAN, 0, 0}, {0, 2, 0}), {0, 2, 0});
  // The two arguments are added before rounding, and halves go to the even neighbour: 2 + 0.5 =
  // 2.5 gives 2, 0 + 1.5 gives 2, 0 - 2.5 gives -2.
  ExpectSame(V3::Round({2, 0, 0}, {0.5f, 1.5f, -2.5f}), {2, 2, -2});
  ExpectSame(V3::Round({0.5f, 1.5f, 2.5f}, {0, 0, 0}), {0, 2, 2});
  ExpectSame(V3::Round({3.5f, -3.5f, 2.4f}, {0, 0, 0}), {4, -4, 2});
  // 0.49999997 is the float just below one half. Rounding by adding 0.5 and taking the floor would
  // turn it into 1, because the float sum itself rounds up to 1.
  ExpectSame(V3::Round({-2.6f, 0.49999997f, -0.5f}, {0, 0, 0}), {-3, 0, 0});
}

TEST(Vector3Extensions, NearChecksIncludeTheirBounds) {
  const Vector3 o{0, 0, 0};
  struct Case {
    Vector3 v;
    float min, max;
    bool expected;
  };
  // The distance to the origin has to lie in [min, max]: 1 and 2 pass, 0.5 and 2.5 do not. With
  // both bounds 0, a distance of 0.001 is already too far.
  const std::vector<Case> cases = {
      {{1, 0, 0}, 1, 2, true}, {{0, 2, 0}, 1, 2, true},  {{0.5f, 0, 0}, 1, 2, false},
      {{0, 0, 2.5f}, 1, 2, false}, {{0, 0, 0}, 0, 0, true}, {{1e-3f, 0, 0}, 0, 0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(V3::NearCheck(c.v, o, c.min, c.max), c.expected) << c.v.x << c.v.y << c.v.z;
  // A 3-4-5 triangle puts the distance exactly on the limit. The extra 0.1 on z below raises it to
  // about 5.001, just outside.
  EXPECT_TRUE(V3::NearCheck({3, 4, 0}, o, 5));
  EXPECT_FALSE(V3::NearCheck({3, 4, 0.1f}, o, 5));
  // The single-axis checks ignore the other two components, hence the large values there, and they
  // measure the absolute difference, so -2 passes for a range of 2.
  EXPECT_TRUE(V3::NearCheckX({2, 50, 50}, o, 2));
  EXPECT_FALSE(V3::NearCheckY({0, -2.1f, 0}, o, 2));
  EXPECT_TRUE(V3::NearCheckZ({9, 9, -2}, o, 2));
}

TEST(Vector3Extensions, RotationsAboutTheAxes) {
  // Positive angles carry x to y about Z, y to z about X, and z to x about Y. The last is why the
  // Y turn of (1, 0, 0) below ends at -z.
  ExpectNear(V3::RotateZDeg({1, 0, 0}, 90), {0, 1, 0});
  ExpectNear(V3::RotateXDeg({0, 1, 0}, 90), {0, 0, 1});
  ExpectNear(V3::RotateYDeg({0, 0, 1}, 90), {1, 0, 0});
  ExpectNear(V3::RotateYRad({1, 0, 0}, 3.14159265f / 2), {0, 0, -1});
  // Z first: (1, 0, 0) turns to (0, 1, 0), which the Y turn leaves alone.
  ExpectNear(V3::Rotate({1, 0, 0}, {0, 90, 90}), {0, 1, 0});
  // The opposite order gives another result: the Y turn moves (1, 0, 0) to (0, 0, -1), which lies
  // on the Z axis and so is not moved by the Z turn.
  ExpectNear(V3::RotateZDeg(V3::RotateYDeg({1, 0, 0}, 90), 90), {0, 0, -1});
}

TEST(Vector3Extensions, HorizontalAnglesArePositiveToTheRight) {
  // Height is left out of the angle, so the 7 has no effect. Turning from +z towards +x counts as
  // positive.
  EXPECT_NEAR(V3::ForwardToVectorXZAngle(Vector3{0, 0, 1}, Vector3{1, 7, 0}), 90, 1e-4f);
  EXPECT_NEAR(V3::ForwardToVectorXZAngle(Vector3{0, 0, 1}, Vector3{-1, 0, 0}), -90, 1e-4f);
  // A Vector2 forward is read as (x, z), so (0, 1) means +z here.
  EXPECT_NEAR(V3::ForwardToVectorXZAngle(Vector2{0, 1}, Vector3{1, 0, 1}), 45, 1e-4f);
  // The direction is target minus position, (1, 5, 0), which flattens to +x, 90 degrees from the
  // flattened forward +z.
  EXPECT_NEAR(V3::ForwardToTargetPositionXZAngle({1, 0, 1}, Vector3{0, 3, 1}, {2, 5, 1}), 90, 1e-4f);
  EXPECT_NEAR(V3::ForwardToTargetPositionXZAngle({1, 0, 1}, Vector2{0, 1}, {1, 0, 5}), 0, 1e-4f);
}

// Replays the generator: the test draws the two numbers itself, reseeds, and lets the function
// draw the same two. A change in the number, order or range of its draws makes the measured tilt
// disagree.
TEST(Vector3Extensions, RandomInsideConeTiltsByTheSecondDraw) {
  const Vector3 forward{0, 0, 1};
  const Vector3 up{0, 1, 0};
  for (int seed = 1; seed <= 50; ++seed) {
    engine::Random::InitState(seed);
    engine::Random::Range(0.0f, 360.0f);                // spin, drawn first
    const float tilt = engine::Random::Range(0.0f, 30.0f);  // then the tilt
    engine::Random::InitState(seed);
    const Vector3 turned = V3::RandomInsideCone(forward, up, forward, 30);
    // The spin about the forward axis does not alter the angle to it, so the tilt alone is
    // measured. The tolerance is wide because an angle recovered from a cosine is imprecise near
    // 0.
    EXPECT_NEAR(Vector3::Angle(turned, forward), tilt, 0.05f) << seed;
    EXPECT_NEAR(turned.magnitude(), 1, 1e-5f);
  }
  // With a cone of 0 degrees, whatever spin is drawn must leave the vector where it was.
  ExpectNear(V3::RandomInsideCone(forward, up, forward, 0), forward, 1e-5f);
}

TEST(Vector2Extensions, ComponentFunctionsAndMeasures) {
  const Vector2 v{3, 4};
  const Vector2 s = V2::Set(v, 7);
  EXPECT_EQ(s.x, 7);
  EXPECT_EQ(s.y, 7);
  EXPECT_EQ(V2::SetY(v, 1).y, 1);
  EXPECT_EQ(V2::Add(v, 1).x, 4);
  EXPECT_EQ(V2::Mul(v, 2).y, 8);
  EXPECT_EQ(V2::Mul(v, Vector2{2, 3}).y, 12);
  EXPECT_EQ(V2::Div(v, Vector2{0, 2}).x, std::numeric_limits<float>::infinity());
  EXPECT_EQ(V2::MagnitudeNotSqrt(v), 25);
  EXPECT_EQ(V2::Dot(v, {1, 2}), 11);
  EXPECT_EQ(V2::Cross({1, 0}, {0, 1}), 1);
  EXPECT_TRUE(V2::NearCheck(v, {0, 0}, 5));
  EXPECT_FALSE(V2::NearCheck(v, {0, 0}, 4.99f));
  ExpectSame(V2::ToVector3XZ({1, 2}), {1, 0, 2});
}

TEST(Vector2Extensions, TargetAngle) {
  struct Case {
    Vector2 vector, target;
    float expected;
  };
  // Lengths do not matter, as (0, 5) to (3, 3) is still 45. A zero or almost zero vector on either
  // side gives 0 instead of NaN.
  const std::vector<Case> cases = {
      {{0, 1}, {1, 0}, 90},      {{0, 1}, {-1, 0}, -90}, {{1, 0}, {1, 0}, 0},  {{0, 0}, {1, 0}, 0},
      {{1e-6f, 0}, {1, 0}, 0},   {{1, 0}, {0, 0}, 0},    {{0, 5}, {3, 3}, 45},
      // Opposite directions: ±180 with the sign of the zero cross product.
      {{1, 0}, {-1, 0}, -180},   {{-1, 0}, {1, 0}, 180},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(V2::TargetAngle(c.vector, c.target), c.expected, 1e-4f)
        << c.vector.x << "," << c.vector.y << " to " << c.target.x << "," << c.target.y;
  EXPECT_NEAR(V2::ForwardToTargetPositionAngle({1, 1}, {0, 1}, {2, 1}), 90, 1e-4f);
}

TEST(Vector2Extensions, Rotations) {
  // RotateDeg turns counterclockwise for positive angles, while TargetAngle above counts clockwise
  // as positive. Feeding one into the other needs a change of sign.
  const Vector2 up = V2::RotateDeg({1, 0}, 90);
  EXPECT_NEAR(up.x, 0, 1e-6f);
  EXPECT_NEAR(up.y, 1, 1e-6f);
  const Vector2 back = V2::RotateRad({0, 1}, -3.14159265f / 2);
  EXPECT_NEAR(back.x, 1, 1e-6f);
  engine::Random::InitState(3);
  for (int k = 0; k < 100; ++k) {
    const Vector2 r = V2::RandomRotateDeg({1, 0}, 10);
    // The random turn may go to either side, so its absolute value is checked. The extra 0.001
    // allows for float error.
    EXPECT_LE(std::abs(V2::TargetAngle({1, 0}, r)), 10.001f);
  }
  const Vector2 same = V2::RandomRotateRad({0, 2}, 0);
  EXPECT_NEAR(same.x, 0, 1e-6f);
  EXPECT_NEAR(same.y, 2, 1e-6f);
}

}  // namespace
