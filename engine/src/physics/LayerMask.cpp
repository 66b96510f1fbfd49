/*
 * Keeps one process-wide table of 32 layer names and turns names into layer numbers and bit masks.
 * Masks are written to JSON as a number but read from a number or an array of names.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/base/Debug.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

namespace {
std::array<std::string, 32>& Names() {
  // Slots not set here hold empty strings, meaning unnamed.
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view layerName) {
  // Without this test an empty name would match the first unnamed slot. If two layers share a
  // name, the lowest number wins.
  if (layerName.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < 32; ++i)
    if (names[static_cast<std::size_t>(i)] == layerName) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return {};
  return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
  unsigned mask = 0;
  for (std::string_view name : layerNames) {
    const int layer = NameToLayer(name);
    // Unknown names are skipped. "Water" and "UI" give 16 | 32 = 48.
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer > 31) {
    Debug::LogError("Layer numbers must be between 0 and 31.");
    return;
  }
  Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

Json FieldCodec<LayerMask>::Write(const LayerMask& v, WriteContext&) { return v.value; }

void FieldCodec<LayerMask>::Read(const Json& j, LayerMask& v, ReadContext& ctx) {
  if (!j.is_array()) {
    FieldCodec<int>::Read(j, v.value, ctx);
    return;
  }
  unsigned mask = 0;
  for (const Json& name : j) {
    if (!name.is_string()) ctx.Fail("expected a layer name, found " + detail::JsonKind(name));
    const int layer = LayerMask::NameToLayer(name.get<std::string>());
    // Unlike GetMask, an unknown name here is reported as a failure.
    if (layer < 0) ctx.Fail("unknown layer \"" + name.get<std::string>() + "\"");
    mask |= 1u << layer;
  }
  v.value = static_cast<int>(mask);
}

}  // namespace engine
