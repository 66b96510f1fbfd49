#pragma once
// Curves in content: a list of keys, or {"keys": [...], "interpolation": "smooth" |
// "linear" | "constant"}. A key is [time, value], [time, value, inTangent, outTangent] or
// {"time", "value", "inTangent", "outTangent"}; times must rise. Keys without tangents get
// them from the interpolation: smooth (the default) takes the slope across the neighbours
// and is flat at the ends, linear the slopes to each neighbour, constant holds each value.
#include "engine/reflect/TypeInfo.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

template <>
struct FieldCodec<AnimationCurve> {
  static void Read(const Json& j, AnimationCurve& v, ReadContext& ctx);
  static Json Write(const AnimationCurve& v, WriteContext& ctx);
  static void Copy(const AnimationCurve& s, AnimationCurve& d, const CloneMap&) { d = s; }
};

}  // namespace engine
