/*
 * Converts between screen points and points on a rectangle, with or without a camera. The
 * containment test builds on the local point, which builds on the world point, which comes from
 * meeting a screen ray with the rectangle's plane. A null camera stands for an overlay, where
 * screen and world x, y are the same.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Ray RectTransformUtility::ScreenPointToRay(const Ref<Camera>& cam, Vector2 screenPoint) {
  if (Camera* c = cam.get()) return c->ScreenPointToRay(Vector3{screenPoint.x, screenPoint.y, 0});
  // The starting depth of -100 does not limit what is met, as the overlay branch below accepts
  // negative distances.
  return Ray(Vector3{screenPoint.x, screenPoint.y, -100.0f}, Vector3{0, 0, 1});
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Ref<Camera>& cam, const Vector3& worldPoint) {
  if (Camera* c = cam.get()) {
    Vector3 p = c->WorldToScreenPoint(worldPoint);
    return Vector2{p.x, p.y};
  }
  return Vector2{worldPoint.x, worldPoint.y};
}

// On failure worldPoint is left at zero. The plane is unbounded, so success does not mean that the
// point lies inside the rectangle.
bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Ref<Camera>& cam, Vector3& worldPoint) {
  worldPoint = Vector3{0, 0, 0};
  Ray ray = ScreenPointToRay(cam, screenPoint);
  Plane plane(rect.rotation() * Vector3{0, 0, -1}, rect.position());
  float enter = 0;
  if (cam) {
    if (!plane.Raycast(ray, enter)) return false;
  } else {
    // Overlay: the screen looks along +z, so a rectangle at any depth is met.
    float vdot = Vector3::Dot(ray.direction(), plane.normal);
    // A rectangle seen edge-on has no single meeting point, and the division below would be by
    // nearly zero.
    if (Mathf::Approximately(vdot, 0.0f)) return false;
    // Can be negative: an unrotated rectangle at z = -200 is met at -100, behind the ray's origin
    // at z = -100.
    enter = (-Vector3::Dot(ray.origin(), plane.normal) - plane.distance) / vdot;
  }
  worldPoint = ray.origin() + ray.direction() * enter;
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Ref<Camera>& cam, Vector2& localPoint) {
  localPoint = Vector2::zero;
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) return false;
  Vector3 local = rect.InverseTransformPoint(world);
  localPoint = Vector2{local.x, local.y};
  return true;
}

// The reference must hold a rectangle, as it is dereferenced directly.
bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const Ref<RectTransform>& rect, Vector2 screenPoint,
                                                              const Ref<Camera>& cam, Vector2& localPoint) {
  return ScreenPointToLocalPointInRectangle(*rect, screenPoint, cam, localPoint);
}

// Testing in local space lets rect() be compared directly even when the rectangle is rotated or
// scaled.
bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Ref<Camera>& cam) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local)) return false;
  return rect.rect().Contains(local);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const Ref<RectTransform>& rect, Vector2 screenPoint,
                                                        const Ref<Camera>& cam) {
  return RectangleContainsScreenPoint(*rect, screenPoint, cam);
}

}  // namespace engine
