#pragma once
// Functions over a transform node: one-component setters, adders and multipliers of the
// pose, distance tests, re-parenting, walks over ancestors and descendants that hand what
// they find to a callback, layer and destruction over a subtree, box conversion, the path
// text and the horizontal angle to a target.
//
// Walks never test the node they start from. A walk that calls back more than once goes
// over a snapshot of the nodes taken before the first call, so a callback may create,
// destroy or move nodes: nodes added meanwhile wait for the next walk, nodes destroyed
// meanwhile are skipped, and no walk can run for ever. A callback's exception ends the walk
// and reaches the caller.
#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace TransformExtensions {

using TransformRef = engine::Ref<engine::Transform>;
using TransformAction = std::function<void(const TransformRef&)>;

// World position.
void SetPositionX(const TransformRef& t, float f);
void SetPositionY(const TransformRef& t, float f);
void SetPositionZ(const TransformRef& t, float f);
void SetPosition(const TransformRef& t, const engine::Vector2& v);  // z kept
void AddPositionX(const TransformRef& t, float f);
void AddPositionY(const TransformRef& t, float f);
void AddPositionZ(const TransformRef& t, float f);
void AddPosition(const TransformRef& t, const engine::Vector2& v);

// Local position.
void SetLocalPositionX(const TransformRef& t, float f);
void SetLocalPositionY(const TransformRef& t, float f);
void SetLocalPositionZ(const TransformRef& t, float f);
void SetLocalPosition(const TransformRef& t, const engine::Vector2& v);
void AddLocalPositionX(const TransformRef& t, float f);
void AddLocalPositionY(const TransformRef& t, float f);
void AddLocalPositionZ(const TransformRef& t, float f);
void AddLocalPosition(const TransformRef& t, const engine::Vector2& v);

// Euler angles in degrees as the engine reports them for the current rotation, so changing
// one component can change how the others read afterwards.
void SetEulerAnglesX(const TransformRef& t, float f);
void SetEulerAnglesY(const TransformRef& t, float f);
void SetEulerAnglesZ(const TransformRef& t, float f);
void AddEulerAnglesX(const TransformRef& t, float f);
void AddEulerAnglesY(const TransformRef& t, float f);
void AddEulerAnglesZ(const TransformRef& t, float f);
void SetLocalEulerAnglesX(const TransformRef& t, float f);
void SetLocalEulerAnglesY(const TransformRef& t, float f);
void SetLocalEulerAnglesZ(const TransformRef& t, float f);
void AddLocalEulerAnglesX(const TransformRef& t, float f);
void AddLocalEulerAnglesY(const TransformRef& t, float f);
void AddLocalEulerAnglesZ(const TransformRef& t, float f);

// Local scale.
void SetLocalScaleX(const TransformRef& t, float f);
void SetLocalScaleY(const TransformRef& t, float f);
void SetLocalScaleZ(const TransformRef& t, float f);
void SetLocalScale(const TransformRef& t, const engine::Vector2& v);  // z kept
void SetLocalScale(const TransformRef& t, float f);                   // (f, f, f)
void MulLocalScaleX(const TransformRef& t, float f);
void MulLocalScaleY(const TransformRef& t, float f);
void MulLocalScaleZ(const TransformRef& t, float f);
void MulLocalScale(const TransformRef& t, const engine::Vector2& v);
void AddLocalScale(const TransformRef& t, float f);  // every component + f

// Distance tests, inclusive, on squares (a negative max acts as its magnitude).
bool NearCheckX(const TransformRef& t1, const TransformRef& t2, float max);
bool NearCheckY(const TransformRef& t1, const TransformRef& t2, float max);
bool NearCheckZ(const TransformRef& t1, const TransformRef& t2, float max);
bool NearCheck(const TransformRef& t1, const TransformRef& t2, float max);
bool NearCheck(const TransformRef& t, const engine::Vector3& p, float max);
// Local positions compared as plain vectors, each in its own parent's space.
bool LocalNearCheckX(const TransformRef& t1, const TransformRef& t2, float max);
bool LocalNearCheckY(const TransformRef& t1, const TransformRef& t2, float max);
bool LocalNearCheckZ(const TransformRef& t1, const TransformRef& t2, float max);
bool LocalNearCheck(const TransformRef& t1, const TransformRef& t2, float max);
bool LocalNearCheck(const TransformRef& t, const engine::Vector3& p, float max);

// Hierarchy.
// child goes under t at t's origin, with t's orientation and scale.
void AddChild(const TransformRef& t, const TransformRef& child);
// child goes under t keeping its world position and rotation and its local scale (so its
// world size follows the new parent's scale).
void AddChildKeepState(const TransformRef& t, const TransformRef& child);
void SetParentKeepState(const TransformRef& t, const TransformRef& parent);
// Destroys the objects of all of t's children at once.
void DestroyAllChildrens(const TransformRef& t);
// The layer of t's object and of every descendant's; out of range logs per object.
void SetLayer(const TransformRef& t, int layer);
// An unknown name gives -1, passed on unchanged (the engine then refuses it with an error).
void SetLayer(const TransformRef& t, const std::string& layerName);
// Names from the root down to t, joined by "/".
std::string GetPath(const TransformRef& t);
// A local-space box to world space (centre and the centre-to-corner offset, signs kept).
engine::Bounds TransformBounds(const TransformRef& t, const engine::Bounds& box);
engine::Bounds InverseTransformBounds(const TransformRef& t, const engine::Bounds& box);

