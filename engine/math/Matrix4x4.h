#pragma once
// 4x4 float matrix, stored column by column (m00, m10, m20, m30, m01, ...); mRC is row R,
// column C. Points are column vectors: M * p.
#include <iosfwd>
#include <string>

#include "engine/base/Exception.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
  float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
  float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
  float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
  float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

  constexpr Matrix4x4() = default;
  constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
      : m00(c0.x),
        m10(c0.y),
        m20(c0.z),
        m30(c0.w),
        m01(c1.x),
        m11(c1.y),
        m21(c1.z),
        m31(c1.w),
        m02(c2.x),
        m12(c2.y),
        m22(c2.z),
        m32(c2.w),
        m03(c3.x),
        m13(c3.y),
        m23(c3.z),
        m33(c3.w) {}

  static const Matrix4x4 zero, identity;

  // Element by row and column; checked.
  float& operator()(int row, int column) {
    if (row < 0 || row > 3 || column < 0 || column > 3) throw IndexOutOfRangeException("Invalid matrix index!");
    return (*this)[row + column * 4];
  }
  float operator()(int row, int column) const { return const_cast<Matrix4x4&>(*this)(row, column); }
  // Element by column-major index 0..15; checked.
  float& operator[](int index);  // defined below the class
  float operator[](int index) const { return const_cast<Matrix4x4&>(*this)[index]; }

  Vector4 GetColumn(int index) const {
    return {(*this)(0, index), (*this)(1, index), (*this)(2, index), (*this)(3, index)};
  }
  Vector4 GetRow(int index) const {
    return {(*this)(index, 0), (*this)(index, 1), (*this)(index, 2), (*this)(index, 3)};
  }
  void SetColumn(int index, const Vector4& c) {
    (*this)(0, index) = c.x;
    (*this)(1, index) = c.y;
    (*this)(2, index) = c.z;
    (*this)(3, index) = c.w;
  }
  void SetRow(int index, const Vector4& r) {
    (*this)(index, 0) = r.x;
    (*this)(index, 1) = r.y;
    (*this)(index, 2) = r.z;
    (*this)(index, 3) = r.w;
  }
  Vector3 GetPosition() const { return {m03, m13, m23}; }

  // Full projective transform of a point (divides by w).
  Vector3 MultiplyPoint(const Vector3& p) const {
    const float x = m00 * p.x + m01 * p.y + m02 * p.z + m03;
    const float y = m10 * p.x + m11 * p.y + m12 * p.z + m13;
    const float z = m20 * p.x + m21 * p.y + m22 * p.z + m23;
    const float w = 1.0f / (m30 * p.x + m31 * p.y + m32 * p.z + m33);
    return {x * w, y * w, z * w};
  }
  // Affine transform of a point (the bottom row is ignored).
  Vector3 MultiplyPoint3x4(const Vector3& p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
  }
  // Direction transform (no translation).
  Vector3 MultiplyVector(const Vector3& v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z, m20 * v.x + m21 * v.y + m22 * v.z};
  }

  // The general inverse; the zero matrix when this one is singular.
  Matrix4x4 inverse() const { return Inverse(*this); }
  Matrix4x4 transpose() const { return Transpose(*this); }
  float determinant() const { return Determinant(*this); }
  // Rotation of the upper 3x3 part (scale removed).
  Quaternion rotation() const;
  // Column lengths of the upper 3x3 part, x negated when it mirrors.
  Vector3 lossyScale() const;
  bool isIdentity() const;
  bool ValidTRS() const;
  void SetTRS(const Vector3& pos, const Quaternion& q, const Vector3& s) { *this = TRS(pos, q, s); }

  bool Equals(const Matrix4x4& o) const;
  std::string ToString() const;

  static Matrix4x4 TRS(const Vector3& pos, const Quaternion& q, const Vector3& s);
  static Matrix4x4 Translate(const Vector3& v);
  static Matrix4x4 Rotate(const Quaternion& q);
  static Matrix4x4 Scale(const Vector3& v);
  static Matrix4x4 Inverse(const Matrix4x4& m);
  static Matrix4x4 Transpose(const Matrix4x4& m);
  static float Determinant(const Matrix4x4& m);
  // OpenGL-style projection (clip z in [-1, 1]); fov is vertical, in degrees.
  static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  static Matrix4x4 Frustum(float left, float right, float bottom, float top, float zNear, float zFar);
  // Places an object at from with its +Z toward to (the object-to-world matrix, not a view matrix).
  static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

  friend Matrix4x4 operator*(const Matrix4x4& l, const Matrix4x4& r);
  friend Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
    return {
        m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
        m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w, m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
  }
  // Exact element comparison.
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
  friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
};

namespace matrix_detail {
inline constexpr float Matrix4x4::*kElements[16] = {&Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
                                                    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
                                                    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
                                                    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};
}  // namespace matrix_detail

inline float& Matrix4x4::operator[](int index) {
  if (index < 0 || index > 15) throw IndexOutOfRangeException("Invalid matrix index!");
  return this->*matrix_detail::kElements[index];
}

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{Vector4{1, 0, 0, 0}, Vector4{0, 1, 0, 0}, Vector4{0, 0, 1, 0},
                                               Vector4{0, 0, 0, 1}};

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m);

}  // namespace engine
