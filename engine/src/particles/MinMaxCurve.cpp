/*
 * Evaluates a particle setting that is a constant, a curve or a blend between two of either, and
 * converts it to and from JSON. Read accepts shorthand forms as well as an object of named fields.
 * Write emits the mode with both constants and both curves, so values the current mode ignores are
 * kept too.
 */
#include "engine/particles/MinMaxCurve.h"

#include "engine/assets/AnimationCurveCodec.h"
#include "engine/src/particles/ModeCodec.h"

namespace engine {

// time is the position on the curves and lerpFactor the blend between min and max. TwoConstants
// with 2 and 6 and a factor of 0.25 gives 3. curveMultiplier scales the two curve modes only.
float MinMaxCurve::Evaluate(float time, float lerpFactor) const {
  switch (mode) {
    case ParticleSystemCurveMode::Constant: return constantMax;
    case ParticleSystemCurveMode::TwoConstants: return constantMin + (constantMax - constantMin) * lerpFactor;
    case ParticleSystemCurveMode::Curve: return curveMax.Evaluate(time) * curveMultiplier;
    case ParticleSystemCurveMode::TwoCurves: {
      float a = curveMin.Evaluate(time), b = curveMax.Evaluate(time);
      return (a + (b - a) * lerpFactor) * curveMultiplier;
    }
  }
  return constantMax;
}

namespace {

// Indexed by the enum's integer value in ReadMode and Write, so the order must match
// ParticleSystemCurveMode.
const char* const kModes[] = {"Constant", "Curve", "TwoCurves", "TwoConstants"};

float Number(const Json& j, ReadContext& ctx) { return static_cast<float>(detail::JsonNumber(j, ctx)); }

}  // namespace

void FieldCodec<MinMaxCurve>::Read(const Json& j, MinMaxCurve& v, ReadContext& ctx) {
  if (j.is_number()) {
    v = MinMaxCurve(Number(j, ctx));
    return;
  }
  if (j.is_array()) {
    // The elements are indexed right after this check, so it relies on Fail not returning.
    if (j.size() != 2) ctx.Fail("expected [min, max], found a list of " + std::to_string(j.size()));
    v = MinMaxCurve(Number(j[0], ctx), Number(j[1], ctx));
    return;
  }
  if (!j.is_object()) ctx.Fail("expected a number, [min, max] or an object, found " + detail::JsonKind(j));
  std::string base = ctx.field;
  // Rebuilds the path from base for each key, so an error names the exact spot: base
  // "main.startSize" and key "mode" give "main.startSize.mode".
  auto at = [&](const std::string& key) { ctx.field = base.empty() ? key : base + "." + key; };
  // Filled aside and moved into v at the end, so an exception midway leaves v as it was.
  MinMaxCurve out;
  bool hasMode = false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    at(key);
    const Json& value = it.value();
    if (key == "mode") {
      hasMode = true;
      out.mode = detail::ReadMode<ParticleSystemCurveMode>(value, kModes, "a curve mode", ctx);
    } else if (key == "constant" || key == "constantMax") {
      out.constantMax = Number(value, ctx);
    } else if (key == "constantMin") {
      out.constantMin = Number(value, ctx);
    } else if (key == "curve" || key == "curveMax") {
      FieldCodec<AnimationCurve>::Read(value, out.curveMax, ctx);
    } else if (key == "curveMin") {
      FieldCodec<AnimationCurve>::Read(value, out.curveMin, ctx);
    } else if (key == "curveMultiplier") {
      out.curveMultiplier = Number(value, ctx);
    } else {
      ctx.Fail("unknown key");
    }
  }
  // Without a mode the keys decide: curveMin outranks curve and curveMax, which outrank
  // constantMin. With none of these the default mode stays.
  if (!hasMode) {
    if (j.contains("curveMin"))
      out.mode = ParticleSystemCurveMode::TwoCurves;
    else if (j.contains("curve") || j.contains("curveMax"))
      out.mode = ParticleSystemCurveMode::Curve;
    else if (j.contains("constantMin"))
      out.mode = ParticleSystemCurveMode::TwoConstants;
  }
  ctx.field = base;
  v = std::move(out);
}

Json FieldCodec<MinMaxCurve>::Write(const MinMaxCurve& v, WriteContext& ctx) {
  Json out = Json::object();
  out["mode"] = kModes[static_cast<int>(v.mode)];
  out["constantMin"] = FieldCodec<float>::Write(v.constantMin, ctx);
  out["constantMax"] = FieldCodec<float>::Write(v.constantMax, ctx);
  out["curveMin"] = FieldCodec<AnimationCurve>::Write(v.curveMin, ctx);
  out["curveMax"] = FieldCodec<AnimationCurve>::Write(v.curveMax, ctx);
  out["curveMultiplier"] = FieldCodec<float>::Write(v.curveMultiplier, ctx);
  return out;
}

}  // namespace engine
