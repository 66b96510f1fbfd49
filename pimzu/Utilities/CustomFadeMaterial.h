#pragma once
// Cross-fades what a UI image or a sprite renderer shows from its sprite to a new one,
// through a material that mixes "_MainTex" and "_SubTex" by "_TexLerp" (0 shows the main
// texture, 1 the second). A change puts the new texture in "_SubTex", raises "_TexLerp" to 1
// on the smoothed frame time, then makes it the main texture (and the sprite shown) with
// "_TexLerp" back at 0. A UI image is given a material of its own for this, so no other
// image changes with it; a sprite renderer's own instance is used. Disabling completes a
// running change at once.
#include <functional>

#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"

namespace engine {
class Image;
class Material;
class Sprite;
class SpriteRenderer;
}  // namespace engine

class CustomFadeMaterial : public engine::MonoBehaviour {
 public:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Change(const engine::Ref<engine::Sprite>& sprite, float duration);
  // callback runs when the change completes: after duration seconds, at once on an
  // inactive object, never when a later change or ChangeImmidiate stops this one.
  void Change(const engine::Ref<engine::Sprite>& sprite, float duration, std::function<void()> callback);
  // Stops a running change (its completion is dropped) and shows sprite at once.
  void ChangeImmidiate(const engine::Ref<engine::Sprite>& sprite);

  // The driven material; none on an object without an image or a sprite renderer.
  engine::Ref<engine::Material> fadeMaterial() const { return material; }

 private:
  void ShowAtOnce(const engine::Ref<engine::Sprite>& sprite);
  void Complete(const engine::Ref<engine::Sprite>& sprite, const std::function<void()>& callback);

  int material_TexLerp = 0;
  engine::Ref<engine::Material> material;
  engine::Coroutine coroutine;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  std::function<void()> changeCallback;
  engine::Ref<engine::Image> image_;
  engine::Ref<engine::Material> imageMaterial_;     // the image's own copy, made here
  engine::Ref<engine::Material> imageMaterialWas_;  // what the image had before
};
