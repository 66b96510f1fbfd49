#pragma once
// Base of the colliders. A collider takes part in physics while it is enabled and its object
// is active in the hierarchy; otherwise it is out of the world (queries, contacts, trigger
// pairs) at once. A collider belongs to the nearest Rigidbody on its object or an ancestor.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
struct ColliderProxy;

class Collider : public Behaviour {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void set_isTrigger(bool value);
  Ref<Rigidbody> attachedRigidbody() const;

  // World-space box around the collider's shape.
  Bounds bounds() const;
  // The collider's point nearest to position (position itself when it lies inside).
  virtual Vector3 ClosestPoint(const Vector3& position) const = 0;

  // Creation sequence, the tie-break of equally distant hits.
  std::uint64_t creationOrder() const { return creationOrder_; }

 protected:
  Collider();
  void EngineEnable() override;
  void EngineDisable() override;
  void EngineDestroy() override;
  // A shape parameter changed: the world rebuilds the shape at its next sync.
  void ShapeChanged();
  ColliderProxy* proxy() const { return proxy_; }
  PhysicsWorld* physicsWorld() const { return world_; }

 private:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  std::uint64_t creationOrder_;
  ColliderProxy* proxy_ = nullptr;  // set while in the world
  PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
