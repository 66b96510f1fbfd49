/*
 * Builds rotations from angles, axes and directions, reads angles back out, and blends between two
 * rotations. Most of the arithmetic is done in double and narrowed to float at the end.
 * LookRotation builds three perpendicular axes for FromColumns to convert, and turns to
 * FromToRotation when the up vector gives no usable side axis. Directions too short to normalise
 * yield identity.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <ostream>

namespace engine {

namespace {

constexpr double kDegToRadD = std::numbers::pi / 180.0;
constexpr double kRadToDegD = 180.0 / std::numbers::pi;

Quaternion FromDoubles(double x, double y, double z, double w) {
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)};
}

// Rotation whose matrix has the orthonormal columns cx, cy, cz (Shepperd's method).
Quaternion FromColumns(const double cx[3], const double cy[3], const double cz[3]) {
  const double m00 = cx[0], m10 = cx[1], m20 = cx[2];
  const double m01 = cy[0], m11 = cy[1], m21 = cy[2];
  const double m02 = cz[0], m12 = cz[1], m22 = cz[2];
  // For a rotation the trace equals 4w² - 1, so a positive one means w is large enough to divide
  // by. Otherwise the largest diagonal entry picks the component to divide by, which keeps s well
  // away from zero.
  const double trace = m00 + m11 + m22;
  double x, y, z, w;
  if (trace > 0.0) {
    // Here s is 4w. The identity has trace 3, giving s = 4, w = 1 and zeros elsewhere.
    const double s = std::sqrt(trace + 1.0) * 2.0;
    w = 0.25 * s;
    x = (m21 - m12) / s;
    y = (m02 - m20) / s;
    z = (m10 - m01) / s;
  } else if (m00 > m11 && m00 > m22) {
    // Here s is 4x. A half turn about x has diagonal 1, -1, -1, giving s = 4, x = 1 and w = 0.
    const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
    w = (m21 - m12) / s;
    x = 0.25 * s;
    y = (m01 + m10) / s;
    z = (m02 + m20) / s;
  } else if (m11 > m22) {
    const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
    w = (m02 - m20) / s;
    x = (m01 + m10) / s;
    y = 0.25 * s;
    z = (m12 + m21) / s;
  } else {
    const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    w = (m10 - m01) / s;
    x = (m02 + m20) / s;
    y = (m12 + m21) / s;
    z = 0.25 * s;
  }
  // Takes out the small length error left when the columns are not perfectly orthonormal.
  const double n = std::sqrt(x * x + y * y + z * z + w * w);
  return FromDoubles(x / n, y / n, z / n, w / n);
}

// Brings an angle into 0 up to but not including 360: -90 becomes 270.
float Wrap360(double degrees) {
  float a = static_cast<float>(std::fmod(degrees, 360.0));
  if (a < 0.0f) a += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360 in float, so it is folded to 0.
  if (a >= 360.0f) a = 0.0f;
  return a + 0.0f;  // no negative zero
}

}  // namespace

// Turns about z first, then x, then y, with angles in degrees. eulerAngles assumes this same
// order, so the two must change together.
Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  const double hx = xDeg * kDegToRadD * 0.5, hy = yDeg * kDegToRadD * 0.5, hz = zDeg * kDegToRadD * 0.5;
  const double sx = std::sin(hx), cx = std::cos(hx);
  const double sy = std::sin(hy), cy = std::cos(hy);
  const double sz = std::sin(hz), cz = std::cos(hz);
  // qy * qx * qz expanded.
  return FromDoubles(cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
                     cy * cx * cz + sy * sx * sz);
}

Vector3 Quaternion::eulerAngles() const {
  double qx = x, qy = y, qz = z, qw = w;
  const double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
  // A quaternion of zero length holds no rotation, and dividing by n would give NaN.
  if (n < 1e-30) return {};
  qx /= n;
  qy /= n;
  qz /= n;
  qw /= n;
  // Entries of R = Ry * Rx * Rz that isolate each angle.
  const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
  const double m02 = 2.0 * (qx * qz + qw * qy);
  const double m10 = 2.0 * (qx * qy + qw * qz);
  const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
  const double m12 = 2.0 * (qy * qz - qw * qx);
  const double m20 = 2.0 * (qx * qz - qw * qy);
  const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
  // Rounding can push the entry just past 1, where asin would return NaN.
  const double sinX = std::clamp(-m12, -1.0, 1.0);
  // asin only covers -90 to 90 degrees, so other angles come back in an equivalent form:
  // Euler(100, 0, 0) reads as (80, 180, 180).
  const double ax = std::asin(sinX);
  double ay, az;
  // Near a pitch of 90 degrees the four entries used here all shrink toward zero with its cosine,
  // and atan2 would be reading noise.
  if (std::abs(sinX) < 0.999999) {
    ay = std::atan2(m02, m22);
    az = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: yaw and roll share one axis; put it all in yaw.
    ay = std::atan2(-m20, m00);
    az = 0.0;
  }
  return {Wrap360(ax * kRadToDegD), Wrap360(ay * kRadToDegD), Wrap360(az * kRadToDegD)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
  const double ax = axis.x, ay = axis.y, az = axis.z;
  const double mag = std::sqrt(ax * ax + ay * ay + az * az);
  // Written as a negated test so that a NaN axis also gives identity.
  if (!(mag > 1e-6)) return identity;
  const double half = angle * kDegToRadD * 0.5;
  // Dividing by mag normalises the axis, so its length does not matter: 180 degrees about (0, 0,
  // 2) gives z = 1 and w = 0, up to rounding.
  const double s = std::sin(half) / mag;
  return FromDoubles(ax * s, ay * s, az * s, std::cos(half));
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  // Expects a unit quaternion; the clamp keeps acos defined when w is slightly outside -1..1.
  const double qw = std::clamp(static_cast<double>(w), -1.0, 1.0);
  const double rad = 2.0 * std::acos(qw);
  angle = static_cast<float>(rad * kRadToDegD);
  // With almost no rotation the axis is undefined and the division below would blow up, so an
  // arbitrary unit axis is returned. The angle has already been set.
  if (Mathf::Approximately(static_cast<float>(rad), 0.0f) || 1.0 - qw * qw <= 0.0) {
    axis = Vector3::right;
    return;
  }
  // The root is the sine of the half angle, so dividing x, y and z by it leaves a unit axis.
  const double div = 1.0 / std::sqrt(1.0 - qw * qw);
  axis = {static_cast<float>(x * div), static_cast<float>(y * div), static_cast<float>(z * div)};
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  const double fm = from.magnitude(), tm = to.magnitude();
  if (!(fm >= Vector3::kEpsilon && tm >= Vector3::kEpsilon)) return identity;  // also NaN
  const double f[3] = {from.x / fm, from.y / fm, from.z / fm};
  const double t[3] = {to.x / tm, to.y / tm, to.z / tm};
  const double d = f[0] * t[0] + f[1] * t[1] + f[2] * t[2];
  if (d > 1.0 - 1e-6) return identity;
  // Opposite vectors have a cross product near zero, which gives no axis to turn about.
  if (d < -1.0 + 1e-6) {
    // Half turn about an axis perpendicular to from, taken from its smallest component.
    double e[3] = {0.0, 0.0, 0.0};
    // Crossing with the axis where from is smallest keeps the product well away from zero. For
    // from = (1, 0, 0) this picks z and gives the axis (0, -1, 0).
    const double fx = std::abs(f[0]), fy = std::abs(f[1]), fz = std::abs(f[2]);
    if (fx < fy)
      e[fx < fz ? 0 : 2] = 1.0;
    else
      e[fy < fz ? 1 : 2] = 1.0;
    double a[3] = {f[1] * e[2] - f[2] * e[1], f[2] * e[0] - f[0] * e[2], f[0] * e[1] - f[1] * e[0]};
    const double am = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    return FromDoubles(a[0] / am, a[1] / am, a[2] / am, 0.0);
  }
  const double c[3] = {f[1] * t[2] - f[2] * t[1], f[2] * t[0] - f[0] * t[2], f[0] * t[1] - f[1] * t[0]};
  // Normalising the cross product together with 1 + d gives the half angle without trigonometry.
  // From x to y, c is (0, 0, 1) and qw is 1, so z = w = 0.7071, a quarter turn about z.
  const double qw = 1.0 + d;
  const double n = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2] + qw * qw);
  return FromDoubles(c[0] / n, c[1] / n, c[2] / n, qw / n);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
  const double fm = forward.magnitude();
  if (!(fm >= Vector3::kEpsilon)) return identity;  // zero or NaN
  const double zc[3] = {forward.x / fm, forward.y / fm, forward.z / fm};
  // x = up x z, y = z x x.
  double xc[3] = {upwards.y * zc[2] - upwards.z * zc[1], upwards.z * zc[0] - upwards.x * zc[2],
                  upwards.x * zc[1] - upwards.y * zc[0]};
  const double xm = std::sqrt(xc[0] * xc[0] + xc[1] * xc[1] + xc[2] * xc[2]);
  // upwards is zero or parallel to forward, so there is no side axis; the direct turn from the
  // forward axis is used instead.
  if (xm < Vector3::kEpsilon) return FromToRotation(Vector3::forward, forward);
  for (double& c : xc) c /= xm;
  // Derived from z and x, so it is perpendicular to both even when upwards is tilted toward
  // forward.
  const double yc[3] = {zc[1] * xc[2] - zc[2] * xc[1], zc[2] * xc[0] - zc[0] * xc[2], zc[0] * xc[1] - zc[1] * xc[0]};
  return FromColumns(xc, yc, zc);
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  double d = Dot(a, b);
  double bx = b.x, by = b.y, bz = b.z, bw = b.w;
  // q and -q are the same rotation. Flipping b when the dot product is negative makes the blend
  // take the shorter way round.
  if (d < 0.0) {
    d = -d;
    bx = -bx;
    by = -by;
    bz = -bz;
    bw = -bw;
  }
  // As d nears 1 the sine nears 0 and dividing by it loses precision, so closer pairs take the
  // path below.
  if (d < 0.95) {
    const double angle = std::acos(d);
    const double inv = 1.0 / std::sin(angle);
    // At t = 0 the weights leave a, and at t = 1 they leave b or its equal negative. t is not
    // clamped, so values outside 0..1 carry on past the ends.
    const double st = std::sin(angle * t), so = std::sin(angle * (1.0 - t));
    return FromDoubles((a.x * so + bx * st) * inv, (a.y * so + by * st) * inv, (a.z * so + bz * st) * inv,
                       (a.w * so + bw * st) * inv);
  }
  // Close rotations: normalised linear interpolation is accurate and stable.
  return LerpUnclamped(a, FromDoubles(bx, by, bz, bw), t);
}

std::string Quaternion::ToString() const {
  char buf[256];
  std::snprintf(buf, sizeof buf, "(%.5f, %.5f, %.5f, %.5f)", static_cast<double>(x), static_cast<double>(y),
                static_cast<double>(z), static_cast<double>(w));
  return buf;
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q) { return os << q.ToString(); }

}  // namespace engine
