#pragma once
// Full-screen copies between targets, as image effects use them.
#include "engine/base/Ref.h"

namespace engine {

class Material;
class RenderTexture;
struct Rect;
class Texture;

class Graphics {
 public:
  // Draws source as _MainTex over the whole of destination (null: the camera's final target,
  // the screen when none), through material's shader when given.
  static void Blit(const Ref<Texture>& source, RenderTexture* destination);
  static void Blit(const Ref<Texture>& source, RenderTexture* destination, const Ref<Material>& material);
  static void Blit(const Texture& source, RenderTexture* destination, const Material* material = nullptr);
  // The same, drawn only inside region, a part (0..1) of what the blit covers; the rest of
  // destination keeps what it holds.
  static void Blit(const Texture& source, RenderTexture* destination, const Material* material, const Rect& region);
};

}  // namespace engine
