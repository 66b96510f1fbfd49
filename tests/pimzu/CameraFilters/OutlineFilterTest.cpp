#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/screen/Screen.h"
#include "pimzu/CameraFilters/OutlineFilter/OutlineFilter.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/RenderWorld.h"

using namespace engine;

namespace {

constexpr int kOutlined = 8;
constexpr int kPlain = 9;

// A unit cube in a flat colour on a layer.
Ref<MeshRenderer> Cube(const Vector3& at, const Color& color, int layer) {
  auto go = GameObject::Create("Cube");
  go->set_layer(layer);
  go->transform()->set_position(at);
  auto mesh = NewAsset<Mesh>();
  MeshPrimitives::Box(*mesh);
  go->AddComponent<MeshFilter>()->set_sharedMesh(mesh);
  auto renderer = go->AddComponent<MeshRenderer>();
  auto material = NewAsset<Material>(Shader::Find("Unlit/Color"));
  material->set_color(color);
  renderer->set_sharedMaterial(material);
  return renderer;
}

// Without a GPU: the filter's objects, its per-frame settings and its targets.
class OutlineFilterLogic : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    Screen::ResetToDefaults();
    Screen::set_size(540, 960);
    world().MakeCurrent();
    world().GetSystem<RenderSystem>();
    camera_ = NewComponent<Camera>("MainCamera");
    camera_->transform()->set_position({1, 2, -3});
    camera_->set_fieldOfView(40);
    camera_->set_rect(Rect(0.1f, 0, 0.8f, 1));
    filter_ = camera_->gameObject()->AddComponent<OutlineFilter>();
  }
  void TearDown() override { Screen::ResetToDefaults(); }

  Ref<Camera> camera_;
  Ref<OutlineFilter> filter_;
};

}  // namespace

