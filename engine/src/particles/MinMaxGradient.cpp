/*
 * Evaluates a particle colour that is fixed, taken from a gradient or blended between two of
 * either, and converts it to and from JSON. Read treats a string, an array or an object with an
 * "r" key as one plain colour, and another object as a set of named fields. Write emits the mode
 * with both colours and both gradients, including those the mode ignores.
 */
#include "engine/particles/MinMaxGradient.h"

#include "engine/math/ColorUtility.h"
#include "engine/src/particles/ModeCodec.h"

namespace engine {

// RandomColor uses lerpFactor as the position along gradientMax and ignores time, so a caller that
// holds the factor fixed gets one steady colour. The two-ended modes use the factor as the blend
// instead.
Color MinMaxGradient::Evaluate(float time, float lerpFactor) const {
  switch (mode) {
    case ParticleSystemGradientMode::Color: return colorMax;
    case ParticleSystemGradientMode::TwoColors: return Color::LerpUnclamped(colorMin, colorMax, lerpFactor);
    case ParticleSystemGradientMode::Gradient: return gradientMax.Evaluate(time);
    case ParticleSystemGradientMode::TwoGradients:
      return Color::LerpUnclamped(gradientMin.Evaluate(time), gradientMax.Evaluate(time), lerpFactor);
    case ParticleSystemGradientMode::RandomColor: return gradientMax.Evaluate(lerpFactor);
  }
  return colorMax;
}

namespace {

// Indexed by the enum's integer value when reading and writing, so the order must match
// ParticleSystemGradientMode.
const char* const kModes[] = {"Color", "Gradient", "TwoColors", "TwoGradients", "RandomColor"};

bool IsColour(const Json& j) { return j.is_string() || j.is_array() || (j.is_object() && j.contains("r")); }

Color ReadColour(const Json& j, ReadContext& ctx) {
  // Alpha starts at 1, which makes the three-element form opaque: [1, 0.5, 0] becomes (1, 0.5, 0,
  // 1). Arrays of another length go on to the Color codec.
  Color c{0, 0, 0, 1};
  if (j.is_string()) {
    if (!ColorUtility::TryParseHtmlString(j.get<std::string>(), c)) ctx.Fail("not a colour: " + j.dump());
    return c;
  }
  if (j.is_array() && j.size() == 3) {
    c.r = static_cast<float>(detail::JsonNumber(j[0], ctx));
    c.g = static_cast<float>(detail::JsonNumber(j[1], ctx));
    c.b = static_cast<float>(detail::JsonNumber(j[2], ctx));
    return c;
  }
  FieldCodec<Color>::Read(j, c, ctx);
  return c;
}

}  // namespace

void FieldCodec<MinMaxGradient>::Read(const Json& j, MinMaxGradient& v, ReadContext& ctx) {
  if (IsColour(j)) {
    v = MinMaxGradient(ReadColour(j, ctx));
    return;
  }
  if (!j.is_object()) ctx.Fail("expected a colour or an object, found " + detail::JsonKind(j));
  std::string base = ctx.field;
  auto at = [&](const std::string& key) { ctx.field = base.empty() ? key : base + "." + key; };
  // Collected aside so that v changes only after the whole object has been read.
  MinMaxGradient out;
  bool hasMode = false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    at(key);
    const Json& value = it.value();
    if (key == "mode") {
      hasMode = true;
      out.mode = detail::ReadMode<ParticleSystemGradientMode>(value, kModes, "a gradient mode", ctx);
    } else if (key == "color" || key == "colorMax") {
      out.colorMax = ReadColour(value, ctx);
    } else if (key == "colorMin") {
      out.colorMin = ReadColour(value, ctx);
    } else if (key == "gradient" || key == "gradientMax") {
      FieldCodec<Gradient>::Read(value, out.gradientMax, ctx);
    } else if (key == "gradientMin") {
      FieldCodec<Gradient>::Read(value, out.gradientMin, ctx);
    } else {
      ctx.Fail("unknown key");
    }
  }
  // Without a mode the keys decide: gradientMin outranks gradient and gradientMax, which outrank
  // colorMin. RandomColor is never inferred, because it uses the same key as Gradient, so content
  // has to name it.
  if (!hasMode) {
    if (j.contains("gradientMin"))
      out.mode = ParticleSystemGradientMode::TwoGradients;
    else if (j.contains("gradient") || j.contains("gradientMax"))
      out.mode = ParticleSystemGradientMode::Gradient;
    else if (j.contains("colorMin"))
      out.mode = ParticleSystemGradientMode::TwoColors;
  }
  ctx.field = base;
  v = std::move(out);
}

Json FieldCodec<MinMaxGradient>::Write(const MinMaxGradient& v, WriteContext& ctx) {
  Json out = Json::object();
  out["mode"] = kModes[static_cast<int>(v.mode)];
  out["colorMin"] = FieldCodec<Color>::Write(v.colorMin, ctx);
  out["colorMax"] = FieldCodec<Color>::Write(v.colorMax, ctx);
  out["gradientMin"] = FieldCodec<Gradient>::Write(v.gradientMin, ctx);
  out["gradientMax"] = FieldCodec<Gradient>::Write(v.gradientMax, ctx);
  return out;
}

}  // namespace engine
