// Offscreen: cameras drawn on demand with a replacement shader, full-screen blits, and the
// image-effect chain in a camera's viewport.
#include <gtest/gtest.h>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "tests/support/RenderWorld.h"

using namespace engine;

namespace {

class ReplacementAndBlit : public testing_support::RenderWorld {
 protected:
  Ref<MeshRenderer> Cube(const Vector3& at, const char* shader, const Color& color) {
    auto go = NewObject("Cube");
    go->transform()->set_position(at);
    auto mesh = NewAsset<Mesh>();
    MeshPrimitives::Box(*mesh);
    go->AddComponent<MeshFilter>()->set_sharedMesh(mesh);
    auto mr = go->AddComponent<MeshRenderer>();
    auto m = NewAsset<Material>(Shader::Find(shader));
    m->set_color(color);
    mr->set_sharedMaterial(m);
    return mr;
  }
  Color32 Read(const Ref<RenderTexture>& rt, int x, int y) {
    RenderTexture::set_active(rt);
    Texture2D read(1, 1);
    read.ReadPixels(Rect(static_cast<float>(x), static_cast<float>(y), 1, 1), 0, 0);
    RenderTexture::set_active({});
    return Color32(read.GetPixel(0, 0));
  }
};

// Renders a second camera from inside its image effect, as a filter does.
struct RenderOther : MonoBehaviour {
  Ref<Camera> other;
  Ref<Shader> shader;
  std::string tag;
  void OnRenderImage(RenderTexture& source, RenderTexture* destination) override {
    Graphics::Blit(source, destination);
    other->RenderWithShader(shader, tag);
  }
};

struct Tint : MonoBehaviour {
  Ref<Material> material;
  void OnRenderImage(RenderTexture& source, RenderTexture* destination) override {
    Graphics::Blit(source, destination, material.get());
  }
};

}  // namespace

TEST_F(ReplacementAndBlit, AReplacementShaderDrawsEveryObjectFlatIntoTheTarget) {
  auto cam = NewCamera({0, 0, -5}, Color(0, 0, 0, 1), 2);
  // A lit and a transparent object: both become flat white and opaque.
  Cube({-1, 0, 0}, "Standard", Color(0.2f, 0.3f, 0.4f, 1));
  Cube({1, 0, 0}, "Unlit/Transparent", Color(1, 0, 0, 0.2f));
  auto maskCam = NewCamera({0, 0, -5}, Color(0, 0, 0, 1), 2);
  maskCam->set_enabled(false);
  auto mask = NewAsset<RenderTexture>(64, 64, 16, RenderTextureFormat::R8);
  maskCam->set_targetTexture(mask);
  auto fx = cam->gameObject()->AddComponent<RenderOther>();
  fx->other = maskCam;
  fx->shader = Shader::Find("Hidden/PIMZULib/Outline/FlatColor");
  Step();
  // 16 pixels a unit: the cubes at 8..23 and 40..55.
  EXPECT_EQ(Read(mask, 16, 32).r, 255);
  EXPECT_EQ(Read(mask, 48, 32).r, 255);
  EXPECT_EQ(Read(mask, 32, 32).r, 0);
  // The screen kept its own materials.
  EXPECT_NE(Px(16, 32), Color32(255, 255, 255, 255));
  // Where it drew: the cubes' screen box, 8 to 56 of 64 across and 24 to 40 up (a cube's
  // depth does not widen an orthographic view).
  const Rect drawn = maskCam->renderedRect();
  EXPECT_NEAR(drawn.x, 8.0f / 64, 1e-5f);
  EXPECT_NEAR(drawn.width, 48.0f / 64, 1e-5f);
  EXPECT_NEAR(drawn.y, 24.0f / 64, 1e-5f);
  EXPECT_NEAR(drawn.height, 16.0f / 64, 1e-5f);

  // A tag that no shader carries matches nothing: the mask holds only its clear.
  fx->tag = "RenderType";
  Step();
  EXPECT_EQ(Read(mask, 16, 32).r, 0);
  EXPECT_EQ(maskCam->renderedRect().width, 0);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ReplacementAndBlit, ACameraRenderedFromItsOwnEffectIsRefused) {
  auto cam = NewCamera({0, 0, -5}, Color(0, 0, 1, 1), 2);
  auto fx = cam->gameObject()->AddComponent<RenderOther>();
  fx->other = cam;
  Step();
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("is being drawn already"), std::string::npos);
  EXPECT_EQ(Px(32, 32), Color32(0, 0, 255, 255));
}

