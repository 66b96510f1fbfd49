/*
 * Extracts six clip planes from a view-projection matrix and rejects boxes lying wholly outside
 * any one of them.
 */
#pragma once
// View-frustum planes and box tests for culling.
#include <cmath>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

struct Frustum {
  struct Plane {
    float a = 0, b = 0, c = 0, d = 0;  // inside: a*x + b*y + c*z + d >= 0
  };
  Plane planes[6];

  explicit Frustum(const Matrix4x4& m) {
    auto row = [&](int r) { return Vector4(m(r, 0), m(r, 1), m(r, 2), m(r, 3)); };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const Vector4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) planes[i] = {p[i].x, p[i].y, p[i].z, p[i].w};
  }

  bool Visible(const Vector3& center, const Vector3& extents) const {
    for (const Plane& p : planes) {
      // The box's reach along the plane normal. For plane x + 1 >= 0 and centre x -1.5, extent 0.4
      // is rejected (-0.5 < -0.4) while 0.6 is kept. Unnormalized planes work, as both sides scale
      // alike.
      const float r = extents.x * std::fabs(p.a) + extents.y * std::fabs(p.b) + extents.z * std::fabs(p.c);
      if (p.a * center.x + p.b * center.y + p.c * center.z + p.d < -r) return false;
    }
    return true;
  }
  bool Visible(const Bounds& b) const { return Visible(b.center, b.extents); }
};

}  // namespace engine
