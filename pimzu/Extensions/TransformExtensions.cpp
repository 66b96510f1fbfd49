/*
 * Edits transforms, measures between them and walks their hierarchy, keeping no state of its own.
 * Most vector setters pass a small change function to Modify, which reads, alters and writes back
 * one property; the distance checks hand positions to Vector3Extensions. Walks that visit every
 * node first collect references into a list and only then call the callback, so the callback may
 * destroy or re-parent nodes without upsetting the iteration. The searches by name call the
 * callback for the first match only and report whether there was one.
 */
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

// Climbs from the parent of t, so t itself is never tested and the nearest match wins. The climb
// reads live parents without a snapshot, which works because it returns right after func and never
// steps on from a node func may have changed.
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

// The reference is tested just before each call, since an earlier call of func may have destroyed
// a later node. Nodes re-parented meanwhile are still visited; nodes added meanwhile are not.
void VisitAll(const std::vector<TransformRef>& nodes, const TransformAction& func) {
  for (const TransformRef& node : nodes)
    if (node) func(node);
}

// Depth first, each parent before its children: with A holding A1 and A2, followed by B, the order
// is A, A1, A2, B. t itself is left out. It iterates the live child lists, so no callback may run
// in here.
void CollectDescendants(const Transform& t, std::vector<TransformRef>& out) {
  for (Transform* c : t.children()) {
    out.emplace_back(c);
    CollectDescendants(*c, out);
  }
}

}  // namespace

// A snapshot of the direct children in sibling order, so that callers can change the hierarchy
// while looping over it.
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

// Nearest parent first, root last, without t itself; empty when t is a root.
std::vector<TransformRef> detail::Ancestors(const Transform& t) {
  std::vector<TransformRef> out;
  for (Transform* p = t.parentPtr(); p; p = p->parentPtr()) out.emplace_back(p);
  return out;
}

// ---- position, rotation and scale ----------------------------------------------------
// Each helper reads one of the transform's vectors, changes a copy and writes it back.

namespace {

// This struct and the four after it tell Modify which property to work on. Get and Set must stay a
// pair for the same property and space, or a world value would be written as a local one.
struct Position {
  static Vector3 Get(const Transform& t) { return t.position(); }
  static void Set(Transform& t, const Vector3& v) { t.set_position(v); }
};
struct LocalPosition {
  static Vector3 Get(const Transform& t) { return t.localPosition(); }
  static void Set(Transform& t, const Vector3& v) { t.set_localPosition(v); }
};
struct EulerAngles {
  static Vector3 Get(const Transform& t) { return t.eulerAngles(); }
  static void Set(Transform& t, const Vector3& v) { t.set_eulerAngles(v); }
};
struct LocalEulerAngles {
  static Vector3 Get(const Transform& t) { return t.localEulerAngles(); }
  static void Set(Transform& t, const Vector3& v) { t.set_localEulerAngles(v); }
};
// Scale is handled in local space only; there is no world counterpart here.
struct LocalScale {
  static Vector3 Get(const Transform& t) { return t.localScale(); }
  static void Set(Transform& t, const Vector3& v) { t.set_localScale(v); }
};

// All changes made by one call reach the transform in a single Set, and components that change
// leaves alone go back as they were read. Set runs even when the value is the same.
template <class Property, class Change>
void Modify(const TransformRef& t, Change&& change) {
  Vector3 v = Property::Get(*t);
  change(v);
  Property::Set(*t, v);
}

}  // namespace