TEST_F(ReplacementAndBlit, BlitsCoverEveryPixelWithTheSourceInTheMaterialsBlend) {
  // Odd sizes: a full-screen triangle leaves no seam or row out.
  auto src = NewAsset<Texture2D>(2, 2);
  src->SetPixel(0, 0, Color(1, 0, 0, 1));
  src->SetPixel(1, 0, Color(0, 1, 0, 1));
  src->SetPixel(0, 1, Color(0, 0, 1, 1));
  src->SetPixel(1, 1, Color(1, 1, 1, 1));
  src->set_filterMode(FilterMode::Point);
  src->Apply();
  auto dst = NewAsset<RenderTexture>(7, 5, 0);
  Graphics::Blit(Ref<Texture>(src), dst.get());
  EXPECT_EQ(Read(dst, 0, 0), Color32(255, 0, 0, 255));
  EXPECT_EQ(Read(dst, 6, 0), Color32(0, 255, 0, 255));
  EXPECT_EQ(Read(dst, 0, 4), Color32(0, 0, 255, 255));
  EXPECT_EQ(Read(dst, 6, 4), Color32(255, 255, 255, 255));

  // A transparent material blends over what the target holds; a plain copy replaces it.
  auto half = NewAsset<Material>(Shader::Find("Unlit/Transparent"));
  half->set_color(Color(0, 0, 0, 0.5f));
  Graphics::Blit(Ref<Texture>(src), dst.get(), half);
  EXPECT_NEAR(Read(dst, 6, 4).g, 128, 1);
  Graphics::Blit(Ref<Texture>(src), dst.get());
  EXPECT_EQ(Read(dst, 6, 4).g, 255);

  // Between targets a plain copy scales to the destination.
  auto big = NewAsset<RenderTexture>(14, 10, 0);
  Graphics::Blit(Ref<Texture>(dst), big.get());
  EXPECT_EQ(Read(big, 0, 0), Color32(255, 0, 0, 255));
  EXPECT_EQ(Read(big, 13, 9), Color32(255, 255, 255, 255));
  // A region keeps the blit to its pixels: the left half here.
  auto black = Solid(Color(0, 0, 0, 1));
  Graphics::Blit(*black, big.get(), nullptr, Rect(0, 0, 0.5f, 1));
  EXPECT_EQ(Read(big, 6, 5), Color32(0, 0, 0, 255));
  EXPECT_EQ(Read(big, 7, 0), Color32(0, 255, 0, 255));
  EXPECT_EQ(Read(big, 13, 9), Color32(255, 255, 255, 255));
  Graphics::Blit(*black, big.get(), nullptr, Rect(0.5f, 0, 0, 1));  // no area, nothing drawn
  EXPECT_EQ(Read(big, 7, 0), Color32(0, 255, 0, 255));
}

TEST_F(ReplacementAndBlit, AnEffectDrawsInItsCamerasViewportOnly) {
  auto cam = NewCamera({0, 0, -5}, Color(0.5f, 0.5f, 0.5f, 1), 2);
  cam->set_rect(Rect(0.5f, 0, 0.5f, 1));
  auto m = NewAsset<Material>(Shader::Find("Unlit/Texture"));
  m->set_color(Color(1, 0, 0, 1));
  cam->gameObject()->AddComponent<Tint>()->material = m;
  Step();
  EXPECT_EQ(Px(48, 32), Color32(128, 0, 0, 255));
  EXPECT_EQ(Px(33, 10), Color32(128, 0, 0, 255));
  // The left half is the frame's own black.
  EXPECT_EQ(Px(16, 32), Color32(0, 0, 0, 255));
  EXPECT_EQ(Px(31, 10), Color32(0, 0, 0, 255));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ReplacementAndBlit, TemporariesOfBothFormatsAreKeptApartAndClamp) {
  auto r8 = RenderTexture::GetTemporary(8, 8, 0, RenderTextureFormat::R8);
  RenderTexture::ReleaseTemporary(r8);
  auto rgba = RenderTexture::GetTemporary(8, 8, 0);
  EXPECT_NE(rgba, r8);
  EXPECT_EQ(rgba->format(), RenderTextureFormat::Default);
  EXPECT_EQ(rgba->wrapMode(), TextureWrapMode::Clamp);
  RenderTexture::ReleaseTemporary(rgba);
  EXPECT_EQ(RenderTexture::GetTemporary(8, 8, 0, RenderTextureFormat::R8), r8);
  RenderTexture::ReleaseTemporary(r8);
  // An R8 target holds one channel.
  auto src = Solid(Color(0.6f, 0.8f, 1, 1));
  auto one = NewAsset<RenderTexture>(4, 4, 0, RenderTextureFormat::R8);
  Graphics::Blit(Ref<Texture>(src), one.get());
  const Color32 c = Read(one, 1, 1);
  EXPECT_EQ(c.r, 153);
  EXPECT_EQ(c.g, 0);
  EXPECT_THROW(RenderTexture::GetTemporary(0, 0), ArgumentException);
}
