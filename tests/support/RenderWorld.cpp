/*
 * Draws a headless world on the shared offscreen GL device and reads the pixels back for checks.
 * SetUp binds the device, then the screen size, then the world; a case builds cameras and
 * textures, steps frames and reads the result through Px or Frame. TearDown checks for GL errors
 * and puts the global device and screen state back.
 */
#include "tests/support/RenderWorld.h"

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/screen/Screen.h"
#include "tests/support/GpuContext.h"

using namespace engine;

namespace testing_support {

void RenderWorld::SetUp() {
  device_ = SharedGpuDevice();
  // GTEST_SKIP returns from SetUp here, but TearDown still runs, which is why it tests device_
  // before using it.
  if (!device_) GTEST_SKIP() << "no offscreen GL context on this machine";
  // Errors of earlier cases in this process are theirs.
  while (device_->TakeError() != 0) {
  }
  RenderSystem::SetDefaultDevice(device_);
  Screen::ResetToDefaults();
  Screen::set_size(width_, height_);
  world().MakeCurrent();
  world().GetSystem<RenderSystem>();
}

void RenderWorld::TearDown() {
  if (device_) {
    EXPECT_EQ(device_->TakeError(), 0u) << "a GL error was left";
  }
  RenderSystem::SetDefaultDevice(nullptr);
  Screen::ResetToDefaults();
}

Ref<Camera> RenderWorld::NewCamera(const Vector3& position, const Color& clear, float orthographicSize) {
  auto cam = NewComponent<Camera>("Camera");
  cam->transform()->set_position(position);
  cam->set_clearFlags(CameraClearFlags::SolidColor);
  cam->set_backgroundColor(clear);
  // On a screen 64 pixels high, a size of 32 makes one world unit 64 / (2 * 32) = 1 pixel. A size
  // of 0 leaves the camera's projection as it was made.
  if (orthographicSize > 0) {
    cam->set_orthographic(true);
    cam->set_orthographicSize(orthographicSize);
  }
  return cam;
}

Ref<Texture2D> RenderWorld::Solid(const Color& color, int size) {
  auto tex = NewAsset<Texture2D>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) tex->SetPixel(x, y, color);
  tex->Apply();
  return tex;
}

Ref<Sprite> RenderWorld::SolidSprite(const Color& color, int size) {
  const float s = static_cast<float>(size);
  // The pivot is the centre and one pixel is one unit, so size 2 reaches 1 unit each way from the
  // object.
  return Sprite::Create(Solid(color, size), Rect(0, 0, s, s), Vector2(0.5f, 0.5f), 1);
}

Color32 RenderWorld::Px(int x, int y) {
  Color32 c;
  EXPECT_TRUE(device_->ReadPixels(0, x, y, 1, 1, &c));
  return c;
}

std::vector<Color32> RenderWorld::Frame() {
  std::vector<Color32> px(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  EXPECT_TRUE(device_->ReadPixels(0, 0, 0, width_, height_, px.data()));
  return px;
}

}  // namespace testing_support
