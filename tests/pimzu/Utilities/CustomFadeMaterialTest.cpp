/*
 * Checks CustomFadeMaterial by stepping simulated frames and reading back the material's _TexLerp,
 * _MainTex and _SubTex, the shown sprite and the number of callbacks run. A change puts the new
 * texture in _SubTex at once, raises _TexLerp over the duration, and on completion moves the
 * texture to _MainTex, returns the level to 0, swaps the sprite and runs the callback. The logic
 * fixture covers this for sprite renderers, UI images and an object with neither; the render
 * fixture compares real pixels with the expected blend.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "pimzu/Utilities/CustomFadeMaterial.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/RenderWorld.h"

using namespace engine;

namespace {

// Each call makes a new texture, so comparing textures is enough to tell which sprite a material
// slot holds.
Ref<Sprite> NewSprite() {
  auto tex = NewAsset<Texture2D>(2, 2);
  return Sprite::Create(tex, Rect(0, 0, 2, 2), Vector2(0.5f, 0.5f), 1);
}

Ref<Material> CrossFadeMaterial() { return NewAsset<Material>(Shader::Find("PIMZULib/CrossFade")); }

class CustomFadeMaterialLogic : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    world().MakeCurrent();
    auto go = NewObject("Fade");
    renderer_ = go->AddComponent<SpriteRenderer>();
    // The material and the first sprite are in place before the fade component is added, because
    // fadeMaterial() is read straight after AddComponent, with no frame in between.
    renderer_->set_sharedMaterial(CrossFadeMaterial());
    first_ = NewSprite();
    renderer_->set_sprite(first_);
    fade_ = go->AddComponent<CustomFadeMaterial>();
    material_ = fade_->fadeMaterial();
    second_ = NewSprite();
    third_ = NewSprite();
  }
  float Lerp() const { return material_->GetFloat("_TexLerp"); }
  Ref<Texture> Main() const { return material_->GetTexture("_MainTex"); }
  Ref<Texture> Sub() const { return material_->GetTexture("_SubTex"); }
  static Ref<Texture> Tex(const Ref<Sprite>& s) { return Ref<Texture>(s->texture()); }

  Ref<SpriteRenderer> renderer_;
  Ref<CustomFadeMaterial> fade_;
  Ref<Material> material_;
  Ref<Sprite> first_, second_, third_;
};

}  // namespace

TEST_F(CustomFadeMaterialLogic, DrivesTheRenderersOwnMaterialToCompletion) {
  EXPECT_EQ(renderer_->sharedMaterial(), material_);  // its own instance, now the renderer's
  int done = 0;
  fade_->Change(second_, 0.4f, [&] { ++done; });
  EXPECT_EQ(Sub(), Tex(second_));
  EXPECT_EQ(Lerp(), 0);
  // One step of 0.1 s out of 0.4 s gives a level of 0.25; two more give 0.75.
  Step(0.1);
  EXPECT_NEAR(Lerp(), 0.25f, 1e-6f);
  Steps(2, 0.1);
  EXPECT_NEAR(Lerp(), 0.75f, 1e-6f);
  // The renderer keeps its old sprite for the whole fade and gets the new one only on completion.
  EXPECT_EQ(renderer_->sprite(), first_);
  // The fourth step reaches the full 0.4 s. Both slots then hold the new texture, so dropping the
  // level back to 0 causes no visible jump.
  Step(0.1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Main(), Tex(second_));
  EXPECT_EQ(Sub(), Tex(second_));
  EXPECT_EQ(Lerp(), 0);
  EXPECT_EQ(renderer_->sprite(), second_);
  // Frames after the end must not run the callback again.
  Steps(3, 0.1);
  EXPECT_EQ(done, 1);
}

TEST_F(CustomFadeMaterialLogic, ASecondChangeGoesOnFromTheLevelReachedAndDropsTheFirst) {
  int first = 0, second = 0;
  fade_->Change(second_, 1.0f, [&] { ++first; });
  Steps(5, 0.1);
  EXPECT_NEAR(Lerp(), 0.5f, 1e-5f);
  fade_->Change(third_, 1.0f, [&] { ++second; });
  // The new target replaces the second texture immediately, while the level stays at the 0.5
  // already reached. The remaining half is spread over the full new duration.
  EXPECT_EQ(Sub(), Tex(third_));
  Step(0.1);
  EXPECT_NEAR(Lerp(), 0.55f, 1e-5f);  // 0.5 + 0.1 x (1 - 0.5)
  // Together with the step above this makes 1.1 s for a 1 s change, one spare step against
  // rounding. The replaced change's callback must not run at all.
  Steps(10, 0.1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(renderer_->sprite(), third_);
}

TEST_F(CustomFadeMaterialLogic, ADurationOfZeroKeepsTheLevelForAFrameThenCompletes) {
  int done = 0;
  fade_->Change(second_, 0, [&] { ++done; });
  // Even with no duration, Change returns before completing: the callback waits for the next
  // frame.
  EXPECT_EQ(done, 0);
  EXPECT_EQ(Lerp(), 0);
  EXPECT_EQ(Main(), Ref<Texture>());  // nothing shown as main yet
  Step(0.1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Main(), Tex(second_));
  EXPECT_EQ(renderer_->sprite(), second_);
  // A negative duration behaves like zero and completes on the next step.
  fade_->Change(third_, -1, [&] { ++done; });
  Step(0.1);
  EXPECT_EQ(done, 2);
}

TEST_F(CustomFadeMaterialLogic, InactiveAndDisabledObjectsCompleteAtOnce) {
  int done = 0;
  fade_->gameObject()->SetActive(false);
  // An inactive object has no frames in which to fade, so Change applies the final state and runs
  // the callback before it returns.
  fade_->Change(second_, 1.0f, [&] { ++done; });
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Main(), Tex(second_));
  EXPECT_EQ(Sub(), Tex(second_));
  EXPECT_EQ(renderer_->sprite(), second_);

  fade_->gameObject()->SetActive(true);
  fade_->Change(third_, 1.0f, [&] { ++done; });
  // Three steps take the change to about 0.3 of its second, so the disable below still has
  // something to finish.
  Steps(3, 0.1);
  fade_->set_enabled(false);  // half-way: the change completes now
  EXPECT_EQ(done, 2);
  EXPECT_EQ(Main(), Tex(third_));
  EXPECT_EQ(Lerp(), 0);
  EXPECT_EQ(renderer_->sprite(), third_);
  // With no change pending, another disable must not complete anything a second time, so the count
  // stays at 2.
  fade_->set_enabled(true);
  fade_->set_enabled(false);
  EXPECT_EQ(done, 2);
}

TEST_F(CustomFadeMaterialLogic, ChangeImmidiateShowsAtOnceAndForgetsTheStoppedChange) {
  int done = 0;
  fade_->Change(second_, 1.0f, [&] { ++done; });
  Steps(2, 0.1);
  // The running change is dropped without its callback. The ten steps below go past the 1 s it
  // would have taken, so a change that was still alive would show up in done or in the sprite.
  fade_->ChangeImmidiate(third_);
  EXPECT_EQ(Main(), Tex(third_));
  EXPECT_EQ(Sub(), Tex(third_));
  EXPECT_EQ(renderer_->sprite(), third_);
  Steps(10, 0.1);
  // A later disable does not bring back the stopped change's sprite.
  fade_->set_enabled(false);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(renderer_->sprite(), third_);
  EXPECT_EQ(Main(), Tex(third_));
}

TEST_F(CustomFadeMaterialLogic, AnImageGetsAMaterialOfItsOwnForAsLongAsTheFadeLives) {
  // Both images start on one shared material, so a fade that wrote to it directly would also
  // change what image B draws.
  auto shared = CrossFadeMaterial();
  auto makeImage = [&](const char* name) {
    auto go = NewObject(name);
    auto image = go->AddComponent<Image>();
    image->set_material(shared);
    image->set_sprite(first_);
    return image;
  };
  auto a = makeImage("A");
  auto b = makeImage("B");
  auto fadeA = a->gameObject()->AddComponent<CustomFadeMaterial>();
  Ref<Material> own = fadeA->fadeMaterial();
  EXPECT_NE(own, shared);
  EXPECT_EQ(a->material(), own);
  EXPECT_EQ(b->material(), shared);
  // Three steps of 0.1 s cover the 0.2 s change with one to spare.
  fadeA->Change(second_, 0.2f);
  Steps(3, 0.1);
  // The image draws its sprite's texture as the main one: the sprite follows the change.
  EXPECT_EQ(a->sprite(), second_);
  EXPECT_EQ(b->sprite(), first_);
  // After a complete fade on A the shared material still has no second texture and a level of 0,
  // so the fade wrote only to its own instance.
  EXPECT_EQ(shared->GetTexture("_SubTex"), Ref<Texture>());
  EXPECT_EQ(shared->GetFloat("_TexLerp"), 0);

  // An image on the toolkit's default material leaves the default alone as well.
  auto c = NewObject("C")->AddComponent<Image>();
  auto fadeC = c->gameObject()->AddComponent<CustomFadeMaterial>();
  EXPECT_NE(fadeC->fadeMaterial(), Graphic::defaultGraphicMaterial());

  Object::Destroy(fadeA);
  Step();
  // The reference tests false once the fade's own material is destroyed with it, and the image has
  // its earlier material back instead of a dead one.
  EXPECT_FALSE(own);
  EXPECT_EQ(a->material(), shared);
}

TEST_F(CustomFadeMaterialLogic, AnObjectWithNothingToFadeStillRunsItsCallbacks) {
  // With neither a renderer nor an image there is no material to drive, but the duration still
  // runs and the callback still comes, so callers waiting on it are not left hanging.
  // ChangeImmidiate takes no callback, which is why done stays at 1.
  auto bare = NewObject("Bare")->AddComponent<CustomFadeMaterial>();
  EXPECT_FALSE(bare->fadeMaterial());
  int done = 0;
  bare->Change(second_, 0.1f, [&] { ++done; });
  Steps(2, 0.1);
  bare->ChangeImmidiate(third_);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(Errors().empty());
}

namespace {

// Offscreen: two solid textures cross-faded full screen, by a sprite renderer and by a UI
// image.
class CustomFadeMaterialRender : public testing_support::RenderWorld {};

}  // namespace

TEST_F(CustomFadeMaterialRender, TheBlendOnScreenIsTheLerpOfTheTwoTextures) {
  const Color a(0.8f, 0.2f, 0.1f, 1), b(0.1f, 0.4f, 0.9f, 1);
  enum class Kind { Sprite, Image };
  for (Kind kind : {Kind::Sprite, Kind::Image}) {
    SCOPED_TRACE(kind == Kind::Sprite ? "sprite renderer" : "UI image");
    auto cam = NewCamera({0, 0, -5}, Color(0, 0, 0, 1), 1);
    Ref<GameObject> root;
    Ref<CustomFadeMaterial> fade;
    if (kind == Kind::Sprite) {
      root = NewObject("Sprite");
      auto sr = root->AddComponent<SpriteRenderer>();
      sr->set_sharedMaterial(CrossFadeMaterial());
      sr->set_sprite(SolidSprite(a));
      fade = root->AddComponent<CustomFadeMaterial>();
    } else {
      root = NewObject("Canvas");
      root->AddComponent<Canvas>();
      auto go = NewObject("Image");
      go->transform()->SetParent(root->transform(), false);
      auto image = go->AddComponent<Image>();
      auto rt = go->transform().As<RectTransform>();
      // Anchors at opposite corners with a zero size delta stretch the image over the whole
      // canvas, so the sampled pixel lies inside it.
      rt->set_anchorMin({0, 0});
      rt->set_anchorMax({1, 1});
      rt->set_sizeDelta({0, 0});
      image->set_material(CrossFadeMaterial());
      image->set_sprite(SolidSprite(a));
      fade = go->AddComponent<CustomFadeMaterial>();
    }
    // Steady frames: the smoothed frame time is the frame time.
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
      SCOPED_TRACE(t);
      // On the first pass the step comes before Change, so no fade time has passed and the pixel
      // must be color a. Each later pass adds 0.25 s of the 1 s fade: at t = 0.25 red is 0.8 +
      // (0.1 - 0.8) x 0.25 = 0.625, about 159 of 255.
      Step(0.25);
      if (t == 0) fade->Change(SolidSprite(b), 1.0f);
      const Color want = Color::Lerp(a, b, t);
      const Color32 got = Px(32, 32);
      // Two levels of slack absorb the rounding to 8-bit channels.
      EXPECT_NEAR(got.r, want.r * 255, 2);
      EXPECT_NEAR(got.g, want.g * 255, 2);
      EXPECT_NEAR(got.b, want.b * 255, 2);
    }
    // Both go at once, so the second kind is not drawn together with leftovers of the first.
    Object::DestroyImmediate(cam->gameObject());
    Object::DestroyImmediate(root);
  }
}
