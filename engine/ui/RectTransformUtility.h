#pragma once
// Screen points against UI rectangles. Without a camera (overlay canvases) a screen pixel is
// the world point (x, y) looking along +z; with one, the camera's ray through the pixel.
#include "engine/base/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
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
};

}  // namespace engine