void SetPositionX(const TransformRef& t, float f) { Modify<Position>(t, [&](Vector3& v) { v.x = f; }); }
void SetPositionY(const TransformRef& t, float f) { Modify<Position>(t, [&](Vector3& v) { v.y = f; }); }
void SetPositionZ(const TransformRef& t, float f) { Modify<Position>(t, [&](Vector3& v) { v.z = f; }); }
// z keeps its value, as a Vector2 has none to give.
void SetPosition(const TransformRef& t, const Vector2& p) {
  Modify<Position>(t, [&](Vector3& v) { v.x = p.x; v.y = p.y; });
}
void AddPositionX(const TransformRef& t, float f) { Modify<Position>(t, [&](Vector3& v) { v.x += f; }); }
void AddPositionY(const TransformRef& t, float f) { Modify<Position>(t, [&](Vector3& v) { v.y += f; }); }
void AddPositionZ(const TransformRef& t, float f) { Modify<Position>(t, [&](Vector3& v) { v.z += f; }); }
// (1, 2, 3) plus (4, 5) gives (5, 7, 3).
void AddPosition(const TransformRef& t, const Vector2& p) {
  Modify<Position>(t, [&](Vector3& v) { v.x += p.x; v.y += p.y; });
}

void SetLocalPositionX(const TransformRef& t, float f) { Modify<LocalPosition>(t, [&](Vector3& v) { v.x = f; }); }
void SetLocalPositionY(const TransformRef& t, float f) { Modify<LocalPosition>(t, [&](Vector3& v) { v.y = f; }); }
void SetLocalPositionZ(const TransformRef& t, float f) { Modify<LocalPosition>(t, [&](Vector3& v) { v.z = f; }); }
void SetLocalPosition(const TransformRef& t, const Vector2& p) {
  Modify<LocalPosition>(t, [&](Vector3& v) { v.x = p.x; v.y = p.y; });
}
void AddLocalPositionX(const TransformRef& t, float f) { Modify<LocalPosition>(t, [&](Vector3& v) { v.x += f; }); }
void AddLocalPositionY(const TransformRef& t, float f) { Modify<LocalPosition>(t, [&](Vector3& v) { v.y += f; }); }
void AddLocalPositionZ(const TransformRef& t, float f) { Modify<LocalPosition>(t, [&](Vector3& v) { v.z += f; }); }
void AddLocalPosition(const TransformRef& t, const Vector2& p) {
  Modify<LocalPosition>(t, [&](Vector3& v) { v.x += p.x; v.y += p.y; });
}

void SetEulerAnglesX(const TransformRef& t, float f) { Modify<EulerAngles>(t, [&](Vector3& e) { e.x = f; }); }
void SetEulerAnglesY(const TransformRef& t, float f) { Modify<EulerAngles>(t, [&](Vector3& e) { e.y = f; }); }
void SetEulerAnglesZ(const TransformRef& t, float f) { Modify<EulerAngles>(t, [&](Vector3& e) { e.z = f; }); }
// The setter reads the angles again, so an add costs two reads and one write. The sum is not
// wrapped here: 350 plus 20 is handed over as 370.
void AddEulerAnglesX(const TransformRef& t, float f) { SetEulerAnglesX(t, t->eulerAngles().x + f); }
void AddEulerAnglesY(const TransformRef& t, float f) { SetEulerAnglesY(t, t->eulerAngles().y + f); }
void AddEulerAnglesZ(const TransformRef& t, float f) { SetEulerAnglesZ(t, t->eulerAngles().z + f); }

void SetLocalEulerAnglesX(const TransformRef& t, float f) { Modify<LocalEulerAngles>(t, [&](Vector3& e) { e.x = f; }); }
void SetLocalEulerAnglesY(const TransformRef& t, float f) { Modify<LocalEulerAngles>(t, [&](Vector3& e) { e.y = f; }); }
void SetLocalEulerAnglesZ(const TransformRef& t, float f) { Modify<LocalEulerAngles>(t, [&](Vector3& e) { e.z = f; }); }
void AddLocalEulerAnglesX(const TransformRef& t, float f) { SetLocalEulerAnglesX(t, t->localEulerAngles().x + f); }
void AddLocalEulerAnglesY(const TransformRef& t, float f) { SetLocalEulerAnglesY(t, t->localEulerAngles().y + f); }
void AddLocalEulerAnglesZ(const TransformRef& t, float f) { SetLocalEulerAnglesZ(t, t->localEulerAngles().z + f); }

