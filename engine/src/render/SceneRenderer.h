#pragma once
// One frame's drawing for a render system: each camera's pass (its ground round, then its
// scene round, each collected into the draw list and drawn), then the screen passes.
#include <array>
#include <string_view>

#include "engine/src/render/DrawPass.h"

namespace engine {

class Camera;
class DrawList;
class Material;
class RenderSystem;
class RenderTexture;
class Renderer;
class Shader;
class Texture;
struct GpuDraw;
struct Rect;

class SceneRenderer {
 public:
  explicit SceneRenderer(RenderSystem& system) : system_(system) {}
  void DrawCameras();
  // One camera outside the frame's pass (Camera::Render).
  void DrawCameraNow(Camera& cam);
  // A screen pass (Screen or GUI) into the screen target; slot is its stream mesh.
  void DrawScreen(DrawPass::Kind kind, int slot);
  double terrainMilliseconds() const { return terrainMs_; }

  static int ScreenWidth();
  static int ScreenHeight();

  // Graphics::Blit inside an effect chain (destination null: the camera's final target).
  void Blit(const Texture& source, RenderTexture* destination, const Material* material,
            const Rect* region = nullptr);
  static SceneRenderer* active_;

  // Camera::RenderWithShader: draws the camera once now, into its target, without its
  // image effects. A camera that is being drawn already is refused with an error.
  static void RenderNow(Camera& cam, const Shader* replacement, std::string_view replacementTag);

 private:
  // replacement: the state everything is drawn with instead of its own; effects: whether
  // the camera's image-effect chain runs; objects: false draws nothing but the clear.
  void DrawCamera(Camera& cam, int cameraIndex, const GpuDraw* replacement = nullptr, bool effects = true,
                  bool objects = true);
  void DrawScene(Camera& cam, int cameraIndex);
  DrawPass CameraPass(const Camera& cam, int cameraIndex) const;
  // The ground round, timed as the frame's terrain time.
  void DrawGround(DrawPass pass, DrawList& list);
  // Hands each active renderer in the camera's mask to the collector of its kind.
  void CollectRenderers(const DrawPass& pass, DrawList& list);
  // Every collector's part of the round; a failing one is logged and the rest go on.
  void Collect(const DrawPass& pass, DrawList& list);

  // Where a camera drawn on demand put objects, in its viewport (0..1): renderers by their
  // bounds, anything else as the whole viewport.
  struct DrawnArea {
    bool any = false;
    float x0 = 1, y0 = 1, x1 = 0, y1 = 0;
    void Whole() {
      any = true;
      x0 = y0 = 0;
      x1 = y1 = 1;
    }
  };
  void NoteDrawn(const DrawPass& pass, const Renderer& r);

  RenderSystem& system_;
  DrawnArea* drawn_ = nullptr;
  double terrainMs_ = 0;
  int blitCount_ = 0;
  RenderTexture* finalTarget_ = nullptr;
  // Inside an effect chain: the camera's viewport in its final target (x, y, w, h).
  std::array<int, 4> finalViewport_{0, 0, 0, 0};
};

}  // namespace engine
