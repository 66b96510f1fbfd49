#pragma once
// A particle setting that is a constant, a curve over the system's or the particle's
// normalised time, or a random blend between two constants or two curves (one random
// factor per particle). constant() is constantMax and curve() is curveMax, as in the
// engine the content comes from.
#include "engine/reflect/TypeInfo.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

enum class ParticleSystemCurveMode { Constant = 0, Curve = 1, TwoCurves = 2, TwoConstants = 3 };

struct MinMaxCurve {
  ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
  float constantMin = 0;
  float constantMax = 0;
  AnimationCurve curveMin;
  AnimationCurve curveMax;
  float curveMultiplier = 1;

  MinMaxCurve() = default;
  MinMaxCurve(float constant) : constantMax(constant) {}  // NOLINT(google-explicit-constructor)
  MinMaxCurve(float min, float max) : mode(ParticleSystemCurveMode::TwoConstants), constantMin(min), constantMax(max) {}
  MinMaxCurve(float multiplier, AnimationCurve curve)
      : mode(ParticleSystemCurveMode::Curve), curveMax(std::move(curve)), curveMultiplier(multiplier) {}
  MinMaxCurve(float multiplier, AnimationCurve min, AnimationCurve max)
      : mode(ParticleSystemCurveMode::TwoCurves),
        curveMin(std::move(min)),
        curveMax(std::move(max)),
        curveMultiplier(multiplier) {}

  float constant() const { return constantMax; }
  void set_constant(float v) { constantMax = v; }
  const AnimationCurve& curve() const { return curveMax; }
  void set_curve(AnimationCurve c) { curveMax = std::move(c); }

  // time: normalised (0..1) where a curve is read; lerpFactor: the particle's random 0..1.
  float Evaluate(float time, float lerpFactor = 1) const;
};

// Content: a number (constant), [min, max] (two constants), or an object with "mode" and
// the fields above ("constant" and "curve" name the max ones); the mode may be left out
// when the fields make it plain.
template <>
struct FieldCodec<MinMaxCurve> {
  static void Read(const Json& j, MinMaxCurve& v, ReadContext& ctx);
  static Json Write(const MinMaxCurve& v, WriteContext& ctx);
  static void Copy(const MinMaxCurve& s, MinMaxCurve& d, const CloneMap&) { d = s; }
};

}  // namespace engine
