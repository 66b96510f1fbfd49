#pragma once
// Full-screen copies between targets, as image effects use them.
#include "engine/base/Ref.h"

namespace engine {

class Material;
class RenderTexture;
class Texture;

class Graphics {
 public:
  // Draws source as _MainTex over the whole of destination (null: the camera's final target,
  // the screen when none), through material's shader when given.
  static void Blit(const Ref<Texture>& source, RenderTexture* destination);
  static void Blit(const Ref<Texture>& source, RenderTexture* destination, const Ref<Material>& material);
  static void Blit(const Texture& source, RenderTexture* destination, const Material* material = nullptr);
};

}  // namespace engine
