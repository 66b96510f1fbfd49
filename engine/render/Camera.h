#pragma once
// A camera's settings and its screen/world conversions (drawing comes with the renderer).
// Screen points are pixels from the bottom-left of the camera's target (the screen, or its
// target texture); viewport points are 0..1 over the camera's rectangle; z is the distance
// in front of the camera along its forward axis. The camera looks along its transform's +Z;
// its scale is ignored.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

class RenderTexture;
class Shader;

enum class CameraClearFlags { Skybox = 1, Color = 2, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
 public:
  // Vertical field of view in degrees, kept within 1e-5..179. NaN is ignored by every setter.
  float fieldOfView() const { return fieldOfView_; }
  void set_fieldOfView(float value);
  float nearClipPlane() const { return nearClipPlane_; }
  void set_nearClipPlane(float value);
  float farClipPlane() const { return farClipPlane_; }
  void set_farClipPlane(float value);
  bool orthographic() const { return orthographic_; }
  void set_orthographic(bool value) { orthographic_ = value; }
  // Half the view's height in world units.
  float orthographicSize() const { return orthographicSize_; }
  void set_orthographicSize(float value);
  // Width over height: the pixel rectangle's unless set.
  float aspect() const;
  void set_aspect(float value);
  void ResetAspect() { aspectSet_ = false; }

  // The normalised viewport; it is clipped to 0..1 where pixels are made of it.
  const Rect& rect() const { return rect_; }
  void set_rect(const Rect& value);
  Rect pixelRect() const;
  void set_pixelRect(const Rect& value);
  int pixelWidth() const;
  int pixelHeight() const;

  float depth() const { return depth_; }
  void set_depth(float value) { depth_ = value; }
  int cullingMask() const { return cullingMask_; }
  void set_cullingMask(int value) { cullingMask_ = value; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void set_clearFlags(CameraClearFlags value) { clearFlags_ = value; }
  const Color& backgroundColor() const { return backgroundColor_; }
  void set_backgroundColor(const Color& value) { backgroundColor_ = value; }
  // Empty: the screen.
  Ref<RenderTexture> targetTexture() const { return targetTexture_; }
  void set_targetTexture(const Ref<RenderTexture>& value) { targetTexture_ = value; }
  // How the size of a target texture is read, set by the texture module (until then a
  // camera with a target texture measures the screen).
  using TargetSizeReader = std::function<bool(const Ref<RenderTexture>&, int& width, int& height)>;
  static void SetTargetSizeReader(TargetSizeReader reader);

  // View (OpenGL convention: the camera looks down -Z) and projection matrices.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;
  Matrix4x4 projectionMatrix() const;

  // The ray from the near plane through the point (z ignored), direction normalised.
  Ray ScreenPointToRay(const Vector3& position) const;
  Ray ViewportPointToRay(const Vector3& position) const;
  Vector3 ScreenToWorldPoint(const Vector3& position) const;
  Vector3 WorldToScreenPoint(const Vector3& position) const;
  Vector3 ViewportToWorldPoint(const Vector3& position) const;
  Vector3 WorldToViewportPoint(const Vector3& position) const;
  Vector3 ScreenToViewportPoint(const Vector3& position) const;
  Vector3 ViewportToScreenPoint(const Vector3& position) const;

  // Settings and pose of the other camera; not `enabled`.
  void CopyFrom(const Ref<Camera>& other);
  // Draws this camera now into its target (the screen when it has none), with its image
  // effects, whether or not it is enabled; the frame's own drawing is not affected.
  void Render();

  // Draws this camera once now, enabled or not, into its target, with every object drawn
  // through shader (its shading, blend and depth; the objects' own geometry and
  // textures). No image effects run. Shaders carry no tags, so with a non-empty
  // replacementTag no object matches and only the clear is drawn. A camera that is being
  // drawn already (from its own image effect) is refused with an error.
  void RenderWithShader(const Ref<Shader>& shader, std::string_view replacementTag);
  // Where the last RenderWithShader drew objects, as a part of the viewport (0..1): the
  // screen box around the renderers drawn, the whole viewport when anything else drew,
  // empty (width 0) when nothing was drawn. Effects use it to work only where it matters.
  const Rect& renderedRect() const { return renderedRect_; }

  // The first enabled camera tagged "MainCamera", in creation order; empty when none.
  static Ref<Camera> main();
  // The enabled cameras on active objects, in creation order.
  static std::vector<Ref<Camera>> allCameras();
  static int allCamerasCount();

 private:
  void TargetSize(float& width, float& height) const;
  Vector3 ViewportToLocal(const Vector3& v) const;

  float fieldOfView_ = 60.0f;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  bool orthographic_ = false;
  float orthographicSize_ = 5.0f;
  float aspect_ = 1.0f;
  bool aspectSet_ = false;
  Rect rect_{0, 0, 1, 1};
  float depth_ = 0.0f;
  int cullingMask_ = -1;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color backgroundColor_{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
  Ref<RenderTexture> targetTexture_;
  Rect renderedRect_{0, 0, 0, 0};
  friend class SceneRenderer;
};

}  // namespace engine
