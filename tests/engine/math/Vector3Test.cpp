/*
 * Checks the float vectors in two, three and four dimensions and the integer vectors, with most
 * cases on the 3D type and shorter ones where the others must agree. Compile-time checks guard
 * against an unwanted implicit conversion in products. The run-time tests separate tolerant ==
 * from exact Equals, fix the left-handed turn direction, and cover lengths too small to normalise.
 * Movement functions are stepped or given oversized allowances to show that they stop at the
 * target. The integer part covers rounding, saturation and overflow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

using namespace engine;

namespace {

// The requires body is never run; it asks whether the product compiles, which lets the absence of
// an operator be asserted.
template <class A, class B>
concept Multipliable = requires(A a, B b) {
  a* b;
};

// Component products exist for 2D vectors only; a 3D vector must not silently become 2D.
static_assert(Multipliable<Vector2, Vector2>);
// Vector3 converts implicitly to Vector2, so without a guard in the operators this product could
// compile and drop z.
static_assert(!Multipliable<Vector3, Vector3>);
static_assert(!Multipliable<Vector4, Vector4>);

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

TEST(Vector3, EqualityIsApproximateEqualsIsExact) {
  const Vector3 a{1, 2, 3};
  EXPECT_TRUE(a == Vector3(1, 2, 3.000001f));
  EXPECT_FALSE(a == Vector3(1, 2, 3.0001f));  // squared distance 1e-8 is above 1e-10
  EXPECT_FALSE(a.Equals(Vector3(1, 2, 3.000001f)));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Equals treats NaN as equal to NaN, whereas == works from a distance, and a NaN distance fails
  // its comparison.
  EXPECT_TRUE(Vector3(nan, 0, 0).Equals(Vector3(nan, 0, 0)));
  EXPECT_FALSE(Vector3(nan, 0, 0) == Vector3(nan, 0, 0));
  EXPECT_TRUE(Vector2(1, 2) == Vector2(1, 2.000001f));
  EXPECT_FALSE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.001f));
}

TEST(Vector3, NormalizeThresholdAndMagnitude) {
  // Below the length threshold the result is zero and not a unit vector, because the direction of
  // so short a vector is mostly rounding noise.
  EXPECT_TRUE(Vector3(1e-6f, 0, 0).normalized().Equals(Vector3::zero));
  EXPECT_TRUE(Vector3(0, 0, 2).normalized().Equals(Vector3::forward));
  EXPECT_EQ(Vector3(3, 4, 12).magnitude(), 13.0f);
  EXPECT_EQ(Vector3(3, 4, 12).sqrMagnitude(), 169.0f);
  EXPECT_TRUE(Vector2(1e-6f, 0).normalized().Equals(Vector2::zero));
  // EXPECT_EQ goes through ==, so this comparison is tolerant, unlike the Equals checks around it.
  EXPECT_EQ(Vector2(3, 4).normalized(), Vector2(0.6f, 0.8f));
  EXPECT_TRUE(Vector4(0, 0, 0, 1e-6f).normalized().Equals(Vector4::zero));
}

TEST(Vector3, LeftHandedCrossAndAngles) {
  EXPECT_TRUE(Vector3::Cross(Vector3::right, Vector3::up).Equals(Vector3::forward));
  EXPECT_TRUE(Vector3::Cross(Vector3::forward, Vector3::right).Equals(Vector3::up));
  EXPECT_EQ(Vector3::Angle(Vector3::right, Vector3::up), 90.0f);
  EXPECT_NEAR(Vector3::Angle(Vector3(1, 0, 0), Vector3(1, 1, 0)), 45.0f, 1e-4f);
  // A zero vector has no direction; the angle is defined as 0 instead of the NaN of 0 / 0.
  EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::right), 0.0f);
  // The two lengths multiply to 1e-16, too small to divide by, so these perpendicular vectors also
  // report 0.
  EXPECT_EQ(Vector3::Angle(Vector3(1e-8f, 0, 0), Vector3(0, 1e-8f, 0)), 0.0f);  // below the 1e-15 floor
  // A turn to the right about up is positive (yaw 90 faces +X).
  EXPECT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f);
  EXPECT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f);
  EXPECT_EQ(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f);
  EXPECT_EQ(Vector2::Angle(Vector2::right, Vector2::left), 180.0f);
}

TEST(Vector3, ProjectionsAndReflection) {
  EXPECT_TRUE(Vector3::ProjectOnPlane(Vector3(1, 2, 3), Vector3::up).Equals(Vector3(1, 0, 3)));
  // The normal has length 5, and the result still matches the unit normal, so the projection
  // divides by its squared length.
  EXPECT_TRUE(Vector3::ProjectOnPlane(Vector3(1, 2, 3), Vector3(0, 5, 0)).Equals(Vector3(1, 0, 3)));
  // A zero normal removes nothing and returns the input, while projecting onto a zero vector gives
  // zero; both avoid a division by zero.
  EXPECT_TRUE(Vector3::ProjectOnPlane(Vector3(1, 2, 3), Vector3::zero).Equals(Vector3(1, 2, 3)));
  EXPECT_TRUE(Vector3::Project(Vector3(1, 2, 3), Vector3(0, 0, 2)).Equals(Vector3(0, 0, 3)));
  EXPECT_TRUE(Vector3::Project(Vector3(1, 2, 3), Vector3::zero).Equals(Vector3::zero));
  // v - 2 * dot(v, n) * n with a dot product of -1 adds 2 to y, turning -1 into 1.
  EXPECT_TRUE(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up).Equals(Vector3(1, 1, 0)));
  EXPECT_TRUE(Vector2::Reflect(Vector2(1, -1), Vector2::up).Equals(Vector2(1, 1)));
}

TEST(Vector3, MoveTowardsAndClampMagnitude) {
  EXPECT_TRUE(Vector3::MoveTowards(Vector3::zero, Vector3(10, 0, 0), 3).Equals(Vector3(3, 0, 0)));
  EXPECT_TRUE(Vector3::MoveTowards(Vector3::zero, Vector3(10, 0, 0), 30).Equals(Vector3(10, 0, 0)));
  // A negative step moves away from the target instead of being clamped to zero.
  EXPECT_TRUE(Vector3::MoveTowards(Vector3::zero, Vector3(10, 0, 0), -1).Equals(Vector3(-1, 0, 0)));
  // The length is 5, so the limit of 2.5 halves each component; the vector below is under its
  // limit and stays unchanged.
  EXPECT_TRUE(Vector3::ClampMagnitude(Vector3(3, 4, 0), 2.5f).Equals(Vector3(1.5f, 2, 0)));
  EXPECT_TRUE(Vector3::ClampMagnitude(Vector3(3, 4, 0), 6).Equals(Vector3(3, 4, 0)));
  EXPECT_TRUE(Vector2::MoveTowards(Vector2::zero, Vector2(0, 4), 1).Equals(Vector2(0, 1)));
  EXPECT_TRUE(Vector3::Lerp(Vector3::zero, Vector3::one, 2.0f).Equals(Vector3::one));
  EXPECT_TRUE(Vector3::LerpUnclamped(Vector3::zero, Vector3::one, 2.0f).Equals(Vector3(2, 2, 2)));
  EXPECT_TRUE(Vector3::Min(Vector3(1, 5, 3), Vector3(2, 4, 3)).Equals(Vector3(1, 4, 3)));
  EXPECT_TRUE(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)).Equals(Vector3(2, 6, 12)));
}

TEST(Vector3, SlerpTurnsAndBlendsLength) {
  const float h = std::sqrt(0.5f);
  ExpectNear(Vector3::Slerp(Vector3::right, Vector3::forward, 0.5f), Vector3(h, 0, h));
  // Direction and length are blended separately: 45 degrees between the axes, and a length of 3,
  // halfway from 2 to 4. A straight blend would give (1, 0, 2).
  ExpectNear(Vector3::Slerp(Vector3(2, 0, 0), Vector3(0, 0, 4), 0.5f), Vector3(3 * h, 0, 3 * h));
  ExpectNear(Vector3::Slerp(Vector3::right, Vector3::forward, 2.0f), Vector3::forward);  // clamped
  // Opposite vectors share no single turning plane, so the test asks for unit length and a right
  // angle, not for a particular direction.
  const Vector3 mid = Vector3::Slerp(Vector3::right, Vector3::left, 0.5f);
  EXPECT_NEAR(mid.magnitude(), 1.0f, 1e-5f);
  EXPECT_NEAR(Vector3::Dot(mid, Vector3::right), 0.0f, 1e-5f);
  // Zero has no direction to turn from, and the result is the linear blend, 2 * 0.25 = 0.5.
  ExpectNear(Vector3::Slerp(Vector3::zero, Vector3(0, 2, 0), 0.25f), Vector3(0, 0.5f, 0));
}

TEST(Vector3, RotateTowardsNeverPassesTheTarget) {
  const float h = std::sqrt(0.5f);
  ExpectNear(Vector3::RotateTowards(Vector3::forward, Vector3::right, Mathf::PI / 4, 0), Vector3(h, 0, h));
  ExpectNear(Vector3::RotateTowards(Vector3::forward, Vector3::right, 10.0f, 0), Vector3::right);
  // The third argument limits the turn in radians and the fourth the change in length. With no
  // turn allowed, the length still grows from 1 to 2.
  ExpectNear(Vector3::RotateTowards(Vector3(0, 0, 1), Vector3(0, 0, 5), 0, 1), Vector3(0, 0, 2));
  // The turn finishes while the length falls from 3 by at most 0.5, so the result points at the
  // target without having its length of 2.
  ExpectNear(Vector3::RotateTowards(Vector3(0, 0, 3), Vector3(2, 0, 0), 10.0f, 0.5f), Vector3(2.5f, 0, 0));
  // Opposite directions: a quarter turn lands perpendicular; a large allowance stops on target.
  const Vector3 quarter = Vector3::RotateTowards(Vector3::forward, Vector3::back, Mathf::PI / 2, 0);
  EXPECT_NEAR(Vector3::Dot(quarter, Vector3::forward), 0.0f, 1e-5f);
  ExpectNear(Vector3::RotateTowards(Vector3::forward, Vector3::back, 10.0f, 0), Vector3::back);
}

TEST(Vector3, SmoothDampApproachesWithoutOvershoot) {
  const Vector3 target{10, -4, 2};
  Vector3 current, velocity;
  float lastDistance = Vector3::Distance(current, target);
  for (int i = 0; i < 1000; ++i) {
    current = Vector3::SmoothDamp(current, target, velocity, 0.2f, Mathf::Infinity, 1.0f / 30.0f);
    const float d = Vector3::Distance(current, target);
    // Equality is allowed because the steps shrink until the position stops changing in float.
    ASSERT_LE(d, lastDistance);
    lastDistance = d;
  }
  EXPECT_NEAR(Vector3::Distance(current, target), 0.0f, 1e-4f);
  // Would overshoot: stops on the target at rest, also with a zero delta at the target.
  velocity = Vector3(1000, 0, 0);
  // The starting speed would carry x well past 1 in a step of 0.1. Landing exactly on the target
  // must also clear the velocity, or the next call would move off again.
  EXPECT_TRUE(Vector3::SmoothDamp(Vector3::zero, Vector3(1, 0, 0), velocity, 0.3f, Mathf::Infinity, 0.1f)
                  .Equals(Vector3(1, 0, 0)));
  EXPECT_TRUE(velocity.Equals(Vector3::zero));
  velocity = Vector3::zero;
  // The return value is ignored; the velocity must stay zero and not become 0 / 0 from the zero
  // time step.
  Vector3::SmoothDamp(target, target, velocity, 0.3f, Mathf::Infinity, 0.0f);
  EXPECT_TRUE(velocity.Equals(Vector3::zero));
  Vector2 v2{1000, 1000};
  EXPECT_TRUE(Vector2::SmoothDamp(Vector2::zero, Vector2(1, 1), v2, 0.3f, 1e9f, 0.1f).Equals(Vector2(1, 1)));
  EXPECT_TRUE(v2.Equals(Vector2::zero));
}

TEST(Vector3, IndexingConversionsAndText) {
  Vector3 v{1, 2.345f, -0.5f};
  EXPECT_EQ(v[2], -0.5f);
  v[1] = 5;
  EXPECT_EQ(v.y, 5.0f);
  EXPECT_THROW(v[3], IndexOutOfRangeException);
  EXPECT_THROW(v[-1], IndexOutOfRangeException);
  EXPECT_THROW(Vector2()[2], IndexOutOfRangeException);
  EXPECT_THROW(Vector4()[4], IndexOutOfRangeException);
  // The float nearest 2.345 lies slightly above it, so two decimals give 2.35.
  EXPECT_EQ(Vector3(1, 2.345f, -0.5f).ToString(), "(1.00, 2.35, -0.50)");
  EXPECT_EQ(Vector2(0.25f, 3).ToString(), "(0.25, 3.00)");

  // Copy-initialisation compiles here only if the conversions are implicit. Going up fills the new
  // component with 0, and going down drops z.
  const Vector3 from2 = Vector2(1, 2);
  EXPECT_TRUE(from2.Equals(Vector3(1, 2, 0)));
  const Vector2 from3 = Vector3(1, 2, 3);
  EXPECT_TRUE(from3.Equals(Vector2(1, 2)));
  const Vector3 fromInt = Vector3Int(1, -2, 3);
  EXPECT_TRUE(fromInt.Equals(Vector3(1, -2, 3)));
  const Vector4 from3to4 = Vector3(1, 2, 3);
  EXPECT_TRUE(from3to4.Equals(Vector4(1, 2, 3, 0)));
}

TEST(VectorInt, RoundingArithmeticAndText) {
  // Ties go to the even neighbour: 2.5 to 2, -2.5 to -2 and 3.5 to 4.
  EXPECT_EQ(Vector3Int::RoundToInt(Vector3(2.5f, -2.5f, 3.5f)), Vector3Int(2, -2, 4));
  // 1e20 does not fit an int and saturates at the largest one; in the line below, NaN becomes 0.
  EXPECT_EQ(Vector3Int::FloorToInt(Vector3(-0.5f, 1.9f, 1e20f)), Vector3Int(-1, 1, std::numeric_limits<int>::max()));
  EXPECT_EQ(Vector3Int::CeilToInt(Vector3(-0.5f, 1.1f, std::nanf(""))), Vector3Int(0, 2, 0));
  EXPECT_EQ(Vector2Int::RoundToInt(Vector2(0.5f, 1.5f)), Vector2Int(0, 2));

  const int big = std::numeric_limits<int>::max();
  // Addition wraps round at the limit. Signed overflow is undefined in C++, so a plain int sum
  // could not promise this.
  EXPECT_EQ(Vector3Int(big, 0, 0) + Vector3Int(1, 0, 0), Vector3Int(std::numeric_limits<int>::min(), 0, 0));
  EXPECT_EQ(Vector2Int(3, 4) * 2, Vector2Int(6, 8));
  // Integer division cuts towards zero, so -7 / 2 is -3 and not -4.
  EXPECT_EQ(Vector3Int(7, -7, 0) / 2, Vector3Int(3, -3, 0));
  EXPECT_THROW(Vector3Int(1, 1, 1) / 0, DivideByZeroException);
  EXPECT_EQ(Vector2Int(3, 4).magnitude(), 5.0f);
  // The squares do not fit an int, so the length has to be computed in a wider type before it is
  // narrowed to float.
  EXPECT_EQ(Vector3Int(big, big, 0).magnitude(), static_cast<float>(std::sqrt(2.0) * big));
  EXPECT_EQ(Vector2Int(3, 4).sqrMagnitude(), 25);

  Vector3Int c{5, -5, 1};
  // Clamp changes the vector in place, component by component: 5 drops to 2, -5 rises to 0, and 1
  // is already in range.
  c.Clamp(Vector3Int(0, 0, 0), Vector3Int(2, 2, 2));
  EXPECT_EQ(c, Vector3Int(2, 0, 1));
  EXPECT_THROW(c[3], IndexOutOfRangeException);
  EXPECT_EQ(Vector3Int(1, -2, 3).ToString(), "(1, -2, 3)");
  EXPECT_EQ(static_cast<Vector2Int>(Vector3Int(1, 2, 3)), Vector2Int(1, 2));
  // A hash that merely combined the components with XOR or a sum would give the same value when x
  // and z are swapped.
  EXPECT_NE(std::hash<Vector3Int>()(Vector3Int(1, 2, 3)), std::hash<Vector3Int>()(Vector3Int(3, 2, 1)));
}
