/*
 * Keeps the parent and child links of the transform tree and works out world poses from local
 * ones. World values are recomputed by walking up the parents on each read, and world setters
 * convert into the parent's space before storing. Changes of pose or parent end in MarkChanged,
 * which also reaches the descendants. SetParent in addition tells the world about the new
 * residence and any change in activity.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

namespace {
// A scale of zero cannot be undone, so that axis becomes 0 instead of infinity or NaN.
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }
}  // namespace

// Descendants are marked too, because their world poses depend on this one. The cost therefore
// grows with the size of the subtree.
void Transform::MarkChanged() {
  hasChanged = true;
  ++version_;
  for (Transform* c : children_) c->MarkChanged();
}

void Transform::SetParent(const Ref<Transform>& parentRef, bool worldPositionStays) {
  Transform* p = parentRef.get();
  if (p == parent_) return;
  // Hanging a transform below itself would close a loop, and the walks up the parents would never
  // end.
  if (p && (p == this || p->IsChildOf(Ref<Transform>(this)))) {
    Debug::LogError("Cannot set the parent of " + name() + " to one of its own children.");
    return;
  }
  // World pose and activity depend on the old parent, so they must be read before the links
  // change.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  bool wasActive = owner()->activeInHierarchy();

  if (parent_) std::erase(parent_->children_, this);
  parent_ = p;
  if (p) p->children_.push_back(this);

  if (worldPositionStays) {
    if (p) {
      localPosition_ = p->InverseTransformPoint(worldPos);
      // Solves parent * local = world for local: a world turn of 90 degrees under a parent turned
      // 30 about the same axis leaves 60.
      localRotation_ = Quaternion::Inverse(p->rotation()) * worldRot;
      Vector3 ps = p->lossyScale();
      // A world scale of 6 under a parent scale of 2 becomes a local 3.
      localScale_ = Vector3{SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)};
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  MarkChanged();
  OnParentChanged(worldPositionStays);
  // A child takes over its new parent's residence. A detached object goes to the scene, except
  // that a template stays a template.
  owner()->world().SetResidence(*owner(), p ? p->owner()->residence() : (owner()->residence() == Residence::Template
                                                                                ? Residence::Template
                                                                                : Residence::Scene));
  // The own flag is untouched by a move, but the effective state may flip with the new parent. The
  // world is told last, when links, pose and residence are settled.
  bool nowActive = owner()->activeSelf() && (!p || p->owner()->activeInHierarchy());
  if (nowActive != wasActive) {
    if (nowActive) owner()->world().OnActivated(*owner());
    else owner()->world().OnDeactivated(*owner());
  }
}

Ref<Transform> Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return Ref<Transform>(const_cast<Transform*>(t));
}

Ref<Transform> Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) throw ArgumentOutOfRangeException("Transform child out of bounds");
  return Ref<Transform>(children_[static_cast<std::size_t>(index)]);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    // Roots: position among the roots of the same residence, in creation order.
    int i = 0;
    for (GameObject* go : owner()->world().objects()) {
      if (go->transformRef().parent_ || go->residence() != owner()->residence()) continue;
      if (go == owner()) return i;
      ++i;
    }
    return 0;
  }
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  // Roots have no stored child list to reorder, so the call does nothing for them.
  if (!parent_) return;
  auto& s = parent_->children_;
  // Removed first, so the index counts the remaining siblings: in [A, B, C], moving A to 1 gives
  // [B, A, C]. A too large index ends up last through the clamp.
  std::erase(s, this);
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  // The count still includes this child, so it lies one past the end after the removal and relies
  // on the clamp.
  if (parent_) SetSiblingIndex(parent_->childCount());
}

bool Transform::IsChildOf(const Ref<Transform>& ancestor) const {
  const Transform* a = ancestor.get();
  if (!a) return false;
  // The walk starts at this transform, so a transform counts as a child of itself. SetParent
  // allows for this with its own test for equality.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == a) return true;
  return false;
}

// Walks the path part by part: "../Arm//Hand" goes to the parent, then to Arm, stays there for the
// empty part, and ends at Hand. An empty path gives this transform. The first child with a
// matching name is taken, without trying later ones if the rest of the path fails. Activity is not
// checked here.
Ref<Transform> Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    if (part == "..") next = t->parent_;
    else if (part == "." || part.empty()) next = t;
    else
      for (Transform* c : t->children_)
        if (c->name() == part) {
          next = c;
          break;
        }
    if (!next) return {};
    t = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return Ref<Transform>(const_cast<Transform*>(t));
}

void Transform::DetachChildren() {
  // SetParent removes each child from children_, so the loop needs its own copy.
  auto copy = children_;
  for (Transform* c : copy) c->SetParent({}, true);
}

void Transform::set_localPosition(const Vector3& v) {
  localPosition_ = v;
  MarkChanged();
}
void Transform::set_localRotation(const Quaternion& q) {
  // Normalised because products of rotations drift from unit length through rounding.
  localRotation_ = Quaternion::Normalize(q);
  MarkChanged();
}
void Transform::set_localScale(const Vector3& v) {
  localScale_ = v;
  MarkChanged();
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::set_position(const Vector3& v) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(v) : v;
  MarkChanged();
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::set_rotation(const Quaternion& q) {
  // Takes the parent's rotation out from the left, the reverse of how rotation() puts it in.
  localRotation_ = Quaternion::Normalize(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
  MarkChanged();
}

// Multiplies the scales axis by axis and ignores rotations between the levels. With uneven scales
// under rotated parents the result is therefore only an approximation.
Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  return Vector3::Scale(parent_->lossyScale(), localScale_);
}

Vector3 Transform::eulerAngles() const { return rotation().eulerAngles(); }
void Transform::set_eulerAngles(const Vector3& e) { set_rotation(Quaternion::Euler(e)); }
Vector3 Transform::localEulerAngles() const { return localRotation_.eulerAngles(); }
void Transform::set_localEulerAngles(const Vector3& e) { set_localRotation(Quaternion::Euler(e)); }

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  set_position(p);
  set_rotation(q);
}
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
  localPosition_ = p;
  localRotation_ = Quaternion::Normalize(q);
  MarkChanged();
}

Vector3 Transform::forward() const { return rotation() * Vector3{0, 0, 1}; }
void Transform::set_forward(const Vector3& v) { set_rotation(Quaternion::LookRotation(v, Vector3{0, 1, 0})); }
Vector3 Transform::up() const { return rotation() * Vector3{0, 1, 0}; }
Vector3 Transform::right() const { return rotation() * Vector3{1, 0, 0}; }

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}
Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

// Scales, rotates and moves the point into the parent's space, then lets the parent do the same.
// With scale 2, position 5 and no rotation, 3 becomes 2 * 3 + 5 = 11.
Vector3 Transform::TransformPoint(const Vector3& p) const {
  Vector3 local = localRotation_ * Vector3::Scale(localScale_, p) + localPosition_;
  return parent_ ? parent_->TransformPoint(local) : local;
}

// Undoes TransformPoint in reverse order, starting at the topmost parent: 11 goes back to (11 - 5)
// / 2 = 3. An axis with scale 0 gives 0.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  Vector3 v = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
  return Vector3{SafeDiv(v.x, localScale_.x), SafeDiv(v.y, localScale_.y), SafeDiv(v.z, localScale_.z)};
}

// Uses rotation only, so the length is kept. TransformVector applies scale as well, and neither of
// them adds a position.
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }

Vector3 Transform::TransformVector(const Vector3& v) const {
  Vector3 local = localRotation_ * Vector3::Scale(localScale_, v);
  return parent_ ? parent_->TransformVector(local) : local;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  Vector3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
  Vector3 r = Quaternion::Inverse(localRotation_) * inParent;
  return Vector3{SafeDiv(r.x, localScale_.x), SafeDiv(r.y, localScale_.y), SafeDiv(r.z, localScale_.z)};
}

void Transform::Translate(const Vector3& delta, bool relativeToSelf) {
  // The own-axes case turns the delta without scaling it, so the distance moved is the delta's
  // length in world units.
  set_position(position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulers, bool relativeToSelf) {
  Quaternion q = Quaternion::Euler(eulers);
  // Multiplying on the right turns about the transform's own axes; the other branch multiplies on
  // the left of the world rotation and turns about the world axes.
  if (relativeToSelf) set_localRotation(localRotation_ * q);
  else set_rotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, bool relativeToSelf) {
  if (relativeToSelf) set_localRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
  else set_rotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  Vector3 d = worldPosition - position();
  // A target at the same position gives no direction, so the rotation is left as it is.
  if (d.x == 0 && d.y == 0 && d.z == 0) return;
  set_rotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::LookAt(const Ref<Transform>& target, const Vector3& worldUp) {
  if (target) LookAt(target->position(), worldUp);
}

}  // namespace engine

ENGINE_TYPE(engine::Transform) { t.Base<engine::Component>(); }
