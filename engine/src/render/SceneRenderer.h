#pragma once
// One frame's scene drawing for a render system: cameras and what they see, canvases.
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class BlobShadow;
class Camera;
class DrawBatch;
class LineRenderer;
class Material;
class RenderSystem;
class RenderTexture;
class Texture;

class SceneRenderer {
 public:
  explicit SceneRenderer(RenderSystem& system) : system_(system) {}
  void DrawCameras();
  void DrawOverlayCanvases();
  double terrainMilliseconds() const { return terrainMs_; }

  static int ScreenWidth();
  static int ScreenHeight();

  // Graphics::Blit inside an effect chain (destination null: the camera's final target).
  void Blit(const Texture& source, RenderTexture* destination, const Material* material);
  static SceneRenderer* active_;

 private:
  void DrawCamera(Camera& cam, int cameraIndex);
  void DrawScene(Camera& cam, int cameraIndex);
  static void BuildLine(const LineRenderer& line, const Vector3& camPos, DrawBatch& out);
  static std::vector<BlobShadow*> BlobShadows();

  RenderSystem& system_;
  double terrainMs_ = 0;
  int blitCount_ = 0;
  RenderTexture* finalTarget_ = nullptr;
};

}  // namespace engine
