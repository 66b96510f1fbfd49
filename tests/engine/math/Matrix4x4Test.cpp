/*
 * Checks 4x4 matrices by what they do to points as well as by their elements. Layout and indexing
 * come first, followed by transform composition, inversion and the projection and view builders.
 * Transform results are compared with the same calculation written out in vectors and quaternions,
 * so the convention is scale, then rotation, then translation. Two tolerance helpers absorb the
 * float error of these chains.
 */
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

void ExpectNear(const Matrix4x4& a, const Matrix4x4& b, float tol = 1e-5f) {
  // The element number in the message is the column-major index, so the row is i % 4 and the
  // column i / 4.
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a[i], b[i], tol) << "element " << i;
}

}  // namespace

TEST(Matrix4x4, LayoutAndIndexing) {
  Matrix4x4 m = Matrix4x4::Translate(Vector3(5, 6, 7));
  EXPECT_EQ(m.m13, 6.0f);
  EXPECT_EQ(m(1, 3), 6.0f);
  // Row 1, column 3 is at 1 + 3 * 4 = 13.
  EXPECT_EQ(m[13], 6.0f);  // column-major
  EXPECT_TRUE(m.GetColumn(3).Equals(Vector4(5, 6, 7, 1)));
  EXPECT_TRUE(m.GetRow(1).Equals(Vector4(0, 1, 0, 6)));
  m.SetRow(3, Vector4(1, 2, 3, 4));
  EXPECT_EQ(m.m32, 3.0f);
  EXPECT_THROW(m[16], IndexOutOfRangeException);
  EXPECT_THROW(m(0, 4), IndexOutOfRangeException);
  EXPECT_TRUE(Matrix4x4::identity.isIdentity());
  EXPECT_EQ(Matrix4x4::Transpose(m).m23, m.m32);
}

TEST(Matrix4x4, TrsTransformsPointsAndVectors) {
  const Vector3 pos{1, 2, 3}, scale{2, 3, 4};
  const Quaternion rot = Quaternion::Euler(10, 20, 30);
  const Matrix4x4 trs = Matrix4x4::TRS(pos, rot, scale);
  const Vector3 p{0.5f, -1, 2};
  ExpectNear(trs.MultiplyPoint3x4(p), pos + rot * Vector3::Scale(scale, p));
  ExpectNear(trs.MultiplyPoint(p), pos + rot * Vector3::Scale(scale, p));
  // Vectors skip the translation, so pos is absent from the expected value.
  ExpectNear(trs.MultiplyVector(p), rot * Vector3::Scale(scale, p));
  EXPECT_TRUE(trs.GetPosition().Equals(pos));
  ExpectNear(trs.lossyScale(), scale);
  EXPECT_TRUE(trs.rotation() == rot);
  EXPECT_TRUE(trs.ValidTRS());
  // A mirrored matrix does not tell which axis was flipped; here the negative sign is reported on
  // x.
  EXPECT_LT(Matrix4x4::TRS(pos, rot, Vector3(-1, 1, 1)).lossyScale().x, 0.0f);
  const Matrix4x4 composed = Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale);
  ExpectNear(composed, trs);
}

TEST(Matrix4x4, InverseAndDeterminant) {
  const Matrix4x4 trs = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(40, 0, 70), Vector3(2, 0.5f, 3));
  ExpectNear(trs * trs.inverse(), Matrix4x4::identity);
  ExpectNear(trs.inverse() * trs, Matrix4x4::identity);
  // Rotation and translation leave the determinant alone, so it is the product of the scales: 2 *
  // 0.5 * 3.
  EXPECT_NEAR(trs.determinant(), 3.0f, 1e-5f);
  EXPECT_EQ(Matrix4x4::Scale(Vector3(2, 3, 4)).determinant(), 24.0f);
  // A zero scale cannot be undone, and the result is the zero matrix instead of infinities or an
  // exception.
  EXPECT_TRUE(Matrix4x4::Scale(Vector3(0, 1, 1)).inverse().Equals(Matrix4x4::zero));
}

TEST(Matrix4x4, Projections) {
  // The view looks down -z, with near mapped to depth -1 and far to 1. A 90 degree vertical angle
  // gives a half-height of 1 at distance 1, and aspect 2 doubles the half-width.
  const Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 100);
  ExpectNear(p.MultiplyPoint(Vector3(0, 0, -1)), Vector3(0, 0, -1));
  ExpectNear(p.MultiplyPoint(Vector3(0, 0, -100)), Vector3(0, 0, 1));
  ExpectNear(p.MultiplyPoint(Vector3(2, 1, -1)), Vector3(1, 1, -1));  // edges of a 90 degree, 2:1 view
  const Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.1f, 10);
  ExpectNear(o.MultiplyPoint(Vector3(2, -1, -0.1f)), Vector3(1, -1, -1));
  ExpectNear(o.MultiplyPoint(Vector3(0, 0, -10)), Vector3(0, 0, 1));
  // The result places an object in the world with its +z facing the target, so local forward lands
  // at position plus forward.
  const Matrix4x4 look = Matrix4x4::LookAt(Vector3(1, 1, 1), Vector3(1, 1, 5), Vector3::up);
  ExpectNear(look.MultiplyPoint3x4(Vector3::forward), Vector3(1, 1, 2));
  ExpectNear(look.MultiplyPoint3x4(Vector3::right), Vector3(2, 1, 1));
}
