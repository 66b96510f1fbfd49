/*
 * Ties a collider component to the physics world: enabling adds it, disabling or destroying
 * removes it, and changes in between mark it dirty. world_ stays null until the first enable, and
 * edits made before that are only stored.
 */
#include "engine/physics/Collider.h"

#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/src/physics/PhysicsWorld.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

namespace {
// Hands out unique, increasing numbers from 1; the atomic counter allows construction on several
// threads.
std::uint64_t NextOrder() {
  static std::atomic<std::uint64_t> next{0};
  return ++next;
}

// Must run on a fully constructed object, since the casts would not see the derived type during
// the base constructor. A type not listed counts as Terrain.
ColliderKind KindOf(const Collider& c) {
  if (dynamic_cast<const BoxCollider*>(&c)) return ColliderKind::Box;
  if (dynamic_cast<const SphereCollider*>(&c)) return ColliderKind::Sphere;
  if (dynamic_cast<const CapsuleCollider*>(&c)) return ColliderKind::Capsule;
  return ColliderKind::Terrain;
}
}  // namespace

Collider::Collider() : creationOrder_(NextOrder()) {}

Collider::~Collider() {
  if (proxy_ && world_) world_->Remove(*this);
}

void Collider::set_isTrigger(bool value) {
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  if (world_) world_->MarkDirty(*this, false);
}

// Searches from the collider's own object upwards, so the nearest body wins.
Ref<Rigidbody> Collider::attachedRigidbody() const {
  for (const Transform* t = &owner()->transformRef(); t; t = t->parentPtr())
    if (auto rb = t->owner()->GetComponent<Rigidbody>()) return rb;
  return {};
}

Bounds Collider::bounds() const {
  // An unregistered collider reports an empty box at its object's position.
  if (!proxy_ || !world_) return Bounds(owner()->transformRef().position(), Vector3(0, 0, 0));
  world_->Sync();
  return world_->ColliderBounds(*proxy_);
}

void Collider::EngineEnable() {
  world_ = &owner()->world().GetSystem<PhysicsWorld>();
  world_->Add(*this, KindOf(*this));
}

// world_ is kept, so a later destroy calls Remove again, and Remove has to accept a collider that
// is already gone.
void Collider::EngineDisable() {
  if (world_) world_->Remove(*this);
}

void Collider::EngineDestroy() {
  if (world_) world_->Remove(*this);
}

void Collider::ShapeChanged() {
  if (world_) world_->MarkDirty(*this, true);
}

ENGINE_TYPE(Collider) {
  t.Base<Behaviour>().Property("isTrigger", &Collider::isTrigger, &Collider::set_isTrigger);
}

}  // namespace engine
