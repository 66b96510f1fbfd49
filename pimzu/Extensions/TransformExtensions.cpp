#include "pimzu/Extensions/TransformExtensions.h"

#include "pimzu/Extensions/Vector2Extensions.h"
#include "pimzu/Extensions/Vector3Extensions.h"

#include "engine/physics/LayerMask.h"

#include "engine/math/Mathf.h"

using engine::Bounds;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace TransformExtensions {

namespace {

template <class Test>
bool FindParentWhere(const TransformRef& t, const TransformAction& func, Test&& test) {
  for (TransformRef p = t->parent(); p; p = p->parent()) {
    if (test(p->name())) {
      func(p);
      return true;
    }
  }
  return false;
}

void VisitAll(const std::vector<TransformRef>& nodes, const TransformAction& func) {
  for (const TransformRef& node : nodes)
    if (node) func(node);
}

void CollectDescendants(const Transform& t, std::vector<TransformRef>& out) {
  for (Transform* c : t.children()) {
    out.emplace_back(c);
    CollectDescendants(*c, out);
  }
}

}  // namespace

std::vector<TransformRef> detail::Children(const Transform& t) {
  std::vector<TransformRef> out;
  out.reserve(t.children().size());
  for (Transform* c : t.children()) out.emplace_back(c);
  return out;
}

std::vector<TransformRef> detail::Descendants(const Transform& t) {
  std::vector<TransformRef> out;
  CollectDescendants(t, out);
  return out;
}

std::vector<TransformRef> detail::Ancestors(const Transform& t) {
  std::vector<TransformRef> out;
  for (Transform* p = t.parentPtr(); p; p = p->parentPtr()) out.emplace_back(p);
  return out;
}

// ---- position -----------------------------------------------------------------------

void SetPositionX(const TransformRef& t, float f) {
  Vector3 v = t->position();
  v.x = f;
  t->set_position(v);
}
void SetPositionY(const TransformRef& t, float f) {
  Vector3 v = t->position();
  v.y = f;
  t->set_position(v);
}
void SetPositionZ(const TransformRef& t, float f) {
  Vector3 v = t->position();
  v.z = f;
  t->set_position(v);
}
void SetPosition(const TransformRef& t, const Vector2& p) {
  Vector3 v = t->position();
  v.x = p.x;
  v.y = p.y;
  t->set_position(v);
}
void AddPositionX(const TransformRef& t, float f) {
  Vector3 v = t->position();
  v.x += f;
  t->set_position(v);
}
void AddPositionY(const TransformRef& t, float f) {
  Vector3 v = t->position();
  v.y += f;
  t->set_position(v);
}
void AddPositionZ(const TransformRef& t, float f) {
  Vector3 v = t->position();
  v.z += f;
  t->set_position(v);
}
void AddPosition(const TransformRef& t, const Vector2& p) {
  Vector3 v = t->position();
  v.x += p.x;
  v.y += p.y;
  t->set_position(v);
}

void SetLocalPositionX(const TransformRef& t, float f) {
  Vector3 v = t->localPosition();
  v.x = f;
  t->set_localPosition(v);
}
void SetLocalPositionY(const TransformRef& t, float f) {
  Vector3 v = t->localPosition();
  v.y = f;
  t->set_localPosition(v);
}
void SetLocalPositionZ(const TransformRef& t, float f) {
  Vector3 v = t->localPosition();
  v.z = f;
  t->set_localPosition(v);
}
void SetLocalPosition(const TransformRef& t, const Vector2& p) {
  Vector3 v = t->localPosition();
  v.x = p.x;
  v.y = p.y;
  t->set_localPosition(v);
}
void AddLocalPositionX(const TransformRef& t, float f) {
  Vector3 v = t->localPosition();
  v.x += f;
  t->set_localPosition(v);
}
void AddLocalPositionY(const TransformRef& t, float f) {
  Vector3 v = t->localPosition();
  v.y += f;
  t->set_localPosition(v);
}
void AddLocalPositionZ(const TransformRef& t, float f) {
  Vector3 v = t->localPosition();
  v.z += f;
  t->set_localPosition(v);
}
void AddLocalPosition(const TransformRef& t, const Vector2& p) {
  Vector3 v = t->localPosition();
  v.x += p.x;
  v.y += p.y;
  t->set_localPosition(v);
}

// ---- rotation -----------------------------------------------------------------------

void SetEulerAnglesX(const TransformRef& t, float f) {
  Vector3 e = t->eulerAngles();
  e.x = f;
  t->set_eulerAngles(e);
}
void SetEulerAnglesY(const TransformRef& t, float f) {
  Vector3 e = t->eulerAngles();
  e.y = f;
  t->set_eulerAngles(e);
}
void SetEulerAnglesZ(const TransformRef& t, float f) {
  Vector3 e = t->eulerAngles();
  e.z = f;
  t->set_eulerAngles(e);
}
void AddEulerAnglesX(const TransformRef& t, float f) { SetEulerAnglesX(t, t->eulerAngles().x + f); }
void AddEulerAnglesY(const TransformRef& t, float f) { SetEulerAnglesY(t, t->eulerAngles().y + f); }
void AddEulerAnglesZ(const TransformRef& t, float f) { SetEulerAnglesZ(t, t->eulerAngles().z + f); }

void SetLocalEulerAnglesX(const TransformRef& t, float f) {
  Vector3 e = t->localEulerAngles();
  e.x = f;
  t->set_localEulerAngles(e);
}
void SetLocalEulerAnglesY(const TransformRef& t, float f) {
  Vector3 e = t->localEulerAngles();
  e.y = f;
  t->set_localEulerAngles(e);
}
void SetLocalEulerAnglesZ(const TransformRef& t, float f) {
  Vector3 e = t->localEulerAngles();
  e.z = f;
  t->set_localEulerAngles(e);
}
void AddLocalEulerAnglesX(const TransformRef& t, float f) { SetLocalEulerAnglesX(t, t->localEulerAngles().x + f); }
void AddLocalEulerAnglesY(const TransformRef& t, float f) { SetLocalEulerAnglesY(t, t->localEulerAngles().y + f); }
void AddLocalEulerAnglesZ(const TransformRef& t, float f) { SetLocalEulerAnglesZ(t, t->localEulerAngles().z + f); }

// ---- scale --------------------------------------------------------------------------

void SetLocalScaleX(const TransformRef& t, float f) {
  Vector3 s = t->localScale();
  s.x = f;
  t->set_localScale(s);
}
void SetLocalScaleY(const TransformRef& t, float f) {
  Vector3 s = t->localScale();
  s.y = f;
  t->set_localScale(s);
}
void SetLocalScaleZ(const TransformRef& t, float f) {
  Vector3 s = t->localScale();
  s.z = f;
  t->set_localScale(s);
}
void SetLocalScale(const TransformRef& t, const Vector2& v) {
  Vector3 s = t->localScale();
  s.x = v.x;
  s.y = v.y;
  t->set_localScale(s);
}
void SetLocalScale(const TransformRef& t, float f) { t->set_localScale(Vector3(f, f, f)); }
void MulLocalScaleX(const TransformRef& t, float f) {
  Vector3 s = t->localScale();
  s.x *= f;
  t->set_localScale(s);
}
void MulLocalScaleY(const TransformRef& t, float f) {
  Vector3 s = t->localScale();
  s.y *= f;
  t->set_localScale(s);
}
void MulLocalScaleZ(const TransformRef& t, float f) {
  Vector3 s = t->localScale();
  s.z *= f;
  t->set_localScale(s);
}
void MulLocalScale(const TransformRef& t, const Vector2& v) {
  Vector3 s = t->localScale();
  s.x *= v.x;
  s.y *= v.y;
  t->set_localScale(s);
}
void AddLocalScale(const TransformRef& t, float f) {
  Vector3 s = t->localScale();
  s.x += f;
  s.y += f;
  s.z += f;
  t->set_localScale(s);
}

// ---- distances ----------------------------------------------------------------------

bool NearCheckX(const TransformRef& t1, const TransformRef& t2, float max) {
  return Vector3Extensions::NearCheckX(t1->position(), t2->position(), max);
}
bool NearCheckY(const TransformRef& t1, const TransformRef& t2, float max) {
  return Vector3Extensions::NearCheckY(t1->position(), t2->position(), max);
}
bool NearCheckZ(const TransformRef& t1, const TransformRef& t2, float max) {
  return Vector3Extensions::NearCheckZ(t1->position(), t2->position(), max);
}
bool NearCheck(const TransformRef& t1, const TransformRef& t2, float max) {
  return Vector3Extensions::NearCheck(t1->position(), t2->position(), max);
}
bool NearCheck(const TransformRef& t, const Vector3& p, float max) { return Vector3Extensions::NearCheck(t->position(), p, max); }

bool LocalNearCheckX(const TransformRef& t1, const TransformRef& t2, float max) {
  return Vector3Extensions::NearCheckX(t1->localPosition(), t2->localPosition(), max);
}
bool LocalNearCheckY(const TransformRef& t1, const TransformRef& t2, float max) {
  return Vector3Extensions::NearCheckY(t1->localPosition(), t2->localPosition(), max);
}
bool LocalNearCheckZ(const TransformRef& t1, const TransformRef& t2, float max) {
  return Vector3Extensions::NearCheckZ(t1->localPosition(), t2->localPosition(), max);
}
bool LocalNearCheck(const TransformRef& t1, const TransformRef& t2, float max) {
  return Vector3Extensions::NearCheck(t1->localPosition(), t2->localPosition(), max);
}
bool LocalNearCheck(const TransformRef& t, const Vector3& p, float max) {
  return Vector3Extensions::NearCheck(t->localPosition(), p, max);
}

// ---- hierarchy ----------------------------------------------------------------------

void AddChild(const TransformRef& t, const TransformRef& child) {
  child->SetParent(t);
  child->set_localPosition(Vector3(0, 0, 0));
  child->set_localEulerAngles(Vector3(0, 0, 0));
  child->set_localScale(Vector3(1, 1, 1));
}

void AddChildKeepState(const TransformRef& t, const TransformRef& child) {
  const Vector3 position = child->position();
  const Vector3 eulerAngles = child->eulerAngles();
  const Vector3 localScale = child->localScale();
  child->SetParent(t);
  child->set_position(position);
  child->set_eulerAngles(eulerAngles);
  child->set_localScale(localScale);
}

void SetParentKeepState(const TransformRef& t, const TransformRef& parent) { AddChildKeepState(parent, t); }

void DestroyAllChildrens(const TransformRef& t) {
  // Over a snapshot: a child whose destruction is already under way stays in the list until
  // it ends, so "destroy child 0 until none is left" could spin for ever.
  for (const TransformRef& child : detail::Children(*t))
    if (child) engine::Object::DestroyImmediate(child->gameObject());
}

void SetLayer(const TransformRef& t, int layer) {
  t->gameObject()->set_layer(layer);
  AllChildrens(t, [layer](const TransformRef& node) { node->gameObject()->set_layer(layer); });
}

void SetLayer(const TransformRef& t, const std::string& layerName) { SetLayer(t, engine::LayerMask::NameToLayer(layerName)); }

std::string GetPath(const TransformRef& t) {
  std::string path = t->name();
  for (TransformRef p = t->parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

Bounds TransformBounds(const TransformRef& t, const Bounds& box) {
  const Vector3 center = t->TransformPoint(box.center);
  const Vector3 corner = t->TransformPoint(box.center + box.extents);
  return Bounds(center, (corner - center) * 2.0f);
}

Bounds InverseTransformBounds(const TransformRef& t, const Bounds& box) {
  const Vector3 center = t->InverseTransformPoint(box.center);
  const Vector3 corner = t->InverseTransformPoint(box.center + box.extents);
  return Bounds(center, (corner - center) * 2.0f);
}

// ---- walks --------------------------------------------------------------------------

void FindAllParents(const TransformRef& t, const TransformAction& func) { VisitAll(detail::Ancestors(*t), func); }

bool FindParentByName(const TransformRef& t, std::string_view name, const TransformAction& func) {
  return FindParentWhere(t, func, [name](const std::string& n) { return n == name; });
}

bool FindParentByContainsName(const TransformRef& t, std::string_view name, const TransformAction& func) {
  return FindParentWhere(t, func, [name](const std::string& n) { return n.find(name) != std::string::npos; });
}

void FindAllChildrens(const TransformRef& t, const TransformAction& func) { VisitAll(detail::Descendants(*t), func); }

void AllChildrens(const TransformRef& t, const TransformAction& func) { VisitAll(detail::Descendants(*t), func); }

bool FindChildByName(const TransformRef& t, std::string_view name, const TransformAction& func) {
  for (const TransformRef& child : detail::Children(*t)) {
    if (child && child->name() == name) {
      func(child);
      return true;
    }
  }
  return false;
}

bool FindChildrensByName(const TransformRef& t, std::string_view name, const TransformAction& func) {
  const std::vector<TransformRef> children = detail::Children(*t);
  for (const TransformRef& child : children) {
    if (child && child->name() == name) {
      func(child);
      return true;
    }
  }
  for (const TransformRef& child : children)
    if (child && FindChildrensByName(child, name, func)) return true;
  return false;
}

// ---- angle --------------------------------------------------------------------------

float ForwardToTargetPositionXZAngle(const TransformRef& transform, const Vector3& targetPosition) {
  const Vector3 position = transform->position();
  const Vector3 forward = transform->forward();
  return Vector2Extensions::TargetAngle(Vector2(forward.x, forward.z),
                     Vector2(targetPosition.x - position.x, targetPosition.z - position.z));
}

float ForwardToTargetPositionXZAngle(const TransformRef& transform, const TransformRef& target) {
  return ForwardToTargetPositionXZAngle(transform, target->position());
}

}  // namespace TransformExtensions