TEST_F(OutlineFilterLogic, MakesAHiddenMaskCameraAndTwoHiddenMaterials) {
  Ref<Camera> mask = filter_->maskCamera();
  ASSERT_TRUE(mask);
  EXPECT_EQ(mask->gameObject()->name(), "OutlineRendererTextureCamera");
  EXPECT_EQ(mask->transform()->parent(), camera_->transform());
  EXPECT_FALSE(mask->enabled());
  EXPECT_EQ(filter_->blur()->shader(), Shader::Find(OutlineFilter::kBlurShader));
  EXPECT_EQ(filter_->halo()->shader(), Shader::Find(OutlineFilter::kHaloShader));
  EXPECT_EQ(filter_->blur()->hideFlags, HideFlags::HideAndDontSave);
  EXPECT_EQ(filter_->halo()->hideFlags, HideFlags::HideAndDontSave);
  // Disabled, it is no camera of the frame.
  EXPECT_EQ(Camera::allCamerasCount(), 1);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(OutlineFilterLogic, EachFrameTakesTheCameraAndTheSettingsAfresh) {
  Cube({1, 2, 0}, Color::white, kOutlined);
  filter_->outlineLayer = 1 << kOutlined;
  filter_->width = 2;
  filter_->color = Color(0.2f, 0.4f, 0.6f, 0.8f);
  filter_->cutOut = 0.25f;
  Step();
  Camera& mask = *filter_->maskCamera();
  EXPECT_EQ(mask.cullingMask(), 1 << kOutlined);
  EXPECT_EQ(mask.fieldOfView(), 40);
  EXPECT_EQ(mask.transform()->position(), Vector3(1, 2, -3));
  EXPECT_EQ(mask.clearFlags(), CameraClearFlags::SolidColor);
  EXPECT_EQ(mask.backgroundColor(), Color(0, 0, 0, 1));
  // The whole mask, not the camera's rectangle of the screen.
  EXPECT_EQ(mask.rect(), Rect(0, 0, 1, 1));
  EXPECT_FALSE(mask.targetTexture());
  // The last blur pass ran right: width x 960 / 1920 (the picture is the screen's height).
  EXPECT_EQ(filter_->blur()->GetVector("_Offsets"), Vector4(1, 0, 0, 0));
  EXPECT_EQ(filter_->halo()->GetColor("_GlowColor"), Color(0.2f, 0.4f, 0.6f, 0.8f));
  EXPECT_EQ(filter_->halo()->GetFloat("_CutOut"), 0.25f);

  // Changes show in the next frame.
  filter_->width = 4;
  filter_->cutOut = 0.5f;
  camera_->transform()->set_position({1, 2, -4});
  Step();
  EXPECT_EQ(filter_->blur()->GetVector("_Offsets"), Vector4(2, 0, 0, 0));
  EXPECT_EQ(filter_->halo()->GetFloat("_CutOut"), 0.5f);
  EXPECT_EQ(mask.transform()->position(), Vector3(1, 2, -4));
}

TEST_F(OutlineFilterLogic, TargetsGoBackEveryFrameAndMaterialsWithTheFilter) {
  // Nothing on the outline layer: the picture and the mask, no blur targets.
  Step();
  EXPECT_EQ(RenderTexture::TemporaryCount(), 2);
  Cube({1, 2, 0}, Color::white, kOutlined);
  filter_->outlineLayer = 1 << kOutlined;
  Step();
  const int steady = RenderTexture::TemporaryCount();
  EXPECT_EQ(steady, 4);
  Steps(100);
  EXPECT_EQ(RenderTexture::TemporaryCount(), steady);
  Ref<Material> blur = filter_->blur(), halo = filter_->halo();
  Object::Destroy(filter_);
  Step();
  EXPECT_FALSE(blur);
  EXPECT_FALSE(halo);
  // Idle targets age out of the pool.
  Steps(RenderTexture::kIdleFrames + 2);
  EXPECT_EQ(RenderTexture::TemporaryCount(), 0);
  EXPECT_TRUE(Errors().empty());
}

namespace {

// Offscreen: a blue cube on the outline layer, a red halo, a black background.
class OutlineFilterRender : public testing_support::RenderWorld {
 protected:
  OutlineFilterRender() { SetScreen(192, 192); }

  // An orthographic camera of half height 2: 48 pixels a unit on the 192-pixel screen, so
  // the unit cube covers pixels 72 to 119 each way.
  Ref<OutlineFilter> FilteredCamera(int layers) {
    camera_ = NewCamera({0, 0, -5}, Color(0, 0, 0, 1), 2);
    auto filter = camera_->gameObject()->AddComponent<OutlineFilter>();
    filter->outlineLayer = layers;
    filter->color = Color(1, 0, 0, 1);
    filter->width = 10;  // a tap spacing of one pixel at this height
    return filter;
  }

  Ref<Camera> camera_;
};

}  // namespace

TEST_F(OutlineFilterRender, TheHaloIsSymmetricAndFallsOffWithDistance) {
  FilteredCamera(1 << kOutlined);
  Cube({0, 0, 0}, Color(0, 0, 1, 1), kOutlined);
  Step();
  // Inside, the object is left as it is.
  EXPECT_EQ(Px(96, 96), Color32(0, 0, 255, 255));
  EXPECT_EQ(Px(73, 96), Color32(0, 0, 255, 255));
  // Half a pixel, two and a half and four and a half outside each edge.
  struct Side {
    const char* name;
    int x0, y0, dx, dy;
  };
  const Side sides[] = {{"left", 71, 96, -1, 0}, {"right", 120, 96, 1, 0}, {"below", 96, 71, 0, -1},
                        {"above", 96, 120, 0, 1}};
  const int left[3] = {Px(71, 96).r, Px(69, 96).r, Px(67, 96).r};
  for (const Side& s : sides) {
    SCOPED_TRACE(s.name);
    int r[3];
    for (int i = 0; i < 3; ++i) {
      const Color32 c = Px(s.x0 + s.dx * 2 * i, s.y0 + s.dy * 2 * i);
      r[i] = c.r;
      EXPECT_EQ(c.g, 0);
      EXPECT_EQ(c.b, 0);
      EXPECT_NEAR(r[i], left[i], 2);
    }
    EXPECT_GT(r[0], r[1]);
    EXPECT_GT(r[1], r[2]);
  }
  // Four taps of a Gaussian of two: 0.398 of the colour half a pixel out, none past the reach.
  EXPECT_NEAR(left[0], 101, 3);
  EXPECT_EQ(left[2], 0);
  EXPECT_EQ(Px(40, 96), Color32(0, 0, 0, 255));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(OutlineFilterRender, OnlyTheOutlineLayerGlowsAndAnEmptyLayerLeavesThePicture) {
  auto filter = FilteredCamera(1 << kOutlined);
  Cube({-1, 0, 0}, Color(0, 0, 1, 1), kOutlined);  // pixels 24 to 71
  Cube({1, 0, 0}, Color(0, 1, 0, 1), kPlain);      // pixels 120 to 167
  Step();
  EXPECT_NEAR(Px(72, 96).r, 101, 3);
  EXPECT_EQ(Px(119, 96), Color32(0, 0, 0, 255));
  EXPECT_EQ(Px(120, 96), Color32(0, 255, 0, 255));

  filter->outlineLayer = 0;
  Step();
  const std::vector<Color32> withEmptyLayer = Frame();
  filter->set_enabled(false);
  Step();
  EXPECT_EQ(withEmptyLayer, Frame());
}

TEST_F(OutlineFilterRender, ANarrowViewportKeepsTheHaloAroundItsObject) {
  FilteredCamera(1 << kOutlined);
  // The left half of the screen: the cube at pixels 24 to 71.
  camera_->set_rect(Rect(0, 0, 0.5f, 1));
  Cube({0, 0, 0}, Color(0, 0, 1, 1), kOutlined);
  Step();
  EXPECT_EQ(Px(48, 96), Color32(0, 0, 255, 255));
  EXPECT_EQ(Px(25, 96), Color32(0, 0, 255, 255));
  EXPECT_NEAR(Px(23, 96).r, 101, 3);
  EXPECT_NEAR(Px(72, 96).r, 101, 3);
  EXPECT_NEAR(Px(48, 71).r, Px(48, 120).r, 2);
  // Outside the viewport the screen keeps its own clear.
  EXPECT_EQ(Px(120, 96), Color32(0, 0, 0, 255));
}

TEST_F(OutlineFilterRender, ACameraTargetOfItsOwnShapeGetsAMaskOfThatShape) {
  FilteredCamera(1 << kOutlined);
  // 96 x 64 while the screen is square: 16 pixels a unit, the cube at 40..55 x 24..39.
  auto target = NewAsset<RenderTexture>(96, 64, 24);
  camera_->set_targetTexture(target);
  Cube({0, 0, 0}, Color(0, 0, 1, 1), kOutlined);
  Step();
  RenderTexture::set_active(target);
  Texture2D read(96, 64);
  read.ReadPixels(Rect(0, 0, 96, 64), 0, 0);
  RenderTexture::set_active({});
  EXPECT_NEAR(read.GetPixel(48, 32).b, 1.0f, 0.01f);
  EXPECT_NEAR(read.GetPixel(48, 32).r, 0.0f, 0.01f);
  const float left = read.GetPixel(39, 32).r, right = read.GetPixel(56, 32).r;
  EXPECT_GT(left, 0.1f);
  EXPECT_NEAR(left, right, 0.02f);
  EXPECT_NEAR(read.GetPixel(48, 23).r, read.GetPixel(48, 40).r, 0.02f);
  EXPECT_NEAR(left, read.GetPixel(48, 23).r, 0.02f);
  EXPECT_EQ(read.GetPixel(10, 32).r, 0.0f);
}

TEST_F(OutlineFilterRender, AMissingShaderLogsOnceAndPassesThePictureThrough) {
  Ref<Shader> halo = Shader::Find(OutlineFilter::kHaloShader);
  const auto properties = halo->properties();
  const int queue = halo->renderQueue();
  ASSERT_TRUE(Shader::Unregister(OutlineFilter::kHaloShader));
  auto filter = FilteredCamera(1 << kOutlined);
  Cube({0, 0, 0}, Color(0, 0, 1, 1), kOutlined);
  Steps(3);
  Shader::Register(OutlineFilter::kHaloShader, properties, queue);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find(OutlineFilter::kHaloShader), std::string::npos);
  EXPECT_FALSE(filter->blur());
  EXPECT_EQ(Px(96, 96), Color32(0, 0, 255, 255));
  EXPECT_EQ(Px(71, 96), Color32(0, 0, 0, 255));
}

TEST_F(OutlineFilterRender, ZeroSizedViewportsAndNaNSettingsDrawNoHaloAndNoError) {
  auto filter = FilteredCamera(1 << kOutlined);
  Cube({0, 0, 0}, Color(0, 0, 1, 1), kOutlined);
  camera_->set_rect(Rect(0.5f, 0, 0, 1));  // no pixels: nothing is drawn, nothing taken
  Steps(2);
  EXPECT_EQ(Px(96, 96), Color32(0, 0, 0, 255));
  camera_->set_rect(Rect(0, 0, 1, 1));
  filter->width = std::nanf("");
  filter->color = Color(std::nanf(""), 0, 0, 1);
  filter->cutOut = std::nanf("");
  Steps(2);
  // The picture itself still shows.
  EXPECT_EQ(Px(96, 96), Color32(0, 0, 255, 255));
  EXPECT_EQ(Px(40, 96), Color32(0, 0, 0, 255));
  EXPECT_TRUE(Errors().empty());
}
