#pragma once
// Screen points against UI rectangles. Without a camera (overlay canvases) a screen pixel is
// the world point (x, y) looking along +z; with one, the camera's ray is used once the
// render module has supplied the projection, and the overlay rule until then.
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class Object;
class RectTransform;

class RectTransformUtility {
 public:
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                 const Ref<Camera>& cam, Vector3& worldPoint);
  // The point relative to the rectangle's pivot; false when the ray misses its plane (a point
  // outside the rectangle is still converted).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                 const Ref<Camera>& cam, Vector2& localPoint);
  static bool ScreenPointToLocalPointInRectangle(const Ref<RectTransform>& rect, Vector2 screenPoint,
                                                 const Ref<Camera>& cam, Vector2& localPoint);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                           const Ref<Camera>& cam = {});
  static bool RectangleContainsScreenPoint(const Ref<RectTransform>& rect, Vector2 screenPoint,
                                           const Ref<Camera>& cam = {});
  static Ray ScreenPointToRay(const Ref<Camera>& cam, Vector2 screenPoint);
  static Vector2 WorldToScreenPoint(const Ref<Camera>& cam, const Vector3& worldPoint);

  // Supplied by the render module: a camera's ray through a screen point, and a world
  // point's screen position.
  using CameraRayFn = Ray (*)(const Object& camera, Vector2 screenPoint);
  using CameraProjectFn = Vector2 (*)(const Object& camera, const Vector3& worldPoint);
  static void SetCameraProjection(CameraRayFn ray, CameraProjectFn project);
};

}  // namespace engine
