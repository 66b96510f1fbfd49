#pragma once
// A headless world drawn offscreen by the shared GL device: frames are stepped, then the
// screen is read back. Skips without a GL context; every case ends with no GL error left.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderDevice.h"
#include "tests/support/HeadlessWorld.h"

namespace engine {
class Camera;
class Sprite;
class Texture2D;
}  // namespace engine

namespace testing_support {

class RenderWorld : public HeadlessWorld {
 protected:
  // The screen's size for the case; call before SetUp runs (in the constructor).
  void SetScreen(int width, int height) {
    width_ = width;
    height_ = height;
  }
  void SetUp() override;
  void TearDown() override;

  // A camera looking along +z from position, clearing to clear; orthographic with the
  // given half height when it is above 0.
  engine::Ref<engine::Camera> NewCamera(const engine::Vector3& position, const engine::Color& clear,
                                        float orthographicSize = 0);
  // A texture of one colour, and a sprite of it (pixelsPerUnit 1).
  engine::Ref<engine::Texture2D> Solid(const engine::Color& color, int size = 2);
  engine::Ref<engine::Sprite> SolidSprite(const engine::Color& color, int size = 2);

  engine::Color32 Px(int x, int y);
  std::vector<engine::Color32> Frame();

  engine::RenderDevice* device_ = nullptr;
  int width_ = 64;
  int height_ = 64;
};

}  // namespace testing_support
