#pragma once
// Position, rotation and scale of a GameObject relative to its parent, and the tree of
// parents and children in sibling order. Every object has exactly one, as its first
// component; it is destroyed only with its object (a RectTransform may take its place).
// World values (position, rotation, lossyScale) follow from the chain of parents, and
// setting one stores the matching local value.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform : public Component {
 public:
  Ref<Transform> parent() const { return Ref<Transform>(parent_); }
  Transform* parentPtr() const { return parent_; }
  // true keeps the world pose (scale approximated under rotated parents); false keeps the
  // local values.
  void SetParent(const Ref<Transform>& parent, bool worldPositionStays = true);
  void set_parent(const Ref<Transform>& parent) { SetParent(parent, true); }
  Ref<Transform> root() const;

  int childCount() const { return static_cast<int>(children_.size()); }
  Ref<Transform> GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Ref<Transform>& ancestor) const;
  // "a/b/c" relative to this transform; empty when not found.
  Ref<Transform> Find(std::string_view path) const;
  void DetachChildren();

  const Vector3& localPosition() const { return localPosition_; }
  void set_localPosition(const Vector3& v);
  const Quaternion& localRotation() const { return localRotation_; }
  void set_localRotation(const Quaternion& q);
  const Vector3& localScale() const { return localScale_; }
  void set_localScale(const Vector3& v);

  Vector3 position() const;
  void set_position(const Vector3& v);
  Quaternion rotation() const;
  void set_rotation(const Quaternion& q);
  Vector3 lossyScale() const;
  Vector3 eulerAngles() const;
  void set_eulerAngles(const Vector3& e);
  Vector3 localEulerAngles() const;
  void set_localEulerAngles(const Vector3& e);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const;
  void set_forward(const Vector3& v);
  Vector3 up() const;
  Vector3 right() const;

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  void Translate(const Vector3& delta, bool relativeToSelf = true);
  void Rotate(const Vector3& eulers, bool relativeToSelf = true);
  void Rotate(const Vector3& axis, float angle, bool relativeToSelf = true);
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3{0, 1, 0});
  void LookAt(const Ref<Transform>& target, const Vector3& worldUp = Vector3{0, 1, 0});

  // Raised on every pose change of this transform or an ancestor; physics and rendering
  // read it to sync.
  bool hasChanged = true;
  std::uint32_t version() const { return version_; }

 protected:
  // After SetParent (worldPositionStays as passed), and with true when a kind of transform
  // takes the place of the plain one.
  virtual void OnParentChanged(bool /*worldPositionStays*/) {}

 private:
  friend class GameObject;
  friend class World;
  void MarkChanged();

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{0, 0, 0, 1};
  Vector3 localScale_{1, 1, 1};
  std::uint32_t version_ = 0;
};

}  // namespace engine
