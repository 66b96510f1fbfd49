#pragma once
// Soft round brush textures built at load time (catalogue type "BrushRecipe"):
//
//   {"size": 8, "inner": 0.45, "outer": 1.0}
//
// An n x n readable RGBA32 texture without mipmaps; with R = n / 2 and d the distance from a
// pixel's centre (x + 0.5, y + 0.5) to (n / 2, n / 2), every colour channel is
// clamp(1 - smoothstep(inner, outer, d / R), 0, 1) and alpha is 1. inner and outer are
// fractions of the radius, 0 <= inner < outer. The texture is read back like any other
// (through its pixels), so a brush made here and one drawn in a paint program are alike.
#include <memory>
#include <string>

#include "engine/reflect/TypeInfo.h"

namespace engine {

class Texture2D;

struct BrushRecipe {
  int size = 8;
  float inner = 0.45f;
  float outer = 1.0f;

  static constexpr int kMaxSize = 1024;

  // Throws ContentError naming where and the field.
  static BrushRecipe FromJson(const Json& j, const std::string& where);
  // The recipe's value at pixel (x, y).
  float ValueAt(int x, int y) const;
  std::unique_ptr<Texture2D> Build() const;
  // "file" or "file#member".
  static std::unique_ptr<Texture2D> Load(const std::string& file);
};

}  // namespace engine
