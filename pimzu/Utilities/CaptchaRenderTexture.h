#pragma once
// Renders its camera once, on request, into an off-screen target of a given size and copies
// the picture into a new readable 2D texture that the caller owns. The off-screen target is
// released right after the copy; the camera renders to the screen again afterwards.
#include "engine/core/MonoBehaviour.h"
#include "engine/render/Texture2D.h"

namespace engine {
class Camera;
}

class CaptchaRenderTexture : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Camera> cam;

  void Awake() override;

  // depth: bits of the target's depth buffer (0, 16 or 24); linear: the result holds linear
  // colour; mipmap: the result has a mip chain made from the copy.
  engine::Ref<engine::Texture2D> CaptchaToTexture2D(int width, int height, int depth, bool linear = false,
                                                    bool mipmap = false,
                                                    engine::TextureFormat format = engine::TextureFormat::ARGB32);
};
