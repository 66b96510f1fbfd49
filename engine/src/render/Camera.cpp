/*
 * Turns a camera's settings and its owner's transform into pixel rectangles, matrices, point
 * conversions and rays. TargetSize gives the pixel size drawn into, pixelRect cuts the clamped
 * viewport out of it, and aspect follows from that unless one was set explicitly. Screen
 * conversions pass through viewport space, where 0 to 1 spans the camera's rectangle, and the
 * transform carries camera-local points to and from the world. Local points have z forward, while
 * the view matrices flip z. Rendering is handed on to RenderSystem or SceneRenderer.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/screen/Screen.h"
#include "engine/src/render/SceneRenderer.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

template <>
struct EnumNames<CameraClearFlags> {
  static constexpr bool defined = true;
  static constexpr std::pair<CameraClearFlags, const char*> names[] = {
      {CameraClearFlags::Skybox, "Skybox"},
      {CameraClearFlags::SolidColor, "SolidColor"},
      {CameraClearFlags::Color, "Color"},
      {CameraClearFlags::Depth, "Depth"},
      {CameraClearFlags::Nothing, "Nothing"},
  };
};

namespace {
// One reader shared by all cameras. A function-local static is constructed on first use, so it is
// ready even for a caller that runs during static initialization.
Camera::TargetSizeReader& SizeReader() {
  static Camera::TargetSizeReader reader;
  return reader;
}
}  // namespace

void Camera::SetTargetSizeReader(TargetSizeReader reader) { SizeReader() = std::move(reader); }

void Camera::set_fieldOfView(float value) {
  // clamp would let NaN through, hence the test. 200 is stored as 179 and 0 as 1e-5, which keeps
  // the half-angle tangent finite and above zero for the divisions in WorldToViewportPoint.
  if (!std::isnan(value)) fieldOfView_ = std::clamp(value, 1e-5f, 179.0f);
}
void Camera::set_nearClipPlane(float value) {
  if (!std::isnan(value)) nearClipPlane_ = value;
}
void Camera::set_farClipPlane(float value) {
  if (!std::isnan(value)) farClipPlane_ = value;
}
void Camera::set_orthographicSize(float value) {
  if (!std::isnan(value)) orthographicSize_ = value;
}
void Camera::set_aspect(float value) {
  if (std::isnan(value)) return;
  aspect_ = value;
  // From here on aspect() returns the stored value and no longer follows the shape of the pixel
  // rectangle.
  aspectSet_ = true;
}

void Camera::set_rect(const Rect& value) {
  // One NaN component rejects the whole rectangle. Values outside 0 to 1 are stored as given and
  // clamped later in pixelRect.
  if (std::isnan(value.x) || std::isnan(value.y) || std::isnan(value.width) || std::isnan(value.height)) return;
  rect_ = value;
}

void Camera::TargetSize(float& width, float& height) const {
  int w = Screen::width(), h = Screen::height();
  if (targetTexture_.handle() && SizeReader()) {
    int tw = 0, th = 0;
    // The reader must succeed and report two positive sizes; otherwise both screen dimensions
    // stay, so the two sources never mix.
    if (SizeReader()(targetTexture_, tw, th) && tw > 0 && th > 0) {
      w = tw;
      h = th;
    }
  }
  width = static_cast<float>(w);
  height = static_cast<float>(h);
}

Rect Camera::pixelRect() const {
  float w, h;
  TargetSize(w, h);
  // The edges are clamped, not the width: x -0.25 with width 0.75 has edges 0 and 0.5, so an 800
  // pixel target gives x 0 and width 400. A negative width ends up as 0.
  const float x0 = Mathf::Clamp01(rect_.xMin()), x1 = Mathf::Clamp01(rect_.xMax());
  const float y0 = Mathf::Clamp01(rect_.yMin()), y1 = Mathf::Clamp01(rect_.yMax());
  return Rect(x0 * w, y0 * h, std::max(x1 - x0, 0.0f) * w, std::max(y1 - y0, 0.0f) * h);
}

void Camera::set_pixelRect(const Rect& value) {
  float w, h;
  TargetSize(w, h);
  // Stored as fractions of the current target: 400 of 800 pixels becomes 0.5, which is 500 pixels
  // once the target is 1000 wide.
  set_rect(Rect(value.x / w, value.y / h, value.width / w, value.height / h));
}

// Rounds before the cast, since truncation would turn 399.99 into 399.
int Camera::pixelWidth() const { return SaturatingCast<int>(std::round(pixelRect().width)); }
int Camera::pixelHeight() const { return SaturatingCast<int>(std::round(pixelRect().height)); }

float Camera::aspect() const {
  if (aspectSet_) return aspect_;
  const Rect r = pixelRect();
  // An empty rectangle yields 1 instead of dividing by zero.
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  const Transform& t = owner()->transformRef();
  // The owner's scale is left out so it cannot stretch the view. The z flip applies to the point
  // first, because view space looks down -z while the transform's forward is +z.
  return Matrix4x4::TRS(t.position(), t.rotation(), Vector3(1, 1, 1)) * Matrix4x4::Scale(Vector3(1, 1, -1));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& t = owner()->transformRef();
  // The exact inverse of cameraToWorldMatrix: the flip undoes itself, so only the factor order
  // reverses. A change to one needs the same change in the other.
  return Matrix4x4::Scale(Vector3(1, 1, -1)) * Matrix4x4::TRS(t.position(), t.rotation(), Vector3(1, 1, 1)).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  const float a = aspect();
  // orthographicSize_ is half the view's height: size 5 with aspect 2 covers -10 to 10 across and
  // -5 to 5 up.
  if (orthographic_)
    return Matrix4x4::Ortho(-orthographicSize_ * a, orthographicSize_ * a, -orthographicSize_, orthographicSize_,
                            nearClipPlane_, farClipPlane_);
  return Matrix4x4::Perspective(fieldOfView_, a, nearClipPlane_, farClipPlane_);
}

// Camera-local point (x right, y up, z forward) at viewport v, z = v.z.
Vector3 Camera::ViewportToLocal(const Vector3& v) const {
  const float a = aspect();
  const float sx = 2.0f * v.x - 1.0f, sy = 2.0f * v.y - 1.0f;
  if (orthographic_) return {sx * orthographicSize_ * a, sy * orthographicSize_, v.z};
  // tanHalf is half the view's height at depth 1. With 90 degrees it is 1, so v.x = 1, aspect 2
  // and depth 10 give x = 20.
  const float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
  return {sx * tanHalf * a * v.z, sy * tanHalf * v.z, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& p) const {
  const Rect r = pixelRect();
  // A rectangle with no width or height maps to the viewport's middle, avoiding a division by
  // zero.
  return {r.width > 0 ? (p.x - r.x) / r.width : 0.5f, r.height > 0 ? (p.y - r.y) / r.height : 0.5f, p.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  const Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  const Transform& t = owner()->transformRef();
  return t.position() + t.rotation() * ViewportToLocal(v);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& p) const {
  const Transform& t = owner()->transformRef();
  // Undoes ViewportToWorldPoint step by step, so its formulas must stay the reverse of
  // ViewportToLocal. The returned z is the depth along forward; it is negative behind the camera,
  // where a perspective x and y come out mirrored, so callers need its sign.
  const Vector3 l = Quaternion::Inverse(t.rotation()) * (p - t.position());
  const float a = aspect();
  if (orthographic_)
    return {(l.x / (orthographicSize_ * a) + 1.0f) * 0.5f, (l.y / orthographicSize_ + 1.0f) * 0.5f, l.z};
  const float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
  return {(l.x / (l.z * tanHalf * a) + 1.0f) * 0.5f, (l.y / (l.z * tanHalf) + 1.0f) * 0.5f, l.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& p) const { return ViewportToWorldPoint(ScreenToViewportPoint(p)); }
Vector3 Camera::WorldToScreenPoint(const Vector3& p) const { return ViewportToScreenPoint(WorldToViewportPoint(p)); }

Ray Camera::ViewportPointToRay(const Vector3& v) const {
  const Transform& t = owner()->transformRef();
  const Quaternion rot = t.rotation();
  if (orthographic_) {
    // Orthographic rays are parallel: the viewport position moves the origin across the near
    // plane, not the direction. The z of v is ignored in both modes.
    const Vector3 origin = t.position() + rot * ViewportToLocal(Vector3(v.x, v.y, nearClipPlane_));
    return Ray(origin, rot * Vector3(0, 0, 1));
  }
  // At depth 1, d times nearClipPlane_ lies exactly on the near plane, so the ray starts there:
  // with near 0.5 the centre ray begins 0.5 ahead of the camera.
  const Vector3 d = ViewportToLocal(Vector3(v.x, v.y, 1.0f));
  return Ray(t.position() + rot * (d * nearClipPlane_), rot * d);
}

Ray Camera::ScreenPointToRay(const Vector3& p) const { return ViewportPointToRay(ScreenToViewportPoint(p)); }

void Camera::Render() { owner()->world().GetSystem<RenderSystem>().RenderCamera(*this); }

void Camera::CopyFrom(const Ref<Camera>& other) {
  // other must refer to a camera, as it is dereferenced unchecked.
  const Camera& o = *other;
  fieldOfView_ = o.fieldOfView_;
  nearClipPlane_ = o.nearClipPlane_;
  farClipPlane_ = o.farClipPlane_;
  orthographic_ = o.orthographic_;
  orthographicSize_ = o.orthographicSize_;
  aspect_ = o.aspect_;
  // Travels with aspect_, so a camera whose aspect follows its rectangle passes on that behaviour,
  // not a fixed number.
  aspectSet_ = o.aspectSet_;
  rect_ = o.rect_;
  depth_ = o.depth_;
  cullingMask_ = o.cullingMask_;
  clearFlags_ = o.clearFlags_;
  backgroundColor_ = o.backgroundColor_;
  targetTexture_ = o.targetTexture_;
  const Transform& src = o.owner()->transformRef();
  owner()->transformRef().SetPositionAndRotation(src.position(), src.rotation());
}

void Camera::RenderWithShader(const Ref<Shader>& shader, std::string_view replacementTag) {
  SceneRenderer::RenderNow(*this, shader.get(), replacementTag);
}

std::vector<Ref<Camera>> Camera::allCameras() {
  std::vector<Ref<Camera>> out;
  for (auto& c : Object::FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

// Builds the whole list on each call, so it costs as much as allCameras.
int Camera::allCamerasCount() { return static_cast<int>(allCameras().size()); }

// The first enabled match in search order wins; with none the returned reference is empty.
Ref<Camera> Camera::main() {
  for (auto& c : Object::FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
  return {};
}

ENGINE_TYPE(Camera) {
  t.Base<Behaviour>()
      .Property("fieldOfView", &Camera::fieldOfView, &Camera::set_fieldOfView)
      .Property("nearClipPlane", &Camera::nearClipPlane, &Camera::set_nearClipPlane)
      .Property("farClipPlane", &Camera::farClipPlane, &Camera::set_farClipPlane)
      .Property("orthographic", &Camera::orthographic, &Camera::set_orthographic)
      .Property("orthographicSize", &Camera::orthographicSize, &Camera::set_orthographicSize)
      .Property("depth", &Camera::depth, &Camera::set_depth)
      .Property("cullingMask", &Camera::cullingMask, &Camera::set_cullingMask)
      .Property("clearFlags", &Camera::clearFlags, &Camera::set_clearFlags)
      .Property("backgroundColor", &Camera::backgroundColor, &Camera::set_backgroundColor)
      .DisallowMultiple();
}

}  // namespace engine
