/*
 * Keeps a body's settings as plain fields and passes its motion to the PhysicsWorld. Setters for
 * mass, drag, gravity, kinematic state and constraints store the value and mark the body dirty, so
 * the simulation takes it up later, not during the call. Velocities live in the simulation while a
 * proxy is attached and in the fields here otherwise. Enabling must come first, since it finds the
 * physics system that the other calls go through.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/src/physics/PhysicsWorld.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

template <>
struct EnumNames<RigidbodyConstraints> {
  static constexpr bool defined = true;
  static constexpr std::pair<RigidbodyConstraints, const char*> names[] = {
      {RigidbodyConstraints::None, "None"},
      {RigidbodyConstraints::FreezePositionX, "FreezePositionX"},
      {RigidbodyConstraints::FreezePositionY, "FreezePositionY"},
      {RigidbodyConstraints::FreezePositionZ, "FreezePositionZ"},
      {RigidbodyConstraints::FreezeRotationX, "FreezeRotationX"},
      {RigidbodyConstraints::FreezeRotationY, "FreezeRotationY"},
      {RigidbodyConstraints::FreezeRotationZ, "FreezeRotationZ"},
      {RigidbodyConstraints::FreezePosition, "FreezePosition"},
      {RigidbodyConstraints::FreezeRotation, "FreezeRotation"},
      {RigidbodyConstraints::FreezeAll, "FreezeAll"},
  };
};

template <>
struct EnumNames<RigidbodyInterpolation> {
  static constexpr bool defined = true;
  static constexpr std::pair<RigidbodyInterpolation, const char*> names[] = {
      {RigidbodyInterpolation::None, "None"},
      {RigidbodyInterpolation::Interpolate, "Interpolate"},
      {RigidbodyInterpolation::Extrapolate, "Extrapolate"},
  };
};

Rigidbody::~Rigidbody() {
  if (proxy_ && world_) world_->Remove(*this);
}

void Rigidbody::Changed() {
  // Before the first enable there is no world to tell, and the new value simply waits in its
  // field.
  if (world_) world_->MarkDirty(*this);
}

void Rigidbody::set_mass(float value) {
  // Keeps mass positive and finite. Zero, negatives and NaN become 1e-7, since a comparison with
  // NaN is false; plus infinity becomes 1e9. A huge finite value such as 1e20 is kept.
  mass_ = (value >= 1e-7f && std::isfinite(value)) ? value : (value > 1e-7f ? 1e9f : 1e-7f);
  Changed();
}
void Rigidbody::set_useGravity(bool value) {
  useGravity_ = value;
  Changed();
}
void Rigidbody::set_isKinematic(bool value) {
  isKinematic_ = value;
  Changed();
}
void Rigidbody::set_constraints(RigidbodyConstraints value) {
  constraints_ = value;
  Changed();
}
bool Rigidbody::freezeRotation() const {
  // True only when the whole mask is set; freezing a single rotation axis gives false.
  return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
}
void Rigidbody::set_freezeRotation(bool value) {
  const int c = static_cast<int>(constraints_);
  // 112 is 16 + 32 + 64, so three bits change together and the rest survive: 2 becomes 114, and
  // clearing gives 2 again. Clearing also drops a bit that was set singly.
  constraints_ = static_cast<RigidbodyConstraints>(value ? (c | 112) : (c & ~112));
  Changed();
}
void Rigidbody::set_drag(float value) {
  // Negative, NaN and infinite drag all end up as 0.
  drag_ = std::isfinite(value) && value > 0 ? value : 0;
  Changed();
}
void Rigidbody::set_angularDrag(float value) {
  angularDrag_ = std::isfinite(value) && value > 0 ? value : 0;
  Changed();
}

Vector3 Rigidbody::velocity() const { return proxy_ ? world_->BodyVelocity(*proxy_) : velocity_; }
void Rigidbody::set_velocity(const Vector3& value) {
  if (proxy_) world_->SetBodyVelocity(*proxy_, value);
  else velocity_ = value;
}
Vector3 Rigidbody::angularVelocity() const { return proxy_ ? world_->BodyAngularVelocity(*proxy_) : angularVelocity_; }
void Rigidbody::set_angularVelocity(const Vector3& value) {
  if (proxy_) world_->SetBodyAngularVelocity(*proxy_, value);
  else angularVelocity_ = value;
}

Vector3 Rigidbody::position() const { return owner()->transformRef().position(); }
// Moves the transform at once, unlike MovePosition, which only records a target on the proxy.
void Rigidbody::set_position(const Vector3& value) { owner()->transformRef().set_position(value); }
Quaternion Rigidbody::rotation() const { return owner()->transformRef().rotation(); }
void Rigidbody::set_rotation(const Quaternion& value) { owner()->transformRef().set_rotation(value); }

void Rigidbody::MovePosition(const Vector3& position) {
  // Without a proxy the request is dropped, not saved for a later enable.
  if (!proxy_) return;
  proxy_->movePosition = position;
  proxy_->hasMovePosition = true;
}
void Rigidbody::MoveRotation(const Quaternion& rotation) {
  if (!proxy_) return;
  // Position and rotation have separate flags, so either can be requested alone. Normalizing
  // matters because only a unit quaternion is a pure rotation.
  proxy_->moveRotation = Quaternion::Normalize(rotation);
  proxy_->hasMoveRotation = true;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (proxy_) world_->AddBodyForce(*proxy_, force, mode, false);
}
void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (proxy_) world_->AddBodyForce(*proxy_, torque, mode, true);
}

bool Rigidbody::IsSleeping() const { return proxy_ && world_->BodySleeping(*proxy_); }
void Rigidbody::WakeUp() {
  if (proxy_) world_->SetBodyAwake(*proxy_, true);
}
void Rigidbody::Sleep() {
  if (proxy_) world_->SetBodyAwake(*proxy_, false);
}

void Rigidbody::EngineEnable() {
  // world_ has to be set before Add, and it is what lets later setters reach MarkDirty.
  world_ = &owner()->world().GetSystem<PhysicsWorld>();
  world_->Add(*this);
}
void Rigidbody::EngineDisable() {
  if (world_) world_->Remove(*this);
}
void Rigidbody::EngineDestroy() {
  if (world_) world_->Remove(*this);
}

ENGINE_TYPE(Rigidbody) {
  t.Base<Component>()
      .Property("mass", &Rigidbody::mass, &Rigidbody::set_mass)
      .Property("drag", &Rigidbody::drag, &Rigidbody::set_drag)
      .Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::set_angularDrag)
      .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::set_useGravity)
      .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::set_isKinematic)
      .Property("constraints", &Rigidbody::constraints, &Rigidbody::set_constraints)
      .Property("interpolation", &Rigidbody::interpolation, &Rigidbody::set_interpolation)
      .DisallowMultiple();
}

}  // namespace engine