void SetLocalScaleX(const TransformRef& t, float f) { Modify<LocalScale>(t, [&](Vector3& s) { s.x = f; }); }
void SetLocalScaleY(const TransformRef& t, float f) { Modify<LocalScale>(t, [&](Vector3& s) { s.y = f; }); }
void SetLocalScaleZ(const TransformRef& t, float f) { Modify<LocalScale>(t, [&](Vector3& s) { s.z = f; }); }
// Leaves z as it was, unlike the float overload, which overwrites all three axes.
void SetLocalScale(const TransformRef& t, const Vector2& v) {
  Modify<LocalScale>(t, [&](Vector3& s) { s.x = v.x; s.y = v.y; });
}
// Nothing of the old scale is kept, so there is no need to read it through Modify.
void SetLocalScale(const TransformRef& t, float f) { t->set_localScale(Vector3(f, f, f)); }
void MulLocalScaleX(const TransformRef& t, float f) { Modify<LocalScale>(t, [&](Vector3& s) { s.x *= f; }); }
void MulLocalScaleY(const TransformRef& t, float f) { Modify<LocalScale>(t, [&](Vector3& s) { s.y *= f; }); }
void MulLocalScaleZ(const TransformRef& t, float f) { Modify<LocalScale>(t, [&](Vector3& s) { s.z *= f; }); }
void MulLocalScale(const TransformRef& t, const Vector2& v) {
  Modify<LocalScale>(t, [&](Vector3& s) { s.x *= v.x; s.y *= v.y; });
}
// Adds rather than multiplies, so proportions change: (1, 2, 1) plus 0.5 gives (1.5, 2.5, 1.5).
void AddLocalScale(const TransformRef& t, float f) {
  Modify<LocalScale>(t, [&](Vector3& s) { s.x += f; s.y += f; s.z += f; });
}

// ---- distances ----------------------------------------------------------------------

bool NearCheckX(const TransformRef& t1, const TransformRef& t2, float max) {
  // Both positions are in world space. The comparison itself, including what happens at exactly
  // max, belongs to Vector3Extensions.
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

// Each local position is relative to its own parent, so the local checks measure a real distance
// only between transforms that share one.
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
  // Reset only after SetParent, because local values are relative to the parent: the child ends at
  // the origin of t, with the rotation of t and a local scale of 1.
  child->set_localPosition(Vector3(0, 0, 0));
  child->set_localEulerAngles(Vector3(0, 0, 0));
  child->set_localScale(Vector3(1, 1, 1));
}

// Keeps the world position and angles but the local scale, so the visible size follows the new
// parent: a child of local scale 1 moved from an unscaled parent to one scaled by 2 looks twice as
// big. All three are read before SetParent, which may alter them.
void AddChildKeepState(const TransformRef& t, const TransformRef& child) {
  const Vector3 position = child->position();
  const Vector3 eulerAngles = child->eulerAngles();
  const Vector3 localScale = child->localScale();
  child->SetParent(t);
  child->set_position(position);
  child->set_eulerAngles(eulerAngles);
  child->set_localScale(localScale);
}

// The roles are swapped compared with AddChildKeepState: here t is the child.
void SetParentKeepState(const TransformRef& t, const TransformRef& parent) { AddChildKeepState(parent, t); }

void DestroyAllChildrens(const TransformRef& t) {
  // Over a snapshot: a child whose destruction is already under way stays in the list until
  // it ends, so "destroy child 0 until none is left" could spin for ever.
  for (const TransformRef& child : detail::Children(*t))
    if (child) engine::Object::DestroyImmediate(child->gameObject());
}

// t is set separately because AllChildrens leaves it out; the walk then covers every level below.
void SetLayer(const TransformRef& t, int layer) {
  t->gameObject()->set_layer(layer);
  AllChildrens(t, [layer](const TransformRef& node) { node->gameObject()->set_layer(layer); });
}

// The name is resolved once, before the walk, not once per node.
void SetLayer(const TransformRef& t, const std::string& layerName) { SetLayer(t, engine::LayerMask::NameToLayer(layerName)); }

