#pragma once
// One frame's scene drawing for a render system: cameras and what they see, canvases.
namespace engine {

class RenderSystem;

class SceneRenderer {
 public:
  explicit SceneRenderer(RenderSystem& system) : system_(system) {}
  void DrawCameras();
  void DrawOverlayCanvases();
  double terrainMilliseconds() const { return terrainMs_; }

  static int ScreenWidth();
  static int ScreenHeight();

 private:
  RenderSystem& system_;
  double terrainMs_ = 0;
};

}  // namespace engine
