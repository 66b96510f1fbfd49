/*
 * Evaluates a colour gradient by sampling each channel at one shared time. Red, green and blue
 * read the colour keys, while alpha has its own list, so the two lists may differ in length and
 * times. An empty list gives 1 for its channels.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

namespace engine {

namespace {

// Keys may come in any order; evaluation walks them by time without sorting a copy.
template <class Key, class Get>
float Sample(const std::vector<Key>& keys, float t, GradientMode mode, Get get, float none) {
  if (keys.empty()) return none;
  const Key* below = nullptr;
  const Key* above = nullptr;
  for (const Key& k : keys) {
    // Among keys with equal times, the last one serves as below and the first as above, which
    // makes a hard step there.
    if (k.time <= t && (!below || k.time >= below->time)) below = &k;
    if (k.time >= t && (!above || k.time < above->time)) above = &k;
  }
  // Fixed mode takes the next key at or after t, or the last key beyond the end.
  if (mode == GradientMode::Fixed) return get(above ? *above : *below);
  if (!below) return get(*above);
  if (!above) return get(*below);
  // Both keys sit exactly at t, and interpolating would divide by zero.
  if (above->time <= below->time) return get(*below);
  float f = (t - below->time) / (above->time - below->time);
  return get(*below) + (get(*above) - get(*below)) * f;
}

}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  colorKeys = std::move(colors);
  alphaKeys = std::move(alphas);
}

Color Gradient::Evaluate(float time) const {
  // Only NaN differs from itself; clamp would let it through, so it becomes 0.
  float t = time != time ? 0.0f : std::clamp(time, 0.0f, 1.0f);
  Color out;
  out.r = Sample(
      colorKeys, t, mode, [](const GradientColorKey& k) { return k.color.r; }, 1.0f);
  out.g = Sample(
      colorKeys, t, mode, [](const GradientColorKey& k) { return k.color.g; }, 1.0f);
  out.b = Sample(
      colorKeys, t, mode, [](const GradientColorKey& k) { return k.color.b; }, 1.0f);
  out.a = Sample(
      alphaKeys, t, mode, [](const GradientAlphaKey& k) { return k.alpha; }, 1.0f);
  return out;
}

}  // namespace engine
