/*
 * Reads and writes colours as JSON and registers gradients with their keys as reflected types. A
 * colour may come in as a string, a list or an object, and goes out as an object with r, g, b and
 * a.
 */
#include "engine/reflect/MathCodec.h"

#include "engine/math/Gradient.h"

namespace engine {

void FieldCodec<Color32>::Read(const Json& j, Color32& v, ReadContext& ctx) {
  if (j.is_string()) {
    Color c;
    if (!ColorUtility::TryParseHtmlString(j.get<std::string>(), c)) ctx.Fail("not a colour: " + j.dump());
    v = Color32(c);
    return;
  }
  const char* names[] = {"r", "g", "b", "a"};
  std::uint8_t* members[] = {&v.r, &v.g, &v.b, &v.a};
  if (j.is_array()) {
    if (j.size() != 4) ctx.Fail("expected 4 numbers");
    for (int i = 0; i < 4; ++i) FieldCodec<std::uint8_t>::Read(j[i], *members[i], ctx);
    return;
  }
  if (!j.is_object()) ctx.Fail("expected a colour, found " + detail::JsonKind(j));
  // Channels missing from the object keep the value v already had: {"a": 128} over 255, 0, 0, 255
  // changes the alpha alone.
  for (int i = 0; i < 4; ++i)
    if (j.contains(names[i])) FieldCodec<std::uint8_t>::Read(j[names[i]], *members[i], ctx);
}

Json FieldCodec<Color32>::Write(const Color32& v, WriteContext&) {
  return Json{{"r", v.r}, {"g", v.g}, {"b", v.b}, {"a", v.a}};
}

}  // namespace engine

using engine::Gradient;
using engine::GradientAlphaKey;
using engine::GradientColorKey;

ENGINE_TYPE(GradientColorKey) { t.Field("color", &GradientColorKey::color).Field("time", &GradientColorKey::time); }
ENGINE_TYPE(GradientAlphaKey) { t.Field("alpha", &GradientAlphaKey::alpha).Field("time", &GradientAlphaKey::time); }
ENGINE_TYPE(Gradient) {
  t.Field("colorKeys", &Gradient::colorKeys).Field("alphaKeys", &Gradient::alphaKeys).Field("mode", &Gradient::mode);
}
