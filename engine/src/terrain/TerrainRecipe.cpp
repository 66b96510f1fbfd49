/*
 * Turns JSON descriptions of terrains and terrain layers into asset objects. The loaders
 * registered at the bottom call Load and LoadLayer with a source path. Load reads the JSON,
 * FromJson checks it and fills a recipe, and Build samples HeightAt at each grid point into a new
 * TerrainData. Layers and name bypass the recipe, so Load applies them after Build. HeightAt and
 * Noise::At divide by values that only FromJson checks, so a recipe filled by hand must keep the
 * same ranges.
 */
#include "engine/terrain/TerrainRecipe.h"

#include <cmath>
#include <cstdint>

#include "engine/assets/AssetReadContext.h"
#include "engine/assets/Assets.h"
#include "engine/base/Array2D.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainLayer.h"

namespace engine {

namespace {

// After the range test, r - 1 must be a power of two, which has a single bit set. For 513, 512 &
// 511 is 0 and passes; for 512, 511 & 510 is 510 and fails.
bool ValidResolution(int r) {
  if (r < TerrainData::kMinResolution || r > TerrainData::kMaxResolution) return false;
  const int n = r - 1;
  return (n & (n - 1)) == 0;
}

// A value in [-1, 1] for each lattice point, from the seed.
float Lattice(int x, int z, int seed) {
  // The casts to unsigned make negative lattice points and overflowing products wrap in a defined
  // way, so the same point and seed give the same hash.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(z) * 0xd8163841u ^
                    static_cast<std::uint32_t>(seed) * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // Only 24 bits are kept because a float holds integers of that size exactly: 0 maps to -1 and
  // 0xffffff to 1.
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff) * 2.0f - 1.0f;
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope at both ends, so neighbouring noise cells
// meet without a crease.
float Fade(float t) { return t * t * (3.0f - 2.0f * t); }

// A list of three numbers is read as a vector and gets alpha 1; any other form goes to the Color
// codec. The key must be present, which LoadLayer tests first.
Color ReadColor(const Json& j, AssetReadContext& ctx, const char* key) {
  ctx.field = key;
  const Json& v = j[key];
  if (v.is_array() && v.size() == 3) {
    Vector3 c{};
    FieldCodec<Vector3>::Read(v, c, ctx);
    return {c.x, c.y, c.z, 1.0f};
  }
  Color c{};
  FieldCodec<Color>::Read(v, c, ctx);
  return c;
}

}  // namespace

// Blends the four lattice values around the point, first along x and then along z, so the result
// stays within plus or minus amplitude. With wavelength 20, x = 30 gives u = 1.5: cell 1, fraction
// 0.5.
float TerrainRecipe::Noise::At(float x, float z) const {
  if (amplitude == 0) return 0;
  const float u = x / wavelength, v = z / wavelength;
  // Rounding down rather than toward zero keeps the fraction in 0 to 1 for negative coordinates:
  // -0.25 lies in cell -1 at fraction 0.75.
  const int x0 = Mathf::FloorToInt(u), z0 = Mathf::FloorToInt(v);
  const float fx = Fade(u - static_cast<float>(x0)), fz = Fade(v - static_cast<float>(z0));
  const float a = Mathf::LerpUnclamped(Lattice(x0, z0, seed), Lattice(x0 + 1, z0, seed), fx);
  const float b = Mathf::LerpUnclamped(Lattice(x0, z0 + 1, seed), Lattice(x0 + 1, z0 + 1, seed), fx);
  return amplitude * Mathf::LerpUnclamped(a, b, fz);
}

TerrainRecipe TerrainRecipe::FromJson(const Json& j, const std::string& where) {
  AssetReadContext ctx(where);
  // "layers" and "name" are accepted here but not read; Load takes them from the same JSON.
  ctx.CheckKeys(j, {"resolution", "size", "layers", "base", "boxes", "minimum", "name"});
  TerrainRecipe r;
  r.resolution = ctx.Required<int>(j, "resolution");
  if (!ValidResolution(r.resolution)) ctx.Fail("must be 2^n + 1 between 3 and 4097");
  r.size = ctx.Required<Vector3>(j, "size");
  // The comparisons are negated so that NaN, which fails every ordered comparison, is rejected
  // too.
  if (!(r.size.x > 0 && r.size.y > 0 && r.size.z > 0) || !std::isfinite(r.size.x) || !std::isfinite(r.size.y) ||
      !std::isfinite(r.size.z))
    ctx.Fail("every component must be finite and above 0");
  auto unit = [&](const char* key, float fallback) {
    const float v = ctx.Optional<float>(j, key, fallback);
    ctx.field = key;
    if (!(v >= 0 && v <= 1)) ctx.Fail("must be 0 to 1 (a fraction of size.y)");
    return v;
  };
  r.base = unit("base", 0);
  r.minimum = unit("minimum", 0);
  if (j.contains("boxes")) {
    ctx.field = "boxes";
    if (!j["boxes"].is_array()) ctx.Fail("expected a list, found " + detail::JsonKind(j["boxes"]));
    for (std::size_t i = 0; i < j["boxes"].size(); ++i) {
      const Json& b = j["boxes"][i];
      const std::string at = "boxes[" + std::to_string(i) + "]";
      // Each box gets its own context, so a message names the entry at fault, such as "boxes[2]".
      AssetReadContext box(where + ": " + at);
      box.CheckKeys(b, {"min", "max", "height", "noise"});
      Box out;
      out.min = box.Required<Vector2>(b, "min");
      out.max = box.Required<Vector2>(b, "max");
      // Equal corners are allowed: such a box covers just the samples that lie exactly on it. The
      // y of these vectors is the terrain's z.
      if (!(out.max.x >= out.min.x && out.max.y >= out.min.y)) box.Fail("must not lie below min");
      out.height = box.Required<float>(b, "height");
      if (!(out.height >= 0 && out.height <= 1)) box.Fail("must be 0 to 1 (a fraction of size.y)");
      if (b.contains("noise")) {
        AssetReadContext noise(where + ": " + at + ".noise");
        const Json& n = b["noise"];
        noise.CheckKeys(n, {"amplitude", "wavelength", "seed"});
        out.noise.amplitude = noise.Required<float>(n, "amplitude");
        if (!(out.noise.amplitude >= 0 && out.noise.amplitude <= 1)) noise.Fail("must be 0 to 1");
        out.noise.wavelength = noise.Optional<float>(n, "wavelength", out.noise.wavelength);
        if (!(out.noise.wavelength > 0) || !std::isfinite(out.noise.wavelength)) noise.Fail("must be above 0");
        out.noise.seed = noise.Optional<int>(n, "seed", 0);
      }
      // List order is kept because it decides which box wins where boxes overlap.
      r.boxes.push_back(out);
    }
  }
  return r;
}

// Returns a fraction of size.y. Samples span the full size: with resolution 5 and size.x 100, x =
// 2 lies at 50 and x = 4 at 100.
float TerrainRecipe::HeightAt(int x, int z) const {
  const float px = size.x * static_cast<float>(x) / static_cast<float>(resolution - 1);
  const float pz = size.z * static_cast<float>(z) / static_cast<float>(resolution - 1);
  float h = base;
  // Each covering box replaces the height, noise included, instead of adding to it, so the last
  // one wins. Edges are inclusive.
  for (const Box& b : boxes)
    if (px >= b.min.x && px <= b.max.x && pz >= b.min.y && pz <= b.max.y) h = b.height + b.noise.At(px, pz);
  h = Mathf::Clamp01(h);
  // The minimum lifts only ground above zero. With minimum 0.1, 0.03 becomes 0.1, while 0,
  // including noise clamped up to 0, stays 0.
  if (h > 0 && h < minimum) h = minimum;
  return h;
}

std::unique_ptr<TerrainData> TerrainRecipe::Build() const {
  auto data = std::make_unique<TerrainData>();
  data->set_heightmapResolution(resolution);
  data->set_size(size);
  // Rows are z and columns are x, hence the [z][x] order below.
  Array2D<float> heights(resolution, resolution);
  for (int z = 0; z < resolution; ++z)
    for (int x = 0; x < resolution; ++x) heights[z][x] = HeightAt(x, z);
  data->SetHeights(0, 0, heights);
  return data;
}

std::unique_ptr<TerrainData> TerrainRecipe::Load(const std::string& file) {
  std::string where;
  const Json j = AssetReadContext::ReadSource(file, where);
  auto data = FromJson(j, where).Build();
  AssetReadContext ctx(where);
  if (j.contains("layers")) data->set_terrainLayers(ctx.Read<std::vector<Ref<TerrainLayer>>>(j, "layers"));
  if (j.contains("name")) data->set_name(ctx.Read<std::string>(j, "name"));
  else data->set_name(AssetReadContext::DefaultName(file));
  return data;
}

std::unique_ptr<TerrainLayer> TerrainRecipe::LoadLayer(const std::string& file) {
  std::string where;
  const Json j = AssetReadContext::ReadSource(file, where);
  AssetReadContext ctx(where);
  ctx.CheckKeys(j, {"name", "diffuseColor", "diffuseTexture", "tileSize", "tileOffset"});
  auto layer = std::make_unique<TerrainLayer>();
  if (j.contains("diffuseColor")) layer->diffuseColor = ReadColor(j, ctx, "diffuseColor");
  if (j.contains("diffuseTexture")) layer->diffuseTexture = ctx.Read<Ref<Texture2D>>(j, "diffuseTexture");
  // The layer's own default is passed as the fallback, so an absent key leaves it unchanged.
  layer->tileSize = ctx.Optional<Vector2>(j, "tileSize", layer->tileSize);
  layer->tileOffset = ctx.Optional<Vector2>(j, "tileOffset", layer->tileOffset);
  if (j.contains("name")) layer->set_name(ctx.Read<std::string>(j, "name"));
  else layer->set_name(AssetReadContext::DefaultName(file));
  return layer;
}

namespace {
// The variable exists for its initializer, which registers both loaders during static
// initialization.
[[maybe_unused]] const bool registered = [] {
  Assets::RegisterLoader("TerrainData", typeid(TerrainData), [](const std::string& f) -> std::unique_ptr<Object> {
    return TerrainRecipe::Load(f);
  });
  Assets::RegisterLoader("TerrainLayer", typeid(TerrainLayer), [](const std::string& f) -> std::unique_ptr<Object> {
    return TerrainRecipe::LoadLayer(f);
  });
  return true;
}();
}  // namespace

}  // namespace engine