// Prepends each parent's name on the way up: C under B under root A gives "A/B/C", and a root
// gives just its own name. There is no leading slash, and slashes inside names are not escaped.
std::string GetPath(const TransformRef& t) {
  std::string path = t->name();
  for (TransformRef p = t->parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// Transforms the centre and one corner, then doubles their difference to get the size. Under an
// unrotated transform scaled by 3, a box of size 2 has extents 1, a corner 3 away from the centre
// and so a size of 6.
Bounds TransformBounds(const TransformRef& t, const Bounds& box) {
  const Vector3 center = t->TransformPoint(box.center);
  const Vector3 corner = t->TransformPoint(box.center + box.extents);
  return Bounds(center, (corner - center) * 2.0f);
}

// The same method in the other direction: with that scale of 3, a world size of 6 comes back as 2.
Bounds InverseTransformBounds(const TransformRef& t, const Bounds& box) {
  const Vector3 center = t->InverseTransformPoint(box.center);
  const Vector3 corner = t->InverseTransformPoint(box.center + box.extents);
  return Bounds(center, (corner - center) * 2.0f);
}

// ---- walks --------------------------------------------------------------------------

void FindAllParents(const TransformRef& t, const TransformAction& func) { VisitAll(detail::Ancestors(*t), func); }

// Whole names are compared, case included.
bool FindParentByName(const TransformRef& t, std::string_view name, const TransformAction& func) {
  return FindParentWhere(t, func, [name](const std::string& n) { return n == name; });
}

// Any occurrence inside the name counts: "Panel" finds a parent called "LeftPanel2".
bool FindParentByContainsName(const TransformRef& t, std::string_view name, const TransformAction& func) {
  return FindParentWhere(t, func, [name](const std::string& n) { return n.find(name) != std::string::npos; });
}

// Visits every level below t, exactly as AllChildrens does, not just the direct children.
void FindAllChildrens(const TransformRef& t, const TransformAction& func) { VisitAll(detail::Descendants(*t), func); }

void AllChildrens(const TransformRef& t, const TransformAction& func) { VisitAll(detail::Descendants(*t), func); }

// Looks at direct children only; the first match in sibling order wins.
bool FindChildByName(const TransformRef& t, std::string_view name, const TransformAction& func) {
  for (const TransformRef& child : detail::Children(*t)) {
    if (child && child->name() == name) {
      func(child);
      return true;
    }
  }
  return false;
}

// Tests all direct children before going deeper, then searches each child's subtree to the bottom
// before the next. A shallower match can therefore lose: if A holds A1 with an X below it, and its
// sibling B holds an X directly, the X below A1 is found first.
bool FindChildrensByName(const TransformRef& t, std::string_view name, const TransformAction& func) {
  const std::vector<TransformRef> children = detail::Children(*t);
  for (const TransformRef& child : children) {
    if (child && child->name() == name) {
      func(child);
      return true;
    }
  }
  // The first true ends the search at every level, so func runs at most once.
  for (const TransformRef& child : children)
    if (child && FindChildrensByName(child, name, func)) return true;
  return false;
}

// ---- angle --------------------------------------------------------------------------

float ForwardToTargetPositionXZAngle(const TransformRef& transform, const Vector3& targetPosition) {
  // Both directions are flattened onto the ground plane, with world z in the Vector2's y, so a
  // difference in height does not affect the angle. Its sign and range are those of
  // Vector2Extensions::TargetAngle.
  const Vector3 position = transform->position();
  const Vector3 forward = transform->forward();
  return Vector2Extensions::TargetAngle(Vector2(forward.x, forward.z),
                     Vector2(targetPosition.x - position.x, targetPosition.z - position.z));
}

float ForwardToTargetPositionXZAngle(const TransformRef& transform, const TransformRef& target) {
  return ForwardToTargetPositionXZAngle(transform, target->position());
}

}  // namespace TransformExtensions
