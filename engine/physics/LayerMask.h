#pragma once
// Layer names and masks. 32 layers; a mask has bit n set for layer n. Layer 2 is the
// built-in "Ignore Raycast" layer, which the default query mask leaves out.
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/reflect/TypeInfo.h"

namespace engine {

struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int mask) : value(mask) {}  // NOLINT(google-explicit-constructor)
  constexpr operator int() const { return value; }  // NOLINT(google-explicit-constructor)

  // The layer's index, or -1 when no layer has that name (an empty name is never a layer).
  static int NameToLayer(std::string_view layerName);
  // The layer's name; empty for an unnamed layer or an index outside 0..31.
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> layerNames);
  template <class... Names>
  static int GetMask(const Names&... layerNames) {
    return GetMask({std::string_view(layerNames)...});
  }
  // The project's layer table (the built-in names 0, 1, 2, 4 and 5 are preset). An index
  // outside 0..31 logs an error and changes nothing.
  static void SetLayerName(int layer, std::string name);
};

// A mask field in content: a number, or a list of layer names (["Sand", "Ground"]).
template <>
struct FieldCodec<LayerMask> {
  static void Read(const Json& j, LayerMask& v, ReadContext& ctx);
  static Json Write(const LayerMask& v, WriteContext&);
  static void Copy(const LayerMask& s, LayerMask& d, const CloneMap&) { d = s; }
};

}  // namespace engine
