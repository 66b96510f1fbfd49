#pragma once
// A colour ramp over 0..1: colour keys and alpha keys, evaluated separately and joined.
// Blend interpolates between neighbouring keys; Fixed takes the first key at or after t.
// Outside the keys the end keys hold. Without keys: opaque white.
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
  static constexpr bool kRecord = true;
  Color color{1, 1, 1, 1};
  float time = 0;
};

struct GradientAlphaKey {
  static constexpr bool kRecord = true;
  float alpha = 1;
  float time = 0;
};

enum class GradientMode { Blend = 0, Fixed = 1 };

struct Gradient {
  static constexpr bool kRecord = true;
  std::vector<GradientColorKey> colorKeys{{Color{1, 1, 1, 1}, 0}, {Color{1, 1, 1, 1}, 1}};
  std::vector<GradientAlphaKey> alphaKeys{{1, 0}, {1, 1}};
  GradientMode mode = GradientMode::Blend;

  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  Color Evaluate(float time) const;
};

}  // namespace engine
