#pragma once
// A particle colour: one colour, a gradient over normalised time, a random blend between
// two colours or two gradients (one random factor per particle, the same for every
// channel), or a random point of a gradient. color() is colorMax and gradient() is
// gradientMax.
#include "engine/reflect/TypeInfo.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"

namespace engine {

enum class ParticleSystemGradientMode { Color = 0, Gradient = 1, TwoColors = 2, TwoGradients = 3, RandomColor = 4 };

struct MinMaxGradient {
  ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
  Color colorMin{1, 1, 1, 1};
  Color colorMax{1, 1, 1, 1};
  Gradient gradientMin;
  Gradient gradientMax;

  MinMaxGradient() = default;
  MinMaxGradient(const Color& color) : colorMax(color) {}  // NOLINT(google-explicit-constructor)
  MinMaxGradient(const Color& min, const Color& max)
      : mode(ParticleSystemGradientMode::TwoColors), colorMin(min), colorMax(max) {}
  MinMaxGradient(Gradient gradient)  // NOLINT(google-explicit-constructor)
      : mode(ParticleSystemGradientMode::Gradient), gradientMax(std::move(gradient)) {}
  MinMaxGradient(Gradient min, Gradient max)
      : mode(ParticleSystemGradientMode::TwoGradients), gradientMin(std::move(min)), gradientMax(std::move(max)) {}

  const Color& color() const { return colorMax; }
  void set_color(const Color& c) { colorMax = c; }
  const Gradient& gradient() const { return gradientMax; }
  void set_gradient(Gradient g) { gradientMax = std::move(g); }

  Color Evaluate(float time, float lerpFactor = 1) const;
};

// Content: a colour ([r, g, b], [r, g, b, a], "#RRGGBB[AA]" or {"r", "g", "b", "a"}), or an
// object with "mode" and the fields above ("color" and "gradient" name the max ones); the
// mode may be left out when the fields make it plain.
template <>
struct FieldCodec<MinMaxGradient> {
  static void Read(const Json& j, MinMaxGradient& v, ReadContext& ctx);
  static Json Write(const MinMaxGradient& v, WriteContext& ctx);
  static void Copy(const MinMaxGradient& s, MinMaxGradient& d, const CloneMap&) { d = s; }
};

}  // namespace engine
