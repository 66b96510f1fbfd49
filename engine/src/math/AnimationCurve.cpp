/*
 * Keeps keyframes in time order and evaluates the curve they describe. Insert and Evaluate use
 * binary searches, so whatever changes keys_ must leave it sorted and without NaN times. Evaluate
 * finds the segment around a time and passes its two keys to Hermite, or to WeightedBezier when
 * either facing side is weighted. Insert refuses a time that is already taken, whereas set_keys
 * accepts duplicates.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Exception.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr float kDefaultWeight = 1.0f / 3.0f;

// Modes are tested as bit flags, so one value can carry both In and Out.
bool HasMode(WeightedMode mode, WeightedMode bit) { return (static_cast<int>(mode) & static_cast<int>(bit)) != 0; }

float Hermite(float s, float v0, float m0, float m1, float v1) {
  const float s2 = s * s, s3 = s2 * s;
  const float a = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float b = s3 - 2.0f * s2 + s;
  const float c = s3 - s2;
  const float d = -2.0f * s3 + 3.0f * s2;
  return a * v0 + b * m0 + c * m1 + d * v1;
}

// Cubic Bezier whose inner control points sit at w0 and 1 - w1 of the segment in time.
float WeightedBezier(float u, const Keyframe& k0, const Keyframe& k1, float dt) {
  // An unweighted side falls back to one third. With both sides at one third x(s) equals s, and
  // the result matches Hermite up to rounding.
  const double w0 = HasMode(k0.weightedMode, WeightedMode::Out) ? std::clamp(k0.outWeight, 0.0f, 1.0f) : kDefaultWeight;
  const double w1 = HasMode(k1.weightedMode, WeightedMode::In) ? std::clamp(k1.inWeight, 0.0f, 1.0f) : kDefaultWeight;
  // x(s) is non-decreasing for weights in [0, 1]: bisect for the curve parameter s.
  auto xAt = [&](double s) {
    const double r = 1.0 - s;
    return 3.0 * r * r * s * w0 + 3.0 * r * s * s * (1.0 - w1) + s * s * s;
  };
  // After 48 halvings the bracket is 2^-48 wide, finer than the float result can show.
  double lo = 0.0, hi = 1.0;
  for (int i = 0; i < 48; ++i) {
    const double mid = 0.5 * (lo + hi);
    if (xAt(mid) < u)
      lo = mid;
    else
      hi = mid;
  }
  const double s = 0.5 * (lo + hi), r = 1.0 - s;
  // The inner points lie along the tangents: value 0, tangent 2, dt 3 and weight 1/3 put p1 at 2.
  const double p1 = k0.value + w0 * dt * k0.outTangent;
  const double p2 = k1.value - w1 * dt * k1.inTangent;
  return static_cast<float>(r * r * r * k0.value + 3.0 * r * r * s * p1 + 3.0 * r * s * s * p2 + s * s * s * k1.value);
}

// Keys sharing a time have no finite slope, so they count as flat.
float SlopeOrZero(float dy, float dx) { return dx != 0.0f ? dy / dx : 0.0f; }

}  // namespace

// NaN is rejected before sorting because it would break the ordering the sort needs. The member is
// assigned last, so a throw leaves the curve as it was.
void AnimationCurve::set_keys(std::vector<Keyframe> keys) {
  for (const Keyframe& k : keys)
    if (std::isnan(k.time)) throw ArgumentException("Keyframe time must not be NaN.");
  // A stable sort keeps keys with equal times in the order given.
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  keys_ = std::move(keys);
}

const Keyframe& AnimationCurve::operator[](int index) const { return At(keys_, index); }

int AnimationCurve::Insert(const Keyframe& key) {
  if (std::isnan(key.time)) return -1;
  const auto it =
      std::lower_bound(keys_.begin(), keys_.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
  // The search stops at the first key not earlier than the new one, so a duplicate can only be
  // here.
  if (it != keys_.end() && it->time == key.time) return -1;
  const auto inserted = keys_.insert(it, key);  // may reallocate: take begin() afterwards
  return static_cast<int>(inserted - keys_.begin());
}

int AnimationCurve::AddKey(const Keyframe& key) { return Insert(key); }

int AnimationCurve::AddKey(float time, float value) {
  const int i = Insert(Keyframe(time, value));
  // A refused key passes on -1, and a lone key has no neighbour to take a slope from.
  if (i < 0 || keys_.size() < 2) return i;
  // Smooth tangent: the mean of the slopes to the neighbours (the one slope at an end).
  Keyframe& k = keys_[static_cast<std::size_t>(i)];
  float slope;
  if (i == 0) {
    const Keyframe& n = keys_[1];
    slope = SlopeOrZero(n.value - k.value, n.time - k.time);
  } else if (i == length() - 1) {
    const Keyframe& p = keys_[static_cast<std::size_t>(i - 1)];
    slope = SlopeOrZero(k.value - p.value, k.time - p.time);
  } else {
    const Keyframe& p = keys_[static_cast<std::size_t>(i - 1)];
    const Keyframe& n = keys_[static_cast<std::size_t>(i + 1)];
    // For a key (1, 1) between (0, 0) and (2, 0) the slopes are 1 and -1, so the tangent is 0.
    slope = 0.5f * (SlopeOrZero(k.value - p.value, k.time - p.time) + SlopeOrZero(n.value - k.value, n.time - k.time));
  }
  k.inTangent = k.outTangent = slope;
  return i;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  // Copied by value, because the erase below would invalidate a reference.
  const Keyframe old = At(keys_, index);
  // The key leaves the list first so that it cannot collide with itself. The index returned may
  // differ from the one passed in.
  keys_.erase(keys_.begin() + index);
  int i = Insert(key);
  // The new time is NaN or taken by another key, so retry at the old time with the new value and
  // tangents.
  if (i < 0) {
    Keyframe kept = key;
    kept.time = old.time;
    i = Insert(kept);
  }
  return i;
}

void AnimationCurve::RemoveKey(int index) {
  At(keys_, index);
  keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  // NaN would fail both end checks below and send the search to end(), which must not be
  // dereferenced.
  if (std::isnan(time)) return time;
  // Values are held flat outside the keys. These two checks also ensure that the search finds a
  // key with another before it.
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The segment [k0, k1) holding time; k1.time > k0.time even with duplicate key times.
  const auto next =
      std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  const float dt = k1.time - k0.time;
  // A tangent that is not finite makes a step: k0's value holds until k1's time.
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
  const float u = (time - k0.time) / dt;
  if (HasMode(k0.weightedMode, WeightedMode::Out) || HasMode(k1.weightedMode, WeightedMode::In))
    return WeightedBezier(u, k0, k1, dt);
  // Tangents are slopes per unit of time, so they are multiplied by dt to suit u, which runs from
  // 0 to 1.
  return Hermite(u, k0.value, k0.outTangent * dt, k1.inTangent * dt, k1.value);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
  return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)};
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // One key is enough here, and the slope below would divide by zero.
  if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
  const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return Linear(timeStart, value, timeEnd, value);
}

}  // namespace engine
