/*
 * Checks rotations mainly by applying them to axis vectors, which fixes the left-handed convention
 * and the Euler order independently of how the components are stored. Rotations that may come back
 * with either sign are compared through the absolute dot product, since q and -q turn vectors
 * alike. The remaining tests cover reading angles back, building rotations from directions, and
 * interpolation. Degenerate input such as a zero axis, a zero direction or opposite vectors has a
 * defined result and is tested next to the normal cases.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Random.h"
#include "engine/math/Quaternion.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Same rotation (q and -q alike).
void ExpectSameRotation(const Quaternion& a, const Quaternion& b, float tol = 1e-5f) {
  // Two unit quaternions for one rotation have a dot product of 1 or -1, and fabs folds the two
  // together.
  EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, tol) << a.ToString() << " vs " << b.ToString();
}

}  // namespace

TEST(Quaternion, EulerIsLeftHandedYawPitchRoll) {
  const Quaternion yaw = Quaternion::Euler(0, 90, 0);
  // Positive yaw turns forward towards right; a right-handed convention would send it to the left.
  ExpectNear(yaw * Vector3::forward, Vector3::right);
  ExpectNear(yaw * Vector3::right, Vector3::back);  // x maps to -z
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down);
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up);
  EXPECT_TRUE(Quaternion::Euler(0, 0, 0).Equals(Quaternion::identity));
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
  const Quaternion q = Quaternion::Euler(30, 50, 70);
  // The rightmost factor acts on the vector first, so this product reads z, then x, then y.
  const Quaternion composed = Quaternion::AngleAxis(50, Vector3::up) * Quaternion::AngleAxis(30, Vector3::right) *
                              Quaternion::AngleAxis(70, Vector3::forward);
  ExpectSameRotation(q, composed);
  const Quaternion wrongOrder = Quaternion::AngleAxis(30, Vector3::right) * Quaternion::AngleAxis(50, Vector3::up) *
                                Quaternion::AngleAxis(70, Vector3::forward);
  // Shows that swapping x and y matters for these angles, so the check above really does detect a
  // wrong order.
  EXPECT_FALSE(q == wrongOrder);
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vector3 in, out;
  };
  // Several triples describe the same rotation, and the read-back picks one. A pitch of 91 passes
  // the pole and returns as 89 with yaw and roll turned by 180. At a pitch of exactly 90 or -90,
  // yaw and roll act on one axis, and the rows there expect the turn in yaw with roll 0.
  const Case cases[] = {
      {{91, 0, 0}, {89, 180, 180}}, {{10, 20, 30}, {10, 20, 30}}, {{-10, -20, -30}, {350, 340, 330}},
      {{0, 370, 0}, {0, 10, 0}},    {{0, -90, 0}, {0, 270, 0}},   {{180, 0, 0}, {0, 180, 180}},
      {{90, 30, 0}, {90, 30, 0}},   {{-90, 45, 0}, {270, 45, 0}}, {{0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
      // Comparing through DeltaAngle lets 359.999 match 0, which a plain difference would report
      // as almost a full turn.
      EXPECT_NEAR(Mathf::DeltaAngle(e[i], c.out[i]), 0.0f, 2e-3f) << c.in.ToString() << " -> " << e.ToString();
    }
  }
}

TEST(Quaternion, EulerAnglesRoundTripRandomRotations) {
  // A fixed seed repeats the same 500 rotations on each run, so a failure can be reproduced.
  Random::InitState(7);
  for (int i = 0; i < 500; ++i) {
    const Quaternion q = Random::rotation();
    // The rotations are compared, not the angles, and the tolerance is doubled for the error of
    // going through Euler form and back.
    ExpectSameRotation(Quaternion::Euler(q.eulerAngles()), q, 2e-5f);
  }
}

TEST(Quaternion, AngleAxisAndBack) {
  // A zero axis gives no direction to turn about, so the angle is dropped and the identity
  // returned.
  EXPECT_TRUE(Quaternion::AngleAxis(45, Vector3::zero).Equals(Quaternion::identity));
  // The axis has length 2 and still gives a plain 90 degree turn, so it is normalised first.
  ExpectSameRotation(Quaternion::AngleAxis(90, Vector3(0, 2, 0)), Quaternion::Euler(0, 90, 0));
  float angle = -1;
  Vector3 axis;
  Quaternion::AngleAxis(60, Vector3(1, 1, 0)).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 60.0f, 1e-4f);
  ExpectNear(axis, Vector3(1, 1, 0).normalized());
  // No turn means no defined axis; the result is angle 0 with right as the axis, not NaN.
  Quaternion::identity.ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0f);
  EXPECT_TRUE(axis.Equals(Vector3::right));
}

TEST(Quaternion, LookRotation) {
  ExpectSameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0));
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero).Equals(Quaternion::identity));
  const Vector3 dir = Vector3(1, 2, 3).normalized();
  const Quaternion q = Quaternion::LookRotation(dir, Vector3::up);
  ExpectNear(q * Vector3::forward, dir);
  EXPECT_NEAR(Vector3::Dot(q * Vector3::right, Vector3::up), 0.0f, 1e-5f);  // no roll
  // A level right vector would also allow an upside-down result, which this check rules out.
  EXPECT_GT((q * Vector3::up).y, 0.0f);
  // A roll from the up hint.
  ExpectNear(Quaternion::LookRotation(Vector3::forward, Vector3::right) * Vector3::up, Vector3::right);
  // Looking along the up hint still faces the direction.
  ExpectNear(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up);
  ExpectNear(Quaternion::LookRotation(Vector3(0, -5, 0)) * Vector3::forward, Vector3::down);
}

TEST(Quaternion, FromToRotation) {
  ExpectNear(Quaternion::FromToRotation(Vector3::forward, Vector3::right) * Vector3::forward, Vector3::right);
  // Opposite vectors have a zero cross product, so a perpendicular axis has to be chosen
  // separately. The lengths 2 and 3 must not affect the turn.
  ExpectNear(Quaternion::FromToRotation(Vector3(0, 0, 2), Vector3(0, 0, -3)) * Vector3::forward, Vector3::back);
  ExpectNear(Quaternion::FromToRotation(Vector3::up, Vector3::down) * Vector3::up, Vector3::down);
  EXPECT_TRUE(Quaternion::FromToRotation(Vector3::zero, Vector3::up).Equals(Quaternion::identity));
  EXPECT_TRUE(Quaternion::FromToRotation(Vector3::up, Vector3::up).Equals(Quaternion::identity));
  const Vector3 a = Vector3(1, -2, 0.5f).normalized(), b = Vector3(-3, 1, 2).normalized();
  ExpectNear(Quaternion::FromToRotation(a, b) * a, b);
}

TEST(Quaternion, LerpTakesTheShortArcAndClamps) {
  const Quaternion a = Quaternion::identity;
  const Quaternion c = Quaternion::Euler(0, 90, 0);
  const Quaternion negC{-c.x, -c.y, -c.z, -c.w};  // the same rotation, other hemisphere
  // The dot product with negC is negative, so one end must be negated before blending. Without
  // that, halfway would be a yaw of -135 degrees instead of 45.
  ExpectSameRotation(Quaternion::Lerp(a, negC, 0.5f), Quaternion::Euler(0, 45, 0));
  EXPECT_TRUE(Quaternion::Lerp(a, c, 2.0f) == c);
  EXPECT_TRUE(Quaternion::Lerp(a, c, -1.0f) == a);
  // A dot product of 1 with itself shows that the blend is renormalised; mixing components alone
  // gives a quaternion shorter than unit length.
  EXPECT_NEAR(Quaternion::Dot(Quaternion::Lerp(a, c, 0.3f), Quaternion::Lerp(a, c, 0.3f)), 1.0f, 1e-6f);
  ExpectSameRotation(Quaternion::Slerp(a, c, 0.25f), Quaternion::Euler(0, 22.5f, 0));
  ExpectSameRotation(Quaternion::Slerp(a, negC, 0.5f), Quaternion::Euler(0, 45, 0));
  // Unclamped, t = 2 carries on past the end and doubles the 90 degree turn.
  ExpectSameRotation(Quaternion::SlerpUnclamped(a, c, 2.0f), Quaternion::Euler(0, 180, 0));
}

TEST(Quaternion, AnglesInverseAndRotateTowards) {
  const Quaternion a = Quaternion::identity;
  const Quaternion c = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(a, c), 90.0f, 1e-3f);
  EXPECT_EQ(Quaternion::Angle(c, c), 0.0f);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, c, 30)), 30.0f, 1e-3f);
  // When the step exceeds the remaining angle the target itself comes back, so exact equality
  // holds.
  EXPECT_TRUE(Quaternion::RotateTowards(a, c, 200).Equals(c));
  const Quaternion q = Quaternion::Euler(10, 20, 30);
  // Multiplying by the inverse leaves rounding error, which is why this uses the tolerant == and
  // not Equals.
  EXPECT_TRUE(Quaternion::Inverse(q) * q == Quaternion::identity);
  ExpectNear(q * (Quaternion::Inverse(q) * Vector3(1, 2, 3)), Vector3(1, 2, 3));
  EXPECT_TRUE(Quaternion::Normalize(Quaternion()).Equals(Quaternion::identity));
  EXPECT_THROW(Quaternion()[4], IndexOutOfRangeException);
  EXPECT_EQ(Quaternion::identity.ToString(), "(0.00000, 0.00000, 0.00000, 1.00000)");
}
