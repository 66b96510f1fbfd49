/*
 * Makes a square grey brush texture from a small JSON recipe: bright at the centre, fading to
 * black between the inner and outer radius. Load reads the source, FromJson checks it, and Build
 * fills the pixels with ValueAt. A loader for the asset kind BrushRecipe is registered during
 * static initialisation.
 */
#include "engine/render/BrushRecipe.h"

#include <cmath>
#include <vector>

#include "engine/assets/AssetReadContext.h"
#include "engine/assets/Assets.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// The shading-language smoothstep: 0 below e0, 1 above e1, a Hermite step between.
float SmoothStep(float e0, float e1, float x) {
  // Needs e1 to differ from e0; FromJson ensures it by demanding outer above inner.
  const float t = Mathf::Clamp01((x - e0) / (e1 - e0));
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

BrushRecipe BrushRecipe::FromJson(const Json& j, const std::string& where) {
  AssetReadContext ctx(where);
  ctx.CheckKeys(j, {"size", "inner", "outer", "name"});
  BrushRecipe r;
  r.size = ctx.Required<int>(j, "size");
  if (r.size < 1 || r.size > kMaxSize) ctx.Fail("must be 1 to " + std::to_string(kMaxSize));
  r.inner = ctx.Optional<float>(j, "inner", r.inner);
  r.outer = ctx.Optional<float>(j, "outer", r.outer);
  ctx.field = "inner";
  // Written as a negation so that NaN fails as well.
  if (!(r.inner >= 0)) ctx.Fail("must be 0 or more");
  ctx.field = "outer";
  if (!(r.outer > r.inner) || !std::isfinite(r.outer)) ctx.Fail("must be finite and above inner");
  return r;
}

// Radii are fractions of half the size, measured to pixel centres. With size 4, inner 0 and outer
// 1, pixel 1,1 is 0.707 from the middle, or 0.354 of the half, and gets about 0.71.
float BrushRecipe::ValueAt(int x, int y) const {
  const float half = static_cast<float>(size) * 0.5f;
  const float dx = static_cast<float>(x) + 0.5f - half;
  const float dy = static_cast<float>(y) + 0.5f - half;
  const float d = std::sqrt(dx * dx + dy * dy);
  return Mathf::Clamp01(1.0f - SmoothStep(inner, outer, d / half));
}

std::unique_ptr<Texture2D> BrushRecipe::Build() const {
  auto texture = std::make_unique<Texture2D>(size, size, TextureFormat::RGBA32, false, true);
  std::vector<Color> pixels;
  pixels.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float g = ValueAt(x, y);
      pixels.push_back(Color{g, g, g, 1.0f});
    }
  texture->SetPixels(pixels);
  texture->set_wrapMode(TextureWrapMode::Clamp);
  texture->Apply(false, false);
  return texture;
}

std::unique_ptr<Texture2D> BrushRecipe::Load(const std::string& file) {
  std::string where;
  const Json j = AssetReadContext::ReadSource(file, where);
  auto texture = FromJson(j, where).Build();
  std::string name;
  // A name that is not a string is passed over in favour of the one derived from the file.
  if (j.contains("name") && j["name"].is_string()) name = j["name"].get<std::string>();
  else name = AssetReadContext::DefaultName(file);
  texture->set_name(name);
  return texture;
}

namespace {
[[maybe_unused]] const bool registered = [] {
  Assets::RegisterLoader("BrushRecipe", typeid(Texture2D), [](const std::string& f) -> std::unique_ptr<Object> {
    return BrushRecipe::Load(f);
  });
  return true;
}();
}  // namespace

}  // namespace engine
