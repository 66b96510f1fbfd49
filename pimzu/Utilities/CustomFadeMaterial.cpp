/*
 * Drives each fade with a coroutine that raises one material value, while changeCallback holds the
 * completion of the running fade. A normal end and a disable both lead to Complete; a newer change
 * empties changeCallback, which drops the older completion. Awake has to run first, as it finds
 * the image or renderer, the material and the property id that the other methods use.
 */
#include "pimzu/Utilities/CustomFadeMaterial.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "pimzu/Extensions/ActionExtensions.h"
#include "pimzu/Extensions/MonoBehaviourExtensions.h"
#include "pimzu/Extensions/TransformExtensions.h"

using namespace engine;

namespace {

// Looked up on the first call and kept for all instances.
int MainTexId() {
  static const int id = Shader::PropertyToID("_MainTex");
  return id;
}
int SubTexId() {
  static const int id = Shader::PropertyToID("_SubTex");
  return id;
}
Ref<Texture> TextureOf(const Ref<Sprite>& sprite) { return sprite ? Ref<Texture>(sprite->texture()) : Ref<Texture>(); }

}  // namespace

void CustomFadeMaterial::Awake() {
  changeCallback = ActionExtensions::EmptyAction;
  material_TexLerp = Shader::PropertyToID("_TexLerp");
  TransformExtensions::FindComponent<Image>(transform(), [&](const Ref<Image>& image) {
    image_ = image;
    imageMaterialWas_ = image->material();
    // Without a material the image still changes its sprite, but nothing fades.
    if (!imageMaterialWas_) return;
    // A copy of its own: the image's material may be shared, or the toolkit's default.
    auto copy = std::make_unique<Material>(*imageMaterialWas_);
    copy->set_name(imageMaterialWas_->name() + " (Instance)");
    imageMaterial_ = gameObject()->world().AdoptAsset(std::move(copy)).As<Material>();
    image->set_material(imageMaterial_);
    material = imageMaterial_;
  });
  // Runs after the image search, so when both are found the renderer's material is the one the
  // fade drives.
  TransformExtensions::FindComponent<SpriteRenderer>(transform(), [&](const Ref<SpriteRenderer>& renderer) {
    spriteRenderer = renderer;
    material = renderer->material();
  });
}

void CustomFadeMaterial::OnDisable() {
  // Stopped before the completion runs, so the routine cannot finish the same change a second
  // time. With no change running, the pending action is the empty one.
  MonoBehaviourExtensions::SafeStopCoroutine(*this, coroutine);
  coroutine = {};
  // Taken out first: the completion resets changeCallback while it runs.
  std::function<void()> pending = std::move(changeCallback);
  changeCallback = ActionExtensions::EmptyAction;
  if (pending) pending();
}

void CustomFadeMaterial::OnDestroy() {
  if (!imageMaterial_) return;
  // The former material is put back only if the image still uses the copy; one set by other code
  // meanwhile stays. The copy was made here, so it is destroyed here, while a renderer's material
  // is left alone.
  if (image_ && image_->material() == imageMaterial_) image_->set_material(imageMaterialWas_);
  Object::Destroy(imageMaterial_);
}

void CustomFadeMaterial::Change(const Ref<Sprite>& sprite, float duration) {
  Change(sprite, duration, ActionExtensions::EmptyAction);
}

void CustomFadeMaterial::Change(const Ref<Sprite>& sprite, float duration, std::function<void()> callback) {
  MonoBehaviourExtensions::SafeStopCoroutine(*this, coroutine);
  coroutine = {};
  changeCallback = ActionExtensions::EmptyAction;
  if (!gameObject()->activeInHierarchy()) {
    // No routine runs on an inactive object: the change completes here.
    ShowAtOnce(sprite);
    callback();
    return;
  }
  float from = 0;
  if (material) {
    material->SetTexture(SubTexId(), TextureOf(sprite));
    // A stopped fade leaves its value in the material, and the new one goes on from there.
    from = material->GetFloat(material_TexLerp);
  }
  // Keeps its own copies of sprite and callback, since it runs long after this call has returned.
  changeCallback = [this, sprite, callback = std::move(callback)] { Complete(sprite, callback); };
  coroutine = MonoBehaviourExtensions::CallLerpSmooth(
      *this, duration,
      [this, from](float lerp) {
        // Maps 0..1 onto from..1: with from 0.4, a lerp of 0.5 gives 0.4 + 0.5 * 0.6 = 0.7.
        if (material) material->SetFloat(material_TexLerp, from + Mathf::Clamp01(lerp) * (1 - from));
      },
      changeCallback);
}

void CustomFadeMaterial::ChangeImmidiate(const Ref<Sprite>& sprite) {
  MonoBehaviourExtensions::SafeStopCoroutine(*this, coroutine);
  coroutine = {};
  // The stopped change is over: a later disable must not bring its sprite back.
  changeCallback = ActionExtensions::EmptyAction;
  ShowAtOnce(sprite);
}

void CustomFadeMaterial::ShowAtOnce(const Ref<Sprite>& sprite) {
  if (material) {
    // Both textures become the new one, so the mix shows it whatever value a stopped fade left in
    // "_TexLerp".
    material->SetTexture(SubTexId(), TextureOf(sprite));
    material->SetTexture(MainTexId(), TextureOf(sprite));
  }
  if (spriteRenderer) spriteRenderer->set_sprite(sprite);
  if (image_) image_->set_sprite(sprite);
}

void CustomFadeMaterial::Complete(const Ref<Sprite>& sprite, const std::function<void()>& callback) {
  // Reset first, so that a callback which disables this object does not complete the change again.
  changeCallback = ActionExtensions::EmptyAction;
  if (material) {
    material->SetTexture(MainTexId(), TextureOf(sprite));
    material->SetFloat(material_TexLerp, 0);
  }
  if (spriteRenderer) spriteRenderer->set_sprite(sprite);
  // The image draws its sprite's texture as the main one.
  if (image_) image_->set_sprite(sprite);
  // Runs last, on a finished state: a new Change started from the callback is not overwritten by
  // the steps above.
  callback();
}

ENGINE_TYPE(CustomFadeMaterial) { t.Base<MonoBehaviour>(); }
