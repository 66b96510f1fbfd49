// A camera captured into a new texture, offscreen.
#include "pimzu/Utilities/CaptchaRenderTexture.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/screen/Screen.h"
#include "tests/support/GpuContext.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

// Sets up a real GPU scene, so the tests need an offscreen context and are skipped without one.
class CaptchaTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    device_ = testing_support::SharedGpuDevice();
    // The skip leaves SetUp and the test body does not run, but TearDown still does, so TearDown
    // must not rely on anything set up below this line.
    if (!device_) GTEST_SKIP() << "no offscreen GL context on this machine";
    // Set before the world is asked for its RenderSystem, so that the device is already there when
    // the system starts.
    RenderSystem::SetDefaultDevice(device_);
    Screen::set_size(64, 64);
    world().MakeCurrent();
    world().GetSystem<RenderSystem>();
    // A red cube on blue, seen by a camera that carries the capture.
    auto cube = NewObject("Cube");
    auto mesh = NewAsset<Mesh>();
    MeshPrimitives::Box(*mesh);
    cube->AddComponent<MeshFilter>()->set_sharedMesh(mesh);
    auto mat = NewAsset<Material>(Shader::Find("Unlit/Color"));
    mat->SetColor("_Color", Color(1, 0, 0, 1));
    cube->AddComponent<MeshRenderer>()->set_sharedMaterial(mat);
    capture_ = NewComponent<CaptchaRenderTexture>("Capture");
    // No camera is added here: it comes with the capture component, on the same object.
    camera_ = capture_->GetComponent<Camera>();
    camera_->transform()->set_position({0, 0, -3});
    camera_->set_clearFlags(CameraClearFlags::SolidColor);
    camera_->set_backgroundColor(Color(0, 0, 1, 1));
  }
  void TearDown() override {
    // The device is shared between tests, so it is taken back as the default and not destroyed.
    RenderSystem::SetDefaultDevice(nullptr);
    Screen::ResetToDefaults();
  }

  RenderDevice* device_ = nullptr;
  Ref<CaptchaRenderTexture> capture_;
  Ref<Camera> camera_;
};

}  // namespace

TEST_F(CaptchaTest, CapturesTheCameraIntoANewTextureWithItsMipChain) {
  ASSERT_EQ(capture_->cam.get(), camera_.get());
  // A 32 x 32 texture has levels of 32, 16, 8, 4, 2 and 1, which makes 6, and level 5 is the
  // single pixel read below.
  Ref<Texture2D> tex = capture_->CaptchaToTexture2D(32, 32, 24, false, true);
  ASSERT_EQ(tex->width(), 32);
  EXPECT_EQ(tex->format(), TextureFormat::ARGB32);
  EXPECT_TRUE(tex->isReadable());
  EXPECT_EQ(Color32(tex->GetPixel(16, 16)), Color32(255, 0, 0, 255));
  EXPECT_EQ(Color32(tex->GetPixel(0, 0)), Color32(0, 0, 255, 255));
  // The smallest level holds the whole picture averaged: some red, mostly blue.
  ASSERT_EQ(tex->mipmapCount(), 6);
  const Color32 one = Color32(tex->GetPixels(5)[0]);
  EXPECT_GT(one.r, 5);
  EXPECT_GT(one.b, one.r);
  // The picture holds pure red and pure blue, so their averages add up to 255 whatever part of it
  // the cube covers.
  EXPECT_NEAR(one.r + one.b, 255, 3);  // each level rounds
  // The camera draws to the screen again and nothing is left active.
  EXPECT_FALSE(camera_->targetTexture());
  EXPECT_FALSE(RenderTexture::active());
  // The fourth argument asks for linear data and the fifth for mipmaps. The unequal sides show
  // that width and height are not swapped.
  Ref<Texture2D> flat = capture_->CaptchaToTexture2D(8, 4, 0, true, false, TextureFormat::RGBA32);
  EXPECT_EQ(flat->mipmapCount(), 1);
  EXPECT_TRUE(flat->linear());
  EXPECT_EQ(flat->height(), 4);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(CaptchaTest, NoRenderTargetOutlivesItsCapture) {
  capture_->CaptchaToTexture2D(16, 16, 16);  // the device's own first-use objects
  const GpuLiveObjects before = device_->liveObjects();
  // The returned textures belong to the caller and are destroyed here, so a higher texture count
  // would come from the capture itself. The counts are compared before any Step, so targets have
  // to be released within the call and not at the end of a frame.
  for (int i = 0; i < 100; ++i) Object::DestroyImmediate(capture_->CaptchaToTexture2D(16, 16, 16));
  const GpuLiveObjects after = device_->liveObjects();
  EXPECT_EQ(after.targets, before.targets);
  EXPECT_EQ(after.textures, before.textures);
  Step();
  EXPECT_EQ(device_->liveObjects().targets, before.targets);
}
