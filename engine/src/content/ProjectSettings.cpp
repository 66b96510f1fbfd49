/*
 * Reads project-wide settings from JSON, checks them and applies them to the engine's layers,
 * physics, frame rate and time. FromJson only fills a ProjectSettings, so a bad file fails before
 * Apply has changed anything. Settings missing from the file stay unset, and Apply skips them.
 * Collision rows are kept as listed, and Matrix expands them into a full symmetric table when
 * Apply needs it.
 */
#include "engine/content/ProjectSettings.h"

#include <cmath>

#include "engine/assets/AssetReadContext.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {

// Runs parallel to kBuiltInNames: the entries at the same position belong together, so edit both.
constexpr int kBuiltInLayers[] = {0, 1, 2, 4, 5};
const char* const kBuiltInNames[] = {"Default", "TransparentFX", "Ignore Raycast", "Water", "UI"};

// A layer by name: first the file's own names, then the engine's built-in ones.
int FindLayer(const std::string& name, const std::vector<std::pair<int, std::string>>& layers) {
  for (const auto& [index, n] : layers)
    if (n == name) return index;
  for (std::size_t i = 0; i < std::size(kBuiltInLayers); ++i)
    if (name == kBuiltInNames[i]) {
      // A built-in name counts only while the file leaves its number alone. With {"Lava": 4},
      // "Lava" gives 4 and "Water" gives -1.
      for (const auto& [index, n] : layers)
        if (index == kBuiltInLayers[i]) return -1;  // renamed by the file
      return kBuiltInLayers[i];
    }
  return -1;
}

}  // namespace

ProjectSettings ProjectSettings::FromJson(const Json& j, const std::string& where) {
  AssetReadContext ctx(where);
  ctx.CheckKeys(j, {"layers", "collisionMatrix", "fixedTimestep", "maximumDeltaTime", "gravity",
                    "queriesHitTriggers", "targetFrameRate"});
  ProjectSettings s;
  // Layers come before the collision matrix, whose names are looked up in s.layers.
  if (j.contains("layers")) {
    const Json& layers = j["layers"];
    ctx.field = "layers";
    if (!layers.is_object()) ctx.Fail("expected an object of layer name -> number, found " + detail::JsonKind(layers));
    for (auto it = layers.begin(); it != layers.end(); ++it) {
      ctx.field = "layers." + it.key();
      if (it.key().empty()) ctx.Fail("a layer needs a name");
      int index = 0;
      FieldCodec<int>::Read(it.value(), index, ctx);
      // Each layer is one bit of a 32-bit mask, so a larger number would have no bit.
      if (index < 0 || index > 31) ctx.Fail("layer numbers are 0 to 31");
      for (const auto& [other, name] : s.layers)
        if (other == index) ctx.Fail("layer " + std::to_string(index) + " is already named \"" + name + "\"");
      s.layers.emplace_back(index, it.key());
    }
  }
  if (j.contains("collisionMatrix")) {
    const Json& m = j["collisionMatrix"];
    ctx.field = "collisionMatrix";
    if (!m.is_object()) ctx.Fail("expected an object of layer name -> list of layer names, found " + detail::JsonKind(m));
    for (auto it = m.begin(); it != m.end(); ++it) {
      ctx.field = "collisionMatrix." + it.key();
      const int row = FindLayer(it.key(), s.layers);
      if (row < 0) ctx.Fail("no layer is named \"" + it.key() + "\"");
      std::vector<std::string> names;
      FieldCodec<std::vector<std::string>>::Read(it.value(), names, ctx);
      // Bit n stands for layer n: the list ["Default", "UI"] gives bits 0 and 5, or 33.
      std::uint32_t bits = 0;
      for (const auto& n : names) {
        const int col = FindLayer(n, s.layers);
        if (col < 0) ctx.Fail("no layer is named \"" + n + "\"");
        bits |= 1u << col;
      }
      s.collisionRows.emplace_back(row, bits);
    }
    // Two listed rows must tell the same about their pair.
    for (const auto& [a, rowA] : s.collisionRows)
      for (const auto& [b, rowB] : s.collisionRows) {
        // Visits each pair once, from its lower number, and skips a row against itself.
        if (a >= b) continue;
        const bool ab = (rowA >> b) & 1u, ba = (rowB >> a) & 1u;
        if (ab != ba) {
          auto name = [&](int l) {
            for (const auto& [i, n] : s.layers)
              if (i == l) return n;
            for (std::size_t k = 0; k < std::size(kBuiltInLayers); ++k)
              if (kBuiltInLayers[k] == l) return std::string(kBuiltInNames[k]);
            return std::to_string(l);
          };
          // The error is placed at the row that does the listing and names the one that does not.
          // If Default lists UI, and UI has a row without Default, the field is
          // collisionMatrix.Default.
          ctx.field = "collisionMatrix." + name(ab ? a : b);
          ctx.Fail("lists \"" + name(ab ? b : a) + "\", whose row does not list it back");
        }
      }
  }
  // An absent key gives nullopt. The negated comparison also rejects NaN, and isfinite rejects
  // infinity.
  auto positive = [&](const char* key) -> std::optional<float> {
    if (!j.contains(key)) return std::nullopt;
    const float v = ctx.Read<float>(j, key);
    if (!(v > 0) || !std::isfinite(v)) ctx.Fail("must be a positive number of seconds");
    return v;
  };
  s.fixedTimestep = positive("fixedTimestep");
  s.maximumDeltaTime = positive("maximumDeltaTime");
  if (j.contains("gravity")) s.gravity = ctx.Read<Vector3>(j, "gravity");
  if (j.contains("queriesHitTriggers")) s.queriesHitTriggers = ctx.Read<bool>(j, "queriesHitTriggers");
  if (j.contains("targetFrameRate")) s.targetFrameRate = ctx.Read<int>(j, "targetFrameRate");
  return s;
}