// Walks by name (exact, case-sensitive; "Contains" forms test for a substring).
void FindAllParents(const TransformRef& t, const TransformAction& func);
bool FindParentByName(const TransformRef& t, std::string_view name, const TransformAction& func);
bool FindParentByContainsName(const TransformRef& t, std::string_view name, const TransformAction& func);
// Every descendant, depth first, each node before its children.
void FindAllChildrens(const TransformRef& t, const TransformAction& func);
void AllChildrens(const TransformRef& t, const TransformAction& func);
bool FindChildByName(const TransformRef& t, std::string_view name, const TransformAction& func);
// A node's direct children are tested before any grandchild under it, and an earlier
// child's subtree before a later child's.
bool FindChildrensByName(const TransformRef& t, std::string_view name, const TransformAction& func);

// Horizontal (XZ) angle in degrees from t's forward direction to the point, in [-180, 180],
// positive to the right; 0 when either direction is degenerate.
float ForwardToTargetPositionXZAngle(const TransformRef& transform, const engine::Vector3& targetPosition);
float ForwardToTargetPositionXZAngle(const TransformRef& transform, const TransformRef& target);

namespace detail {
std::vector<TransformRef> Children(const engine::Transform& t);
// Every descendant, depth first, each node before its children.
std::vector<TransformRef> Descendants(const engine::Transform& t);
// Parent first, up to the root.
std::vector<TransformRef> Ancestors(const engine::Transform& t);
}  // namespace detail

// Component searches: the callback gets each live T found; the result says it ran.
template <class T, class F>
  requires std::invocable<F&, const engine::Ref<T>&>
bool FindComponent(const TransformRef& t, F&& func) {
  engine::Ref<T> c = t->template GetComponent<T>();
  if (!c) return false;
  func(c);
  return true;
}

template <class T, class F>
  requires std::invocable<F&, const engine::Ref<T>&>
bool FindComponents(const TransformRef& t, F&& func) {
  bool found = false;
  for (const engine::Ref<T>& c : t->template GetComponents<T>()) {
    if (!c) continue;
    func(c);
    found = true;
  }
  return found;
}

// Direct children in order; stops at the first that has a T.
template <class T, class F>
  requires std::invocable<F&, const engine::Ref<T>&>
bool FindChildComponent(const TransformRef& t, F&& func) {
  for (const TransformRef& child : detail::Children(*t))
    if (child && FindComponent<T>(child, func)) return true;
  return false;
}

// Every direct child (no stop, no deeper levels).
template <class T, class F>
  requires std::invocable<F&, const engine::Ref<T>&>
bool FindAllChildComponent(const TransformRef& t, F&& func) {
  bool found = false;
  for (const TransformRef& child : detail::Children(*t))
    if (child && FindComponent<T>(child, func)) found = true;
  return found;
}

// Descendants in the FindChildrensByName order; stops at the first success.
template <class T, class F>
  requires std::invocable<F&, const engine::Ref<T>&>
bool FindChildrensComponent(const TransformRef& t, F&& func) {
  const std::vector<TransformRef> children = detail::Children(*t);
  for (const TransformRef& child : children)
    if (child && FindComponent<T>(child, func)) return true;
  for (const TransformRef& child : children)
    if (child && FindChildrensComponent<T>(child, func)) return true;
  return false;
}

// Every T on every descendant, depth first, each node before its children.
template <class T, class F>
  requires std::invocable<F&, const engine::Ref<T>&>
bool FindAllChildrensComponent(const TransformRef& t, F&& func) {
  bool found = false;
  for (const TransformRef& node : detail::Descendants(*t))
    if (node && FindComponents<T>(node, func)) found = true;
  return found;
}

// The first ancestor (parent first) whose object has a live T.
template <class T, class F>
  requires std::invocable<F&, const engine::Ref<T>&>
bool FindParentsComponent(const TransformRef& t, F&& func) {
  for (TransformRef p = t->parent(); p; p = p->parent()) {
    if (engine::Ref<T> c = p->template GetComponent<T>()) {
      func(c);
      return true;
    }
  }
  return false;
}

// Each ancestor's first T, parent first, up to the root.
template <class T, class F>
  requires std::invocable<F&, const engine::Ref<T>&>
bool FindAllParentsComponent(const TransformRef& t, F&& func) {
  bool found = false;
  for (const TransformRef& node : detail::Ancestors(*t)) {
    if (!node) continue;
    if (engine::Ref<T> c = node->template GetComponent<T>()) {
      func(c);
      found = true;
    }
  }
  return found;
}

}  // namespace TransformExtensions
