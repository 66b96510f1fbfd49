/*
 * Converts animation curves to and from JSON. Reading accepts a bare list of keys or an object
 * with "keys" and an optional "interpolation" mode, checks each key in turn, then fills in
 * tangents for the keys that gave none. That second pass needs the complete list, since a slope
 * depends on the neighbouring keys. Throughout, ctx.field is moved to the part being handled so
 * that an error names the exact spot, and it is put back to the caller's value at the end.
 */
#include "engine/assets/AnimationCurveCodec.h"
#include "engine/reflect/FieldCodec.h"

#include <cmath>
#include <limits>
#include <vector>

namespace engine {

namespace {

float Number(const Json& j, ReadContext& ctx) {
  double d = detail::JsonNumber(j, ctx);
  // Checked as a double before narrowing: 1e39 is finite here but lies outside float's range.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) ctx.Fail("expected a finite number");
  return static_cast<float>(d);
}

}  // namespace

void FieldCodec<AnimationCurve>::Read(const Json& j, AnimationCurve& v, ReadContext& ctx) {
  std::string base = ctx.field;
  const Json* keys = &j;
  std::string mode = "smooth";
  std::string keysField = base;
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "keys" && it.key() != "interpolation") {
        // The path is built from the caller's field: under "speed", a stray member "mode" is
        // reported as "speed.mode", and as plain "mode" when the base is empty.
        ctx.field = base.empty() ? it.key() : base + "." + it.key();
        ctx.Fail("unknown key");
      }
    if (j.contains("interpolation")) {
      ctx.field = base.empty() ? "interpolation" : base + ".interpolation";
      if (!j["interpolation"].is_string()) ctx.Fail("expected a string, found " + detail::JsonKind(j["interpolation"]));
      mode = j["interpolation"].get<std::string>();
      if (mode != "smooth" && mode != "linear" && mode != "constant")
        ctx.Fail("expected \"smooth\", \"linear\" or \"constant\"");
    }
    keysField = base.empty() ? "keys" : base + ".keys";
    ctx.field = keysField;
    if (!j.contains("keys")) ctx.Fail("a curve needs \"keys\"");
    keys = &j["keys"];
  }
  ctx.field = keysField;
  if (!keys->is_array()) ctx.Fail("expected a list of keys, found " + detail::JsonKind(*keys));
  std::vector<Keyframe> out;
  // Runs parallel to out: given[i] records whether key i brought its own tangents, which the
  // interpolation pass must leave alone.
  std::vector<bool> given;
  for (std::size_t i = 0; i < keys->size(); ++i) {
    ctx.field = keysField + "[" + std::to_string(i) + "]";
    const Json& key = (*keys)[i];
    Keyframe f;
    bool tangents = false;
    if (key.is_array()) {
      if (key.size() != 2 && key.size() != 4)
        ctx.Fail("a key is [time, value] or [time, value, inTangent, outTangent]");
      f.time = Number(key[0], ctx);
      f.value = Number(key[1], ctx);
      if (key.size() == 4) {
        f.inTangent = Number(key[2], ctx);
        f.outTangent = Number(key[3], ctx);
        tangents = true;
      }
    } else if (key.is_object()) {
      if (!key.contains("time") || !key.contains("value")) ctx.Fail("a key needs \"time\" and \"value\"");
      for (auto it = key.begin(); it != key.end(); ++it) {
        const std::string& k = it.key();
        if (k != "time" && k != "value" && k != "inTangent" && k != "outTangent") ctx.Fail("unknown key \"" + k + "\"");
      }
      f.time = Number(key["time"], ctx);
      f.value = Number(key["value"], ctx);
      if (key.contains("inTangent")) f.inTangent = Number(key["inTangent"], ctx);
      if (key.contains("outTangent")) f.outTangent = Number(key["outTangent"], ctx);
      // One tangent is enough to count as given. The other then keeps Keyframe's default, and the
      // interpolation mode doesn't touch this key.
      tangents = key.contains("inTangent") || key.contains("outTangent");
    } else {
      ctx.Fail("expected a key, found " + detail::JsonKind(key));
    }
    // Times must rise strictly, so equal times are refused too. The slopes below divide by time
    // differences and rely on these never being zero.
    if (!out.empty() && !(f.time > out.back().time)) ctx.Fail("key times must rise");
    out.push_back(f);
    given.push_back(tangents);
  }
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (given[i]) continue;
    Keyframe& f = out[i];
    if (mode == "constant") {
      // An infinite tangent on both sides marks the key as stepped.
      f.inTangent = f.outTangent = std::numeric_limits<float>::infinity();
    } else if (mode == "linear") {
      // Each side takes the slope of its own segment. Keys (0,0), (1,2), (3,3) give the middle key
      // an in tangent of 2 and an out tangent of 0.5. The end keys have one segment only and copy
      // its slope to their outer side, so the first gets 2 and 2, the last 0.5 and 0.5.
      if (i > 0) f.inTangent = (f.value - out[i - 1].value) / (f.time - out[i - 1].time);
      if (i + 1 < out.size()) f.outTangent = (out[i + 1].value - f.value) / (out[i + 1].time - f.time);
      if (i == 0) f.inTangent = f.outTangent;
      if (i + 1 == out.size()) f.outTangent = f.inTangent;
    } else if (i > 0 && i + 1 < out.size()) {
      // Smooth keys use the slope between their two neighbours: for (0,0), (1,2), (4,3) the middle
      // key gets (3-0)/(4-0) = 0.75 on both sides. The first and last keys keep Keyframe's default
      // tangents.
      f.inTangent = f.outTangent = (out[i + 1].value - out[i - 1].value) / (out[i + 1].time - out[i - 1].time);
    }
  }
  ctx.field = base;
  // The target is assigned only after all keys have passed, so a failed read leaves the old curve
  // in place.
  v = AnimationCurve(std::move(out));
}

Json FieldCodec<AnimationCurve>::Write(const AnimationCurve& v, WriteContext& ctx) {
  Json keys = Json::array();
  std::string base = ctx.field;
  for (std::size_t i = 0; i < v.keys().size(); ++i) {
    ctx.field = base + ".keys[" + std::to_string(i) + "]";
    const Keyframe& k = v.keys()[i];
    Json key = Json::array();
    // All four numbers are written for each key, so the output needs no interpolation mode: the
    // tangents already express it.
    for (float x : {k.time, k.value, k.inTangent, k.outTangent}) key.push_back(FieldCodec<float>::Write(x, ctx));
    keys.push_back(std::move(key));
  }
  ctx.field = base;
  return Json{{"keys", std::move(keys)}};
}

}  // namespace engine
