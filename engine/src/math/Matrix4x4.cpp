/*
 * Builds, combines, inverts and takes apart 4x4 matrices that act on column vectors, with
 * translation in the fourth column. TRS and LookAt build on Rotate, and rotation, lossyScale and
 * ValidTRS read the first three columns back as scaled axes. Inverse and Determinant share one
 * cofactor routine that works in double. Several builders write only the nonzero cells, so they
 * depend on a new Matrix4x4 starting as zeros.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <ostream>

namespace engine {

// Each cell is a row of l times a column of r, so applying l * r to a vector applies r first and l
// second.
Matrix4x4 operator*(const Matrix4x4& l, const Matrix4x4& r) {
  Matrix4x4 m;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      m(row, col) = l(row, 0) * r(0, col) + l(row, 1) * r(1, col) + l(row, 2) * r(2, col) + l(row, 3) * r(3, col);
    }
  }
  return m;
}

// Follows float comparison, so a matrix holding NaN is not equal even to itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int i = 0; i < 16; ++i)
    if (!(a[i] == b[i])) return false;
  return true;
}

bool Matrix4x4::Equals(const Matrix4x4& o) const {
  for (int i = 0; i < 16; ++i) {
    const float p = (*this)[i], q = o[i];
    // Unlike operator==, two NaNs in the same cell count as equal, so a matrix always Equals
    // itself.
    if (!(p == q || (p != p && q != q))) return false;
  }
  return true;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& q, const Vector3& s) {
  Matrix4x4 m = Rotate(q);
  // Multiplying the rotation's columns by the scale gives rotation * scale without a full product.
  // Points are therefore scaled first, then rotated, then moved.
  m.m00 *= s.x;
  m.m10 *= s.x;
  m.m20 *= s.x;
  m.m01 *= s.y;
  m.m11 *= s.y;
  m.m21 *= s.y;
  m.m02 *= s.z;
  m.m12 *= s.z;
  m.m22 *= s.z;
  // Written after the scaling and into its own column, so the position is not scaled.
  m.m03 = pos.x;
  m.m13 = pos.y;
  m.m23 = pos.z;
  return m;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
  Matrix4x4 m = identity;
  m.m03 = v.x;
  m.m13 = v.y;
  m.m23 = v.z;
  return m;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
  // The same products as Quaternion * Vector3, so both rotate points identically.
  const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
  // These terms give a pure rotation only for a unit quaternion. A quarter turn about z has z = w
  // = 0.7071, so zz and wz are 1 and the x axis maps onto y.
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  Matrix4x4 m;
  m.m00 = 1.0f - (yy + zz);
  m.m10 = xy + wz;
  m.m20 = xz - wy;
  m.m01 = xy - wz;
  m.m11 = 1.0f - (xx + zz);
  m.m21 = yz + wx;
  m.m02 = xz + wy;
  m.m12 = yz - wx;
  m.m22 = 1.0f - (xx + yy);
  m.m33 = 1.0f;
  return m;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
  Matrix4x4 m;
  m.m00 = v.x;
  m.m11 = v.y;
  m.m22 = v.z;
  m.m33 = 1.0f;
  return m;
}

Matrix4x4 Matrix4x4::Transpose(const Matrix4x4& m) {
  Matrix4x4 t;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) t(r, c) = m(c, r);
  return t;
}

namespace {

// Cofactor expansion in double: a[16] row-major in, inverse row-major out; returns the determinant.
double InvertRowMajor(const double a[16], double inv[16]) {
  // What lands in inv is the adjugate, the transposed cofactors before division by the
  // determinant. Inverse does that division itself.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] -
           a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] +
           a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] -
           a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] +
            a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
            a[8] * a[2] * a[5];
  // Expands along the first row, reusing the cofactors already in the first column of inv.
  return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}

// Going through m(r, c) gives the a[r * 4 + c] layout whatever order the matrix stores its cells
// in.
void ToRowMajor(const Matrix4x4& m, double a[16]) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) a[r * 4 + c] = m(r, c);
}

}  // namespace

Matrix4x4 Matrix4x4::Inverse(const Matrix4x4& m) {
  double a[16], inv[16];
  ToRowMajor(m, a);
  const double det = InvertRowMajor(a, inv);
  // A singular matrix, or one whose determinant is not finite, yields the zero matrix instead of
  // an exception. The test is for exactly 0, so a nearly singular matrix is still inverted and can
  // have huge entries.
  if (det == 0.0 || !std::isfinite(det)) return zero;
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int c = 0; c < 4; ++c) r(row, c) = static_cast<float>(inv[row * 4 + c] / det);
  return r;
}

float Matrix4x4::Determinant(const Matrix4x4& m) {
  double a[16], inv[16];
  ToRowMajor(m, a);
  // The adjugate is a by-product here and is dropped.
  return static_cast<float>(InvertRowMajor(a, inv));
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
  // fov is the full vertical angle in degrees. With fov 90 and aspect 2, cot is 1, so m11 is 1 and
  // m00 is 0.5.
  const double cot = 1.0 / std::tan(fov * (std::numbers::pi / 180.0) * 0.5);
  const double dz = static_cast<double>(zNear) - zFar;
  Matrix4x4 m;
  m.m00 = static_cast<float>(cot / aspect);
  m.m11 = static_cast<float>(cot);
  // After the divide by w, depth runs from -1 at z = -zNear to 1 at z = -zFar. For near 1 and far
  // 3, m22 is -2 and m23 is -3: z = -3 gives 3 over w = 3, which is 1.
  m.m22 = static_cast<float>((static_cast<double>(zFar) + zNear) / dz);
  m.m23 = static_cast<float>(2.0 * zNear * zFar / dz);
  // Makes w equal to -z, so the view looks down the negative z axis.
  m.m32 = -1.0f;
  return m;
}

// Maps the given box onto -1..1 on each axis. Left 0 and right 10 give m00 = 0.2 and m03 = -1, so
// x = 10 lands on 1. Opposite planes must differ, or the divisions fail.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 m = identity;
  m.m00 = 2.0f / (right - left);
  m.m11 = 2.0f / (top - bottom);
  // The minus sign flips depth: near 1 and far 3 send z = -1 to -1 and z = -3 to 1.
  m.m22 = -2.0f / (zFar - zNear);
  m.m03 = -(right + left) / (right - left);
  m.m13 = -(top + bottom) / (top - bottom);
  m.m23 = -(zFar + zNear) / (zFar - zNear);
  return m;
}

// The four side bounds are measured on the near plane, which is why zNear scales m00 and m11.
Matrix4x4 Matrix4x4::Frustum(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 m;
  m.m00 = 2.0f * zNear / (right - left);
  // Shifts an off-centre view; with left = -right this term is 0, as in Perspective.
  m.m02 = (right + left) / (right - left);
  m.m11 = 2.0f * zNear / (top - bottom);
  m.m12 = (top + bottom) / (top - bottom);
  m.m22 = -(zFar + zNear) / (zFar - zNear);
  m.m23 = -2.0f * zFar * zNear / (zFar - zNear);
  m.m32 = -1.0f;
  return m;
}

// Gives the placement of an object at from whose z axis points to the target, not a view matrix,
// which would be its inverse. When from equals to, LookRotation returns identity and only the
// translation remains.
Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
  return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

// Uses only the z and y columns. LookRotation normalises them and derives x again, so scale drops
// out and a mirrored x axis is not reflected in the result.
Quaternion Matrix4x4::rotation() const {
  const Vector3 forward{m02, m12, m22};
  const Vector3 upward{m01, m11, m21};
  return Quaternion::LookRotation(forward, upward);
}

// Column lengths cannot tell which axis was mirrored, so a negative determinant is always charged
// to x. A scale of (1, -2, 3) reads back as (-1, 2, 3).
Vector3 Matrix4x4::lossyScale() const {
  const Vector3 c0{m00, m10, m20}, c1{m01, m11, m21}, c2{m02, m12, m22};
  const float sx = c0.magnitude();
  const float det3 = Vector3::Dot(Vector3::Cross(c0, c1), c2);
  return {det3 < 0.0f ? -sx : sx, c1.magnitude(), c2.magnitude()};
}

// An exact comparison without tolerance, so a product that has picked up rounding error can fail
// it.
bool Matrix4x4::isIdentity() const { return *this == identity; }

bool Matrix4x4::ValidTRS() const {
  // The bottom row must be exactly 0, 0, 0, 1, which rules out projection matrices.
  if (m30 != 0.0f || m31 != 0.0f || m32 != 0.0f || m33 != 1.0f) return false;
  for (int i = 0; i < 16; ++i)
    if (!std::isfinite((*this)[i])) return false;
  const Vector3 c0{m00, m10, m20}, c1{m01, m11, m21}, c2{m02, m12, m22};
  // Columns must be mutually perpendicular (a rotation times a scale).
  const float tol = 1e-4f * c0.magnitude() * c1.magnitude() * c2.magnitude() + 1e-6f;
  // A column of zero length passes, because its dot products are 0.
  return std::fabs(Vector3::Dot(c0, c1)) <= tol && std::fabs(Vector3::Dot(c0, c2)) <= tol &&
         std::fabs(Vector3::Dot(c1, c2)) <= tol;
}

std::string Matrix4x4::ToString() const {
  std::string s;
  char buf[256];
  for (int r = 0; r < 4; ++r) {
    // The longest finite float takes 46 characters in this format, so four of them with separators
    // fit in 256 bytes. Every row ends with a newline, the last one included.
    std::snprintf(buf, sizeof buf, "%.5f\t%.5f\t%.5f\t%.5f\n", static_cast<double>((*this)(r, 0)),
                  static_cast<double>((*this)(r, 1)), static_cast<double>((*this)(r, 2)),
                  static_cast<double>((*this)(r, 3)));
    s += buf;
  }
  return s;
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m) { return os << m.ToString(); }

}  // namespace engine
