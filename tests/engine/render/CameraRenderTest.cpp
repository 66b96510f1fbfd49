// A camera drawn on request (Camera::Render) into a render texture, offscreen.
#include <gtest/gtest.h>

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
#include "tests/support/GpuContext.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

class CameraRender : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    device_ = testing_support::SharedGpuDevice();
    // A skip here returns from SetUp and the test body does not run, but TearDown still does, so
    // TearDown must not use device_.
    if (!device_) GTEST_SKIP() << "no offscreen GL context on this machine";
    RenderSystem::SetDefaultDevice(device_);
    Screen::set_size(64, 64);
    world().MakeCurrent();
    world().GetSystem<RenderSystem>();
  }
  void TearDown() override {
    // The default device and the screen size are static and would otherwise carry over into later
    // tests.
    RenderSystem::SetDefaultDevice(nullptr);
    Screen::ResetToDefaults();
  }

  // A red cube in the middle of the view of a camera at z = -3.
  void RedCube() {
    auto go = NewObject("Cube");
    auto mesh = NewAsset<Mesh>();
    MeshPrimitives::Box(*mesh);
    go->AddComponent<MeshFilter>()->set_sharedMesh(mesh);
    // An unlit shader needs no light in the scene and lets the test expect the exact material
    // colour.
    auto mat = NewAsset<Material>(Shader::Find("Unlit/Color"));
    mat->SetColor("_Color", Color(1, 0, 0, 1));
    go->AddComponent<MeshRenderer>()->set_sharedMaterial(mat);
  }

  // ReadPixels copies from the active render texture, so rt is made active first and cleared again
  // afterwards. Color32 allows an exact comparison of bytes.
  Color32 Read(const Ref<RenderTexture>& rt, int x, int y) {
    RenderTexture::set_active(rt);
    Texture2D t(rt->width(), rt->height());
    t.ReadPixels(Rect(0, 0, static_cast<float>(rt->width()), static_cast<float>(rt->height())), 0, 0, false);
    RenderTexture::set_active({});
    return Color32(t.GetPixel(x, y));
  }

  RenderDevice* device_ = nullptr;
};

}  // namespace

TEST_F(CameraRender, RendersADisabledCameraIntoItsTargetOnlyWhenAsked) {
  RedCube();
  auto cam = NewComponent<Camera>("Capture");
  cam->transform()->set_position({0, 0, -3});
  cam->set_clearFlags(CameraClearFlags::SolidColor);
  cam->set_backgroundColor(Color(0, 0, 1, 1));
  cam->set_enabled(false);
  auto rt = NewAsset<RenderTexture>(32, 32, 24);
  cam->set_targetTexture(rt);

  // Pixel (16, 16) is the centre of the 32 x 32 target, where the cube is; (1, 1) is a corner
  // where only the background shows.
  cam->Render();  // between frames, before any frame was drawn
  EXPECT_EQ(Read(rt, 16, 16), Color32(255, 0, 0, 255));
  EXPECT_EQ(Read(rt, 1, 1), Color32(0, 0, 255, 255));

  // The frame itself leaves a disabled camera alone.
  cam->set_backgroundColor(Color(0, 1, 0, 1));
  Step();
  // The background is green by now, so a corner that is still blue shows that the frame did not
  // draw into the target.
  EXPECT_EQ(Read(rt, 1, 1), Color32(0, 0, 255, 255));
  cam->Render();
  EXPECT_EQ(Read(rt, 1, 1), Color32(0, 255, 0, 255));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(CameraRender, AReleasedTargetLeavesTheDeviceAtOnce) {
  auto cam = NewComponent<Camera>("Capture");
  cam->set_enabled(false);
  // The device is shared between tests, so counts are compared with this starting value and not
  // with zero.
  const int before = device_->liveObjects().targets;
  auto rt = NewAsset<RenderTexture>(16, 16, 0);
  cam->set_targetTexture(rt);
  cam->Render();
  EXPECT_EQ(device_->liveObjects().targets, before + 1);
  rt->Release();
  // No frame runs in between, so the count has to fall within Release itself.
  EXPECT_EQ(device_->liveObjects().targets, before);
  // Drawn again, it is made again.
  cam->Render();
  EXPECT_EQ(device_->liveObjects().targets, before + 1);
  // The camera lets go of the texture before it is destroyed, so the frame that follows has no
  // camera pointing at it.
  cam->set_targetTexture({});
  Object::DestroyImmediate(rt);
  Step();
  EXPECT_EQ(device_->liveObjects().targets, before);
}
