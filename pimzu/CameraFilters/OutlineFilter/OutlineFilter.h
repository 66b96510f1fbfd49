#pragma once
// An image filter on a camera: after the camera has drawn, a soft coloured halo around
// every object of the outline layers. Those objects are drawn once more, flat, into a
// one-channel mask from the camera's exact view; the mask is blurred up, then right; the
// halo shader lays the blurred mask, cut out by the sharp one, over the picture in color.
// Without its three shaders it logs one error and passes the picture through.
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Camera;
class Material;
class Shader;
}  // namespace engine

class OutlineFilter : public engine::MonoBehaviour {
 public:
  static constexpr const char* kFlatColorShader = "Hidden/PIMZULib/Outline/FlatColor";
  static constexpr const char* kBlurShader = "Hidden/PIMZULib/Outline/Blur";
  static constexpr const char* kHaloShader = "Hidden/PIMZULib/Outline/Halo";
  static constexpr const char* kMaskCameraName = "OutlineRendererTextureCamera";
  // The blur offset is width x (height of the pass input) / this.
  static constexpr float kReferenceHeight = 1920.0f;

  void Awake() override;
  void OnDestroy() override;
  void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture* destination) override;

  // Editor settings.
  engine::Color color{1, 1, 1, 1};
  float width = 1;   // 0.1 to 10
  float cutOut = 0;  // 0 to 1
  engine::LayerMask outlineLayer;

  // What it made on creation (the materials and the mask camera are its own).
  engine::Ref<engine::Camera> maskCamera() const { return renderTextureCamera; }
  engine::Ref<engine::Material> blur() const { return blurMaterial; }
  engine::Ref<engine::Material> halo() const { return haloMaterial; }

 private:
  engine::Ref<engine::Shader> flatColorShader;
  engine::Ref<engine::Material> haloMaterial;
  engine::Ref<engine::Material> blurMaterial;
  engine::Ref<engine::Camera> _camera;
  engine::Ref<engine::Camera> renderTextureCamera;
  int idOffsets = 0;
  int idGlowTex = 0;
  int idGlowColor = 0;
  int idCutOut = 0;
};
