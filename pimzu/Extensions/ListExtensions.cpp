/*
 * Treats a list of points as a polyline: it sums the segment lengths, and finds a point by walking
 * the segments and using up the target distance. The shorter Lerp measures the list and passes
 * that length to the longer one.
 */
#include "pimzu/Extensions/ListExtensions.h"

#include "engine/math/Vector3.h"

namespace ListExtensions {

using engine::Vector3;

float Length(const std::vector<Vector3>& list) {
  float length = 0;
  for (std::size_t i = 1; i < list.size(); ++i) length += Vector3::Distance(list[i - 1], list[i]);
  return length;
}

Vector3 Lerp(const std::vector<Vector3>& list, float t) { return Lerp(list, Length(list), t); }

Vector3 Lerp(const std::vector<Vector3>& list, float length, float t) {
  if (list.empty()) return Vector3::zero;
  if (t <= 0 || list.size() == 1) return list.front();
  if (t >= 1) return list.back();
  const float target = length * t;
  float remaining = target;
  for (std::size_t i = 1; i < list.size(); ++i) {
    const Vector3& a = list[i - 1];
    const Vector3& b = list[i];
    const float s = Vector3::Distance(a, b);
    // With segments of 3 and 5 and t = 0.5 the target is 4, so the point lies 1 into the second
    // segment.
    if (s >= remaining) return a + (b - a).normalized() * remaining;
    remaining -= s;
  }
  // Subtracting segment after segment rounds; a target within the list's own length is its end.
  if (target <= Length(list)) return list.back();
  throw engine::Exception("The length given to Lerp is longer than the list.");
}

}  // namespace ListExtensions