ProjectSettings ProjectSettings::Load(const std::filesystem::path& file) {
  // A missing file is no error: the empty settings make Apply change nothing.
  if (!std::filesystem::exists(file)) return {};
  std::string where;
  Json j = AssetReadContext::ReadSource(file.string(), where);
  return FromJson(j, where);
}

// Starts with every pair colliding, then lets each listed row set or clear both halves of its
// pairs. A row for layer 8 that lists only layer 0 leaves 8 colliding with 0 alone, not even with
// itself, while pairs without 8 keep their default.
std::array<std::uint32_t, 32> ProjectSettings::Matrix() const {
  std::array<std::uint32_t, 32> m;
  m.fill(~0u);
  for (const auto& [row, bits] : collisionRows)
    for (int col = 0; col < 32; ++col) {
      const bool on = (bits >> col) & 1u;
      // A pair with one listed row follows that row (two listed rows agree).
      if (on) {
        m[row] |= 1u << col;
        m[col] |= 1u << row;
      } else {
        m[row] &= ~(1u << col);
        m[col] &= ~(1u << row);
      }
    }
  return m;
}

void ProjectSettings::Apply() const {
  for (const auto& [index, name] : layers) LayerMask::SetLayerName(index, name);
  if (!collisionRows.empty()) {
    const auto m = Matrix();
    for (int a = 0; a < 32; ++a)
      for (int b = a; b < 32; ++b) Physics::IgnoreLayerCollision(a, b, ((m[a] >> b) & 1u) == 0);
  }
  if (gravity) Physics::set_gravity(*gravity);
  if (queriesHitTriggers) Physics::set_queriesHitTriggers(*queriesHitTriggers);
  if (targetFrameRate) Application::set_targetFrameRate(*targetFrameRate);
  // The timing values belong to the running world.
  if ((fixedTimestep || maximumDeltaTime) && World::Find("ProjectSettings.Apply")) {
    if (fixedTimestep) Time::set_fixedDeltaTime(*fixedTimestep);
    if (maximumDeltaTime) Time::set_maximumDeltaTime(*maximumDeltaTime);
  }
}

// Resets layer names, collisions, gravity and trigger queries. Layers with no built-in name get an
// empty one. The frame rate and timing values are not touched.
void ProjectSettings::RestoreDefaults() {
  for (int i = 0; i < 32; ++i) {
    std::string name;
    for (std::size_t k = 0; k < std::size(kBuiltInLayers); ++k)
      if (kBuiltInLayers[k] == i) name = kBuiltInNames[k];
    LayerMask::SetLayerName(i, name);
  }
  for (int a = 0; a < 32; ++a)
    for (int b = a; b < 32; ++b) Physics::IgnoreLayerCollision(a, b, false);
  Physics::set_gravity({0.0f, -9.81f, 0.0f});
  Physics::set_queriesHitTriggers(true);
}

}  // namespace engine
