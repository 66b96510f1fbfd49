/*
 * Keeps two Bullet worlds in step with the scene: a dynamics world that simulates bodies, and a
 * query world holding one object per collider for raycasts, sweeps, overlaps and trigger pairs.
 * Adding a component creates just a proxy; Sync later builds or updates the Bullet objects from
 * dirty flags and transform versions, colliders first because bodies are assembled from them.
 * FixedStep syncs, applies requested moves, steps, writes poses back to the transforms, syncs
 * again and then delivers trigger messages. Both worlds share a collider's shape, so Detach has to
 * come before the shape is replaced.
 */
#include "engine/src/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/src/physics/PhysicsSettings.h"
#include "engine/physics/HeightfieldCollider.h"

namespace engine {

namespace {

// What a Bullet object's user pointer points at, kept in its user index.
enum class Owner : int { Collider = 1, Body = 2 };

Owner OwnerOf(const btCollisionObject* o) { return static_cast<Owner>(o->getUserIndex()); }
// Pointer and tag are set together, because the casts in ProxyOf and LayerBitsOf rely on the tag
// alone to choose the proxy type.
void SetOwner(btCollisionObject& o, void* proxy, Owner owner) {
  o.setUserPointer(proxy);
  o.setUserIndex(static_cast<int>(owner));
}

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// Null for a body's object, so callers that want colliders skip bodies by testing the result.
ColliderProxy* ProxyOf(const btCollisionObject* o) {
  return OwnerOf(o) == Owner::Collider ? static_cast<ColliderProxy*>(o->getUserPointer()) : nullptr;
}

// A body reports the layers its solids had when SyncBody last rebuilt the compound. A body without
// solids reports 0 and so passes no contact pair. Masking with 31 keeps the shift in range.
std::uint32_t LayerBitsOf(const btCollisionObject* o) {
  if (OwnerOf(o) == Owner::Collider) return 1u << (static_cast<ColliderProxy*>(o->getUserPointer())->layer & 31);
  if (OwnerOf(o) == Owner::Body) return static_cast<BodyProxy*>(o->getUserPointer())->layerBits;
  return 0;
}

// Contacts: the collision matrix between the layers of the two objects (a body counts the
// layers of its solid colliders; the child test below refines compound pairs).
struct ContactFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    // Installing a filter callback replaces Bullet's own group and mask test, so it is repeated
    // here. It is what keeps static objects from pairing with each other.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    // For a body with solids on layers 1 and 2 against a collider on layer 4, the mask is
    // collides[1] | collides[2], and the pair survives if bit 4 is set in either. Children whose
    // own layer does not interact are dropped later by ChildPairFilter.
    return (PhysicsSettings::Get().CollideMask(LayerBitsOf(o0)) & LayerBitsOf(o1)) != 0;
  }
};

// Trigger pairs: one side a trigger, one side on a body, not both on the same body, layers
// that interact.
struct TriggerFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const ColliderProxy* a = ProxyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const ColliderProxy* b = ProxyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return false;
    if (!a->trigger && !b->trigger) return false;
    if (!a->body && !b->body) return false;
    // Two null bodies were already rejected above, so this compares real bodies only.
    if (a->body && a->body == b->body) return false;
    return PhysicsSettings::Get().LayersCollide(a->layer, b->layer);
  }
};

// Bullet calls this with the shapes of a compound's child and its counterpart. BuildShape stores
// the proxy in each shape's user pointer; a shape without one, such as a body's compound, is let
// through.
bool ChildPairFilter(const btCollisionShape* s0, const btCollisionShape* s1) {
  const auto* a = static_cast<const ColliderProxy*>(s0->getUserPointer());
  const auto* b = static_cast<const ColliderProxy*>(s1->getUserPointer());
  if (!a || !b) return true;
  return PhysicsSettings::Get().LayersCollide(a->layer, b->layer);
}

// The engine's default surface: friction 0.6, combined by averaging (Bullet multiplies).
constexpr btScalar kFriction = 0.6f;
// Two default surfaces give (0.6 + 0.6) / 2 = 0.6, where multiplying would give 0.36.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * 0.5f;
}

// Replaces NaN and infinity, so that a broken scale or size does not reach a Bullet shape.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// The comparison is exact. LocalToBody yields the same bits from the same local poses, so a child
// that did not move within its body compares equal.
bool SameTransform(const btTransform& a, const btTransform& b) {
  return a.getOrigin() == b.getOrigin() && a.getBasis()[0] == b.getBasis()[0] && a.getBasis()[1] == b.getBasis()[1] &&
         a.getBasis()[2] == b.getBasis()[2];
}

// Equal distances fall back to creation order, which makes the result independent of the order in
// which the broadphase visited the colliders.
void SortHits(std::vector<QueryHit>& hits) {
  std::sort(hits.begin(), hits.end(), [](const QueryHit& x, const QueryHit& y) {
    return x.distance != y.distance ? x.distance < y.distance : x.order < y.order;
  });
}

}  // namespace

// The two worlds share the collision configuration but have separate dispatchers and broadphases,
// so contact pairs and trigger pairs are cached apart, each under its own filter.
PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dynDispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  dynBroadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dynDispatcher_.get(), dynBroadphase_.get(), solver_.get(),
                                                        config_.get());
  auto& info = dynamics_->getSolverInfo();
  info.m_splitImpulse = 1;
  // Every penetration is resolved by position correction alone: no lasting velocity.
  info.m_splitImpulsePenetrationThreshold = 0;
  // A body moved into a wall each step (the character's moves) is pushed most of the way out
  // in the same step, so it does not sink far into what it walks against.
  info.m_erp2 = 0.8f;
  contactFilter_ = std::make_unique<ContactFilter>();
  dynamics_->getPairCache()->setOverlapFilterCallback(contactFilter_.get());
  dynamics_->setForceUpdateAllAabbs(false);

  queryDispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  queryBroadphase_ = std::make_unique<btDbvtBroadphase>();
  queryWorld_ = std::make_unique<btCollisionWorld>(queryDispatcher_.get(), queryBroadphase_.get(), config_.get());
  triggerFilter_ = std::make_unique<TriggerFilter>();
  queryWorld_->getPairCache()->setOverlapFilterCallback(triggerFilter_.get());
  // With this off in both worlds, Bullet does not refresh the boxes of idle objects. Code that
  // moves an object must call updateSingleAabb itself, as SyncCollider and SyncBody do.
  queryWorld_->setForceUpdateAllAabbs(false);

  // These three are Bullet globals, not settings of one world: they affect every Bullet world in
  // the process and stay set after this object is gone.
  gCompoundChildShapePairCallback = &ChildPairFilter;
  gCalculateCombinedFrictionCallback = &AverageFriction;
  gCompoundCompoundChildShapePairCallback = &ChildPairFilter;
}

PhysicsWorld::~PhysicsWorld() {
  // Colliders are detached while the bodies and both worlds still exist, since Detach edits the
  // body's list and removes objects from the worlds. Clearing the back pointers keeps components
  // that outlive this world from reaching freed proxies.
  for (auto& p : colliders_) {
    Detach(*p);
    p->collider->proxy_ = nullptr;
    p->collider->world_ = nullptr;
  }
  for (auto& b : bodies_) {
    RemoveBodyFromWorld(*b);
    b->rb->proxy_ = nullptr;
    b->rb->world_ = nullptr;
  }
  // By now no proxy is registered in Bullet, so freeing them leaves no dangling entry. The worlds
  // are then destroyed before the broadphases, dispatchers and solver they point to.
  colliders_.clear();
  bodies_.clear();
  queryWorld_.reset();
  dynamics_.reset();
}

// ---- membership ------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& c, ColliderKind kind) {
  if (c.proxy_) return;
  auto p = std::make_unique<ColliderProxy>();
  p->collider = &c;
  p->transform = &c.owner()->transformRef();
  p->object = c.owner();
  p->handle = c.handle();
  p->kind = kind;
  p->order = c.creationOrder();
  // The query object, the shape and the component all keep this raw address. It stays valid when
  // colliders_ grows because the vector holds unique_ptrs, not the proxies themselves.
  SetOwner(p->query, p.get(), Owner::Collider);
  c.proxy_ = p.get();
  c.world_ = this;
  colliders_.push_back(std::move(p));
}

void PhysicsWorld::Remove(Collider& c) {
  ColliderProxy* p = c.proxy_;
  if (!p) return;
  // Must precede the erase below, which frees the proxy together with the query object embedded in
  // it.
  Detach(*p);
  c.proxy_ = nullptr;
  auto it = std::find_if(colliders_.begin(), colliders_.end(), [p](auto& q) { return q.get() == p; });
  if (it != colliders_.end()) {
    // Swapping with the last entry avoids shifting the vector. The order of colliders_ carries no
    // meaning; results are sorted by creation order instead.
    std::swap(*it, colliders_.back());
    colliders_.pop_back();
  }
  boundsDirty_ = true;
}

// With `shape` false the collider is relinked with its present shape; with true the shape is
// rebuilt as well. Nothing happens until the next sync, and an unregistered collider is ignored.
void PhysicsWorld::MarkDirty(Collider& c, bool shape) {
  if (!c.proxy_) return;
  c.proxy_->dirty = true;
  if (shape) c.proxy_->shapeDirty = true;
}

void PhysicsWorld::Add(Rigidbody& rb) {
  if (rb.proxy_) return;
  auto b = std::make_unique<BodyProxy>();
  b->rb = &rb;
  b->transform = &rb.owner()->transformRef();
  b->handle = rb.handle();
  rb.proxy_ = b.get();
  rb.world_ = this;
  bodies_.push_back(std::move(b));
  // Colliders at or below this object may now belong to the new body although their transforms did
  // not change. The flag makes the next Sync search again for each collider's body.
  attachmentsDirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  BodyProxy* b = rb.proxy_;
  if (!b) return;
  // The velocities go back into the component, from which SyncBody starts a new Bullet body, so
  // removing and adding a Rigidbody keeps its motion.
  if (b->body) {
    rb.velocity_ = FromBt(b->body->getLinearVelocity());
    rb.angularVelocity_ = FromBt(b->body->getAngularVelocity());
  }
  // Its colliders become static (or join another body) at the next sync.
  for (auto& p : colliders_)
    if (p->body == b) {
      // Detach clears p->body, so no collider keeps a pointer to the BodyProxy that is freed
      // below.
      Detach(*p);
      p->dirty = true;
    }
  // Bullet holds a raw pointer to the rigid body, so it is taken out before the proxy and the body
  // in it are destroyed.
  RemoveBodyFromWorld(*b);
  rb.proxy_ = nullptr;
  auto it = std::find_if(bodies_.begin(), bodies_.end(), [b](auto& q) { return q.get() == b; });
  if (it != bodies_.end()) {
    std::swap(*it, bodies_.back());
    bodies_.pop_back();
  }
  attachmentsDirty_ = true;
}

void PhysicsWorld::MarkDirty(Rigidbody& rb) {
  if (rb.proxy_) rb.proxy_->dirty = true;
}

// May be called repeatedly, as inWorld guards the removal. The btRigidBody itself is kept, and
// with it the velocity, so SyncBody can take a body out and put it back without stopping it.
void PhysicsWorld::RemoveBodyFromWorld(BodyProxy& b) {
  if (b.inWorld && b.body) dynamics_->removeRigidBody(b.body.get());
  b.inWorld = false;
}

// ---- sync ------------------------------------------------------------------------------

BodyProxy* PhysicsWorld::FindBody(const ColliderProxy& p) const {
  // The walk starts at the collider's own object, so the nearest Rigidbody wins. The search ends
  // there even if that Rigidbody has no proxy, and the collider then counts as having no body.
  for (Transform* t = p.transform; t; t = t->parentPtr()) {
    if (Ref<Rigidbody> rb = t->owner()->GetComponent<Rigidbody>()) return rb.get()->proxy_;
  }
  return nullptr;
}

btTransform PhysicsWorld::ColliderPose(const ColliderProxy& p) const {
  const Transform& t = *p.transform;
  // Bullet centres a heightfield on its bounding box, while the engine places it by its corner,
  // hence the shift by half of each extent. With resolution 513, spacing 1 and height scale 100,
  // the centre lies at position + (256, 50, 256). The transform's rotation is ignored. The values
  // come from p.terrain, so BuildShape has to run first.
  if (p.kind == ColliderKind::Terrain) {
    const HeightfieldQuery& h = p.terrain;
    const float cells = static_cast<float>(h.resolution - 1);
    const Vector3 o = t.position() + Vector3(h.spacingX * cells * 0.5f, h.heightScale * 0.5f, h.spacingZ * cells * 0.5f);
    return btTransform(btQuaternion::getIdentity(), ToBt(o));
  }
  Vector3 center;
  switch (p.kind) {
    case ColliderKind::Box: center = static_cast<const BoxCollider*>(p.collider)->center(); break;
    case ColliderKind::Sphere: center = static_cast<const SphereCollider*>(p.collider)->center(); break;
    case ColliderKind::Capsule: center = static_cast<const CapsuleCollider*>(p.collider)->center(); break;
    default: break;
  }
  const Quaternion rot = t.rotation();
  // The pose carries no scale; BuildShape puts that into the shape. The centre must therefore be
  // scaled here: (0, 1, 0) under a scale of 2 lies two units along the rotated up axis.
  const Vector3 pos = t.position() + rot * Vector3::Scale(center, t.lossyScale());
  return btTransform(ToBt(rot), ToBt(pos));
}

btTransform PhysicsWorld::LocalToBody(const ColliderProxy& p, const BodyProxy& b) const {
  // Composed from the local poses up to the body, so the result does not drift as the body moves.
  Vector3 center;
  switch (p.kind) {
    case ColliderKind::Box: center = static_cast<const BoxCollider*>(p.collider)->center(); break;
    case ColliderKind::Sphere: center = static_cast<const SphereCollider*>(p.collider)->center(); break;
    case ColliderKind::Capsule: center = static_cast<const CapsuleCollider*>(p.collider)->center(); break;
    default: break;
  }
  Vector3 pos = center;
  Quaternion rot = Quaternion::identity;
  bool first = true;
  // Each turn takes `pos` from the space of t into that of its parent: scale, rotate, translate.
  // When the collider sits on the body's own object the loop does not run, leaving the plain
  // centre and no rotation.
  for (const Transform* t = p.transform; t && t != b.transform; t = t->parentPtr()) {
    pos = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), pos);
    rot = first ? t->localRotation() : t->localRotation() * rot;
    first = false;
  }
  // Bullet's body pose has no scale, so the body's world scale is applied to the offset. Without
  // rotations, centre (0, 1, 0) on a child at (2, 0, 0) scaled (1, 2, 1) becomes (2, 2, 0), and
  // under a body scaled by 3 it becomes (6, 6, 0).
  pos = Vector3::Scale(b.transform->lossyScale(), pos);
  return btTransform(ToBt(rot), ToBt(pos));
}

// Frees the old shape first, so the caller must already have detached the collider from both
// worlds.
void PhysicsWorld::BuildShape(ColliderProxy& p) {
  p.shape.reset();
  p.terrain = HeightfieldQuery{};
  const Vector3 scale = p.transform->lossyScale();
  // Remembered so that SyncCollider can tell a change of scale from a plain move.
  p.scale = scale;
  constexpr float kMin = 1e-6f;
  switch (p.kind) {
    case ColliderKind::Box: {
      const auto* c = static_cast<const BoxCollider*>(p.collider);
      Vector3 half = Abs(Vector3::Scale(c->size(), scale)) * 0.5f;
      // Zero and non-finite extents become a tiny positive size, so a flat box still yields a
      // usable shape. Mirrored scales were made positive above.
      half = {std::max(Finite(half.x, 0), kMin), std::max(Finite(half.y, 0), kMin), std::max(Finite(half.z, 0), kMin)};
      // A thin rounding keeps edges sharp for queries and contacts stable.
      const float margin = std::min(0.005f, 0.5f * std::min({half.x, half.y, half.z}));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // The margin rounds the corners inside the given extents and does not enlarge the box. A
      // smallest half extent of 1 gives 0.005; one of 0.004 gives 0.002.
      box->setMargin(margin);
      p.shape = std::move(box);
      break;
    }
    case ColliderKind::Sphere: {
      const auto* c = static_cast<const SphereCollider*>(p.collider);
      // A sphere cannot be stretched, so the largest axis decides: radius 0.5 under scale (1, 2,
      // 1) becomes 1.
      const float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
      p.shape = std::make_unique<btSphereShape>(std::max(Finite(std::fabs(c->radius() * s), 0), kMin));
      break;
    }
    case ColliderKind::Capsule: {
      const auto* c = static_cast<const CapsuleCollider*>(p.collider);
      // 0 is the X axis and 2 the Z axis; every other value is treated as Y. The radius follows
      // the larger scale of the two cross axes, the height the scale along the axis.
      const int axis = c->direction();
      const float radialScale = axis == 0 ? MaxAbs(scale.y, scale.z) : axis == 2 ? MaxAbs(scale.x, scale.y)
                                                                                : MaxAbs(scale.x, scale.z);
      const float axisScale = std::fabs(axis == 0 ? scale.x : axis == 2 ? scale.z : scale.y);
      const float r = std::max(Finite(std::fabs(c->radius() * radialScale), 0), kMin);
      const float h = Finite(std::fabs(c->height() * axisScale), 0);
      // Bullet's capsule height leaves out the caps. Radius 0.5 and height 2 give a cylinder of 1;
      // a height below the diameter gives 0, which is a sphere.
      const float cylinder = std::max(h - 2 * r, 0.0f);
      if (axis == 0) p.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 2) p.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      else p.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      break;
    }
    case ColliderKind::Terrain: {
      const Heightfield map = static_cast<const HeightfieldCollider*>(p.collider)->heightfield();
      // Without a heightfield p.shape stays null, and SyncCollider leaves the collider out of both
      // worlds.
      if (!map) break;
      const int res = map.resolution;
      const Vector3 s = map.scale;
      // Heights are 0..1 by contract, so the range is declared once and writes need no rebuild.
      auto hf = std::make_unique<btHeightfieldTerrainShape>(res, res, map.heights, 0.0f, 1.0f, 1, false);
      // Bullet reads the height samples in place, so their memory must outlive this shape. Scaling
      // turns grid steps and heights of 0..1 into world units, which is why ColliderPose lifts the
      // shape by half the height scale.
      hf->setLocalScaling(btVector3(s.x, s.y, s.z));
      hf->setMargin(0);
      p.shape = std::move(hf);
      p.terrain.heights = map.heights;
      p.terrain.bounds = map.bounds;
      p.terrain.resolution = res;
      p.terrain.spacingX = s.x;
      p.terrain.spacingZ = s.z;
      p.terrain.heightScale = s.y;
      p.terrain.origin = p.transform->position();
      break;
    }
  }
  // ChildPairFilter gets only shapes from Bullet and finds the layer through this pointer.
  if (p.shape) p.shape->setUserPointer(&p);
}

// Undoes Attach, and does nothing harmful when the collider is not attached, since each part
// checks its own state. The shape is kept, so a collider that only changes layer or body can be
// attached again without a rebuild.
void PhysicsWorld::Detach(ColliderProxy& p) {
  if (p.inQuery) {
    queryWorld_->removeCollisionObject(&p.query);
    p.inQuery = false;
  }
  if (p.fixed) {
    dynamics_->removeCollisionObject(p.fixed.get());
    p.fixed.reset();
  }
  if (p.body) {
    auto& solids = p.body->solids;
    auto it = std::find(solids.begin(), solids.end(), &p);
    if (it != solids.end()) {
      // Later solids move up by one, so the compound's child indices no longer match until
      // SyncBody rebuilds it.
      solids.erase(it);
      p.body->structureDirty = true;
    }
    // countedTrigger is tested instead of p.trigger because SyncCollider has already stored the
    // new trigger state when it calls this. Testing p.trigger would unbalance the count whenever a
    // collider switches between trigger and solid.
    if (p.countedTrigger) {
      --p.body->triggers;
      p.body->dirty = true;
    }
  }
  p.countedTrigger = false;
  p.childIndex = -1;
  p.body = nullptr;
  boundsDirty_ = true;
}

// Needs a shape, and needs p.layer, p.trigger and p.body to be current: the broadphase may ask the
// filters about new pairs while an object is being added.
void PhysicsWorld::Attach(ColliderProxy& p) {
  const btTransform pose = ColliderPose(p);
  p.query.setCollisionShape(p.shape.get());
  p.query.setWorldTransform(pose);
  queryWorld_->addCollisionObject(&p.query, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  p.inQuery = true;
  if (p.kind == ColliderKind::Terrain) p.terrain.origin = p.transform->position();
  // A trigger lives in the query world alone. Its body only counts it, and SyncBody keeps a body
  // with triggers from falling asleep.
  if (p.trigger) {
    if (p.body) {
      ++p.body->triggers;
      p.countedTrigger = true;
      p.body->dirty = true;
    }
  } else if (p.body) {
    // A solid on a body gets no dynamics object of its own; it becomes a child of the body's
    // compound at the next SyncBody.
    p.localToBody = LocalToBody(p, *p.body);
    p.body->solids.push_back(&p);
    p.body->structureDirty = true;
  } else {
    // A solid without a body becomes a static object that shares the shape with the query object.
    // Its mask leaves out other static objects.
    p.fixed = std::make_unique<btCollisionObject>();
    p.fixed->setCollisionShape(p.shape.get());
    p.fixed->setWorldTransform(pose);
    SetOwner(*p.fixed, &p, Owner::Collider);
    p.fixed->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    p.fixed->setFriction(kFriction);
    dynamics_->addCollisionObject(p.fixed.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  }
  boundsDirty_ = true;
}

void PhysicsWorld::SyncCollider(ColliderProxy& p, bool recheckAttachment) {
  const std::uint32_t v = p.transform->version();
  const int layer = p.object->layer();
  // Terrain is never a trigger and never joins a body, so the tests below skip it.
  const bool trig = p.kind != ColliderKind::Terrain && p.collider->isTrigger();
  const bool moved = v != p.version;
  // The usual path for a resting collider. Sync runs before every query, so unchanged colliders
  // have to be cheap.
  if (!moved && !recheckAttachment && !p.dirty && !p.shapeDirty && layer == p.layer && trig == p.trigger) return;

  BodyProxy* body = p.body;
  if (p.kind != ColliderKind::Terrain && (moved || recheckAttachment || p.dirty)) body = FindBody(p);
  // Scale is part of the shape, so a new world scale means a new shape. Terrain takes its scale
  // from the heightfield instead.
  if (moved && p.kind != ColliderKind::Terrain && !p.transform->lossyScale().Equals(p.scale)) p.shapeDirty = true;
  const bool relink = p.dirty || p.shapeDirty || body != p.body || layer != p.layer || trig != p.trigger ||
                      (!p.inQuery && p.shape);
  // Stored before relinking, because Attach and the pair filters it triggers read the layer and
  // trigger state from the proxy.
  p.version = v;
  p.layer = layer;
  p.trigger = trig;
  if (relink) {
    // The order matters: leave both worlds, replace the shape, set the new body, then enter again.
    // Detach still needs the old p.body to clean up its lists.
    Detach(p);
    if (p.shapeDirty || !p.shape) BuildShape(p);
    p.shapeDirty = false;
    p.dirty = false;
    p.body = body;
    if (p.shape) Attach(p);
    else p.body = nullptr;
    return;
  }
  // From here on only the position or rotation changed, so the objects are updated in place. This
  // is also how query objects follow a simulated body after FixedStep has written its pose.
  if (!moved || !p.inQuery) return;
  const btTransform pose = ColliderPose(p);
  p.query.setWorldTransform(pose);
  queryWorld_->updateSingleAabb(&p.query);
  boundsDirty_ = true;
  if (p.kind == ColliderKind::Terrain) p.terrain.origin = p.transform->position();
  if (p.fixed) {
    p.fixed->setWorldTransform(pose);
    dynamics_->updateSingleAabb(p.fixed.get());
  }
  if (p.body && !p.trigger) {
    const btTransform local = LocalToBody(p, *p.body);
    // When the whole body moved, the local pose is unchanged and the compound is left alone. A
    // child that moved within its body is updated by index, but only while the compound matches
    // `solids`; otherwise a rebuild is requested.
    if (!SameTransform(local, p.localToBody)) {
      p.localToBody = local;
      BodyProxy& b = *p.body;
      if (!b.structureDirty && b.compound && p.childIndex >= 0 && p.childIndex < b.compound->getNumChildShapes())
        b.compound->updateChildTransform(p.childIndex, local, true);
      else
        b.structureDirty = true;
    }
  }
}

void PhysicsWorld::SyncBody(BodyProxy& b) {
  Rigidbody& rb = *b.rb;
  if (!b.body) {
    b.compound = std::make_unique<btCompoundShape>(false);
    // No motion state is given, so poses are exchanged directly through the world transform.
    btRigidBody::btRigidBodyConstructionInfo ci(rb.mass_, nullptr, b.compound.get(), btVector3(0, 0, 0));
    b.body = std::make_unique<btRigidBody>(ci);
    SetOwner(*b.body, &b, Owner::Body);
    b.body->setFriction(kFriction);
    // Applies velocities set before the Bullet body existed, or saved when an earlier one was
    // removed.
    b.body->setLinearVelocity(ToBt(rb.velocity_));
    b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
    b.dirty = b.structureDirty = true;
    b.versionKnown = false;
  }
  if (b.dirty || b.structureDirty) {
    // Bullet takes filter group, mask and pairs when a body is added, so changes to layers, solids
    // or the kinematic state need a removal and a fresh add.
    RemoveBodyFromWorld(b);
    if (b.structureDirty) {
      while (b.compound->getNumChildShapes() > 0) b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
      b.layerBits = 0;
      // Children are added in the order of `solids`, so childIndex is valid both for the list and
      // for the compound.
      for (std::size_t i = 0; i < b.solids.size(); ++i) {
        ColliderProxy* s = b.solids[i];
        b.compound->addChildShape(s->localToBody, s->shape.get());
        s->childIndex = static_cast<int>(i);
        b.layerBits |= 1u << (s->layer & 31);
      }
      b.structureDirty = false;
    }
    btRigidBody& body = *b.body;
    int flags = body.getCollisionFlags();
    // A mass of zero makes Bullet treat the body as immovable by forces and contacts; its motion
    // comes from the transform or from move requests.
    if (rb.isKinematic_) {
      body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setMassProps(0, btVector3(0, 0, 0));
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
      body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      btVector3 inertia(0, 0, 0);
      // Without solids the inertia stays zero, and torques do not turn the body. Children are not
      // shifted, so the centre of mass is the transform's origin.
      if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(rb.mass_, inertia);
      body.setMassProps(rb.mass_, inertia);
    }
    body.updateInertiaTensor();
    const Vector3 g = PhysicsSettings::Get().gravity;
    // Comes after setMassProps, because Bullet stores gravity as a force computed from the mass.
    // The flag keeps later changes of the world's gravity from reaching a body that does not use
    // it.
    if (rb.useGravity_) {
      body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(ToBt(g));
    } else {
      body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(btVector3(0, 0, 0));
    }
    // The engine's drag divides the velocity by (1 + drag dt) per step; Bullet's damping
    // multiplies it by (1 - d)^dt.
    const double dt = 0.02;
    // Converts drag to Bullet's damping per second. For drag 1 a step of 0.02 s divides by 1.02;
    // over 50 steps that leaves 0.3715, so the damping is 0.6285, and (1 - 0.6285)^0.02 is again 1
    // / 1.02. Negative and non-finite drag counts as 0.
    auto damping = [dt](float drag) {
      const double d = std::max(0.0, static_cast<double>(Finite(drag, 0)));
      return static_cast<btScalar>(std::clamp(1.0 - std::pow(1.0 / (1.0 + d * dt), 1.0 / dt), 0.0, 1.0));
    };
    body.setDamping(damping(rb.drag_), damping(rb.angularDrag_));
    // Bits 2, 4 and 8 lock movement along x, y and z; 16, 32 and 64 lock rotation about them. A
    // value of 112 gives an angular factor of (0, 0, 0), so the body keeps its orientation, while
    // 10 locks movement along x and z.
    const int c = static_cast<int>(rb.constraints_);
    body.setLinearFactor(btVector3((c & 2) ? 0 : 1, (c & 4) ? 0 : 1, (c & 8) ? 0 : 1));
    body.setAngularFactor(btVector3((c & 16) ? 0 : 1, (c & 32) ? 0 : 1, (c & 64) ? 0 : 1));
    if (rb.isKinematic_ || b.triggers > 0) {
      body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      // Only forceActivationState can leave DISABLE_DEACTIVATION; activate alone would keep a
      // former kinematic body awake forever.
      if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
      body.activate(true);
    }
    // Kinematic bodies do not pair with static or other kinematic objects, only with dynamic ones.
    if (rb.isKinematic_)
      dynamics_->addRigidBody(&body, btBroadphaseProxy::KinematicFilter,
                              btBroadphaseProxy::AllFilter ^ (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter));
    else
      dynamics_->addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // addRigidBody applies the world's gravity; a body without gravity keeps none.
    if (!rb.useGravity_) body.setGravity(btVector3(0, 0, 0));
    b.inWorld = true;
    b.dirty = false;
  }
  const std::uint32_t v = b.transform->version();
  // FixedStep stores the version after writing a pose, so a difference here means that something
  // else moved the transform.
  if (!b.versionKnown || v != b.version) {
    // Code moved the transform: the body follows, keeping its velocity.
    const btTransform t(ToBt(b.transform->rotation()), ToBt(b.transform->position()));
    b.body->setWorldTransform(t);
    // For a kinematic body the interpolation transform keeps the old pose on purpose: Bullet
    // derives the body's velocity from the difference at the next step, which lets it push what it
    // touches. A dynamic body gets both poses, so the jump adds no velocity.
    if (!rb.isKinematic_) {
      b.body->setInterpolationWorldTransform(t);
      b.body->activate(true);
    }
    // A sleeping body's box is not refreshed by the step, so it would stay at the old place.
    dynamics_->updateSingleAabb(b.body.get());
    b.version = v;
    b.versionKnown = true;
  }
}

// Runs before and after each step and at the start of every query, so queries see transform
// changes made earlier in the same frame.
void PhysicsWorld::Sync() {
  const PhysicsSettings& s = PhysicsSettings::Get();
  if (!gravityKnown_ || !s.gravity.Equals(gravity_)) {
    dynamics_->setGravity(ToBt(s.gravity));
    gravity_ = s.gravity;
    gravityKnown_ = true;
    // Each body holds its own copy of gravity, which SyncBody refreshes.
    for (auto& b : bodies_) b->dirty = true;
  }
  // Bullet keeps pairs that already passed the filter. After a change of the collision matrix all
  // objects are therefore added again, so that each pair is judged anew.
  const bool regenerate = generation_ != s.generation;
  generation_ = s.generation;
  const bool recheck = attachmentsDirty_;
  attachmentsDirty_ = false;
  for (auto& p : colliders_) {
    if (regenerate) p->dirty = true;
    SyncCollider(*p, recheck);
  }
  // Bodies come second: the collider pass has just filled their lists of solids, trigger counts
  // and dirty flags, which SyncBody turns into the compound.
  for (auto& b : bodies_) {
    if (regenerate) b->structureDirty = true;
    SyncBody(*b);
  }
}

// Unlike MarkDirty this takes effect at once, so nothing in the proxy still refers to the height
// samples when it returns. The next Sync builds a new shape.
void PhysicsWorld::DropShapeNow(ColliderProxy& p) {
  Detach(p);
  p.shape.reset();
  p.terrain = HeightfieldQuery{};
  p.shapeDirty = true;
  p.dirty = true;
}

// The heightfield shape sees new heights without a rebuild, but sleeping bodies would not react,
// for instance hanging in the air over lowered ground. Bodies whose boxes touch the changed area
// are woken.
void PhysicsWorld::TerrainHeightsChanged(ColliderProxy& p, const HeightmapRegion& region) {
  if (region.empty() || !p.terrain.heights) return;
  const HeightfieldQuery& h = p.terrain;
  // Triangles next to the changed samples change too: one cell more on each side.
  const float x0 = h.origin.x + static_cast<float>(region.x - 1) * h.spacingX;
  // With origin 0 and spacing 1, a region at x = 10 of width 4 covers samples 10 to 13 and gives
  // the range 9 to 14.
  const float x1 = h.origin.x + static_cast<float>(region.x + region.width) * h.spacingX;
  const float z0 = h.origin.z + static_cast<float>(region.y - 1) * h.spacingZ;
  const float z1 = h.origin.z + static_cast<float>(region.y + region.height) * h.spacingZ;
  const btVector3 mn(x0, h.origin.y, z0), mx(x1, h.origin.y + h.heightScale, z1);
  for (auto& b : bodies_) {
    if (!b->body || !b->inWorld) continue;
    btVector3 bmn, bmx;
    b->body->getAabb(bmn, bmx);
    if (bmn.x() <= mx.x() && bmx.x() >= mn.x() && bmn.y() <= mx.y() && bmx.y() >= mn.y() && bmn.z() <= mx.z() &&
        bmx.z() >= mn.z())
      b->body->activate(true);
  }
}

// ---- the step --------------------------------------------------------------------------

void PhysicsWorld::FixedStep() {
  // Creates missing bodies and applies pending edits, so the moves below act on an up-to-date
  // body.
  Sync();
  for (auto& bp : bodies_) {
    BodyProxy& b = *bp;
    b.movedThisStep = false;
    if (!b.body || !(b.hasMovePosition || b.hasMoveRotation)) continue;
    // Starts from the current pose, so a request for the position alone keeps the rotation, and
    // the reverse.
    btTransform t = b.body->getWorldTransform();
    if (b.hasMovePosition) t.setOrigin(ToBt(b.movePosition));
    if (b.hasMoveRotation) t.setRotation(ToBt(b.moveRotation));
    b.body->setWorldTransform(t);
    // As in SyncBody, a kinematic body keeps its old interpolation pose so that Bullet computes a
    // velocity from the move.
    if (!b.rb->isKinematic_) {
      b.body->setInterpolationWorldTransform(t);
      b.body->activate(true);
    }
    // Requests last for one step. movedThisStep then makes the loop below write the pose back even
    // for a kinematic body.
    b.hasMovePosition = b.hasMoveRotation = false;
    b.movedThisStep = true;
  }
  const float dt = world_.time().fixedDeltaTime;
  // With zero substeps allowed, Bullet takes exactly one step of length dt instead of collecting
  // time and interpolating.
  dynamics_->stepSimulation(dt, 0, dt);
  for (auto& bp : bodies_) {
    BodyProxy& b = *bp;
    if (!b.body) continue;
    const bool dynamic = !b.rb->isKinematic_;
    // Sleeping bodies and kinematic ones that did not move are skipped, since writing an unchanged
    // pose would needlessly mark their colliders as moved.
    if (!((dynamic && b.body->isActive()) || b.movedThisStep)) continue;
    const btTransform& t = b.body->getWorldTransform();
    b.transform->SetPositionAndRotation(FromBt(t.getOrigin()), FromBt(t.getRotation()));
    // Without this the next sync would take the simulated pose for a move made by code and wake
    // the body again.
    b.version = b.transform->version();
  }
  // Brings the query objects to the new poses, which the trigger test below and later queries use.
  Sync();
  UpdateTriggers();
}

// ---- triggers --------------------------------------------------------------------------

namespace {
struct TouchCallback : btCollisionWorld::ContactResultCallback {
  bool touching = false;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Bullet may also report points that are close but still apart, so only zero or negative
    // distance counts as touching.
    if (cp.getDistance() <= 0) touching = true;
    return 0;
  }
};
}  // namespace

// The broadphase supplies pairs of overlapping boxes that passed TriggerFilter, and
// contactPairTest then checks the real shapes.
void PhysicsWorld::UpdateTriggers() {
  queryWorld_->computeOverlappingPairs();
  newPairs_.clear();
  btBroadphasePairArray& arr = queryWorld_->getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < arr.size(); ++i) {
    auto* oa = static_cast<btCollisionObject*>(arr[i].m_pProxy0->m_clientObject);
    auto* ob = static_cast<btCollisionObject*>(arr[i].m_pProxy1->m_clientObject);
    ColliderProxy* a = ProxyOf(oa);
    ColliderProxy* b = ProxyOf(ob);
    if (!a || !b) continue;
    TouchCallback cb;
    queryWorld_->contactPairTest(oa, ob, cb);
    if (!cb.touching) continue;
    // The same two colliders can arrive in either order, so the older one goes first. Otherwise
    // the comparison with the previous step could miss a pair and send a false exit and enter.
    if (b->order < a->order) std::swap(a, b);
    newPairs_.push_back({a->handle, b->handle, a->order, b->order});
  }
  std::sort(newPairs_.begin(), newPairs_.end());
  // After the swap newPairs_ holds the pairs of the previous step. Both lists are sorted, as
  // binary_search requires. If A and B touched before and B and C touch now, B gets a stay, C an
  // enter and a stay, A an exit. Callbacks run during these loops, so nothing they can reach may
  // change either list.
  pairs_.swap(newPairs_);
  const std::vector<TriggerPair>& previous = newPairs_;
  // Enter and stay by pair, then the exits of pairs that separated while both stayed in the world.
  for (const TriggerPair& pair : pairs_) {
    if (!std::binary_search(previous.begin(), previous.end(), pair)) Deliver(pair, TriggerPhase::Enter);
    Deliver(pair, TriggerPhase::Stay);
  }
  for (const TriggerPair& pair : previous)
    if (!std::binary_search(pairs_.begin(), pairs_.end(), pair)) Deliver(pair, TriggerPhase::Exit);
}

void PhysicsWorld::Deliver(const TriggerPair& pair, TriggerPhase phase) {
  // Pairs store handles because any callback may destroy a collider. Each use resolves the handle
  // again, and a collider that has left the world counts as gone.
  auto inWorld = [](ObjectHandle h) -> Collider* {
    auto* c = dynamic_cast<Collider*>(ObjectRegistry::Resolve(h));
    return c && c->proxy_ ? c : nullptr;
  };
  for (int side = 0; side < 2; ++side) {
    Collider* self = inWorld(side == 0 ? pair.a : pair.b);
    Collider* other = inWorld(side == 0 ? pair.b : pair.a);
    // Also ends the delivery when the first side's callbacks removed one of the colliders, so the
    // second side then hears nothing.
    if (!self || !other) return;
    // The trigger's own object and its body's; for the other side its body's object, or its
    // own when it has no body.
    GameObject* own = self->owner();
    GameObject* bodyObject = self->proxy_->body ? self->proxy_->body->rb->owner() : nullptr;
    GameObject* targets[2] = {nullptr, nullptr};
    if (self->proxy_->trigger) {
      targets[0] = own;
      if (bodyObject && bodyObject != own) targets[1] = bodyObject;
    } else {
      targets[0] = bodyObject ? bodyObject : own;
    }
    const ObjectHandle otherHandle = other->handle();
    for (GameObject* target : targets) {
      if (!target) continue;
      // The handles are copied first, because a callback may add or remove components and so
      // invalidate a loop over the object's own list.
      receivers_.clear();
      for (const auto& c : target->components())
        if (dynamic_cast<MonoBehaviour*>(c.get())) receivers_.push_back(c->handle());
      for (std::size_t i = 0; i < receivers_.size(); ++i) {
        const ObjectHandle h = receivers_[i];
        auto* mb = dynamic_cast<MonoBehaviour*>(ObjectRegistry::Resolve(h));
        Collider* o = inWorld(otherHandle);
        // Checked before each call, since an earlier receiver may have destroyed this one or
        // either collider.
        if (!mb || !o || !inWorld(side == 0 ? pair.a : pair.b)) continue;
        World::Guard([&] {
          switch (phase) {
            case TriggerPhase::Enter: mb->OnTriggerEnter(*o); break;
            case TriggerPhase::Stay: mb->OnTriggerStay(*o); break;
            case TriggerPhase::Exit: mb->OnTriggerExit(*o); break;
          }
        });
      }
    }
  }
}

// ---- queries ---------------------------------------------------------------------------

bool PhysicsWorld::Accepts(const ColliderProxy& p, int layerMask, bool hitTriggers) const {
  // The cast to unsigned makes the shift well defined for negative masks: -1 accepts all 32
  // layers.
  if (!((static_cast<std::uint32_t>(layerMask) >> (p.layer & 31)) & 1u)) return false;
  return !p.trigger || hitTriggers;
}

// Returns the distance at which the path leaves the box around all colliders, at most maxDistance,
// or -1 if it misses that box. `dir` must have unit length for the result to be a distance. The
// box is recomputed only after a collider was attached, detached or moved.
float PhysicsWorld::ClampLength(const Vector3& origin, const Vector3& dir, float maxDistance, float inflate) {
  if (boundsDirty_) {
    boundsEmpty_ = true;
    for (auto& p : colliders_) {
      if (!p->inQuery) continue;
      const btBroadphaseProxy* bp = p->query.getBroadphaseHandle();
      if (boundsEmpty_) {
        boundsMin_ = bp->m_aabbMin;
        boundsMax_ = bp->m_aabbMax;
        boundsEmpty_ = false;
      } else {
        boundsMin_.setMin(bp->m_aabbMin);
        boundsMax_.setMax(bp->m_aabbMax);
      }
    }
    boundsDirty_ = false;
  }
  if (boundsEmpty_) return -1;
  // Where the path leaves everything there is: infinite reaches become finite, and long
  // ones keep their precision.
  const float pad = inflate + 1.0f;
  const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {dir.x, dir.y, dir.z};
  float tEnter = 0, tExit = maxDistance;
  for (int i = 0; i < 3; ++i) {
    const float lo = boundsMin_[i] - pad, hi = boundsMax_[i] + pad;
    // A path parallel to this pair of planes either stays between them or misses; dividing would
    // blow up.
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < lo || o[i] > hi) return -1;
      continue;
    }
    float t1 = (lo - o[i]) / d[i], t2 = (hi - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    tEnter = std::max(tEnter, t1);
    tExit = std::min(tExit, t2);
  }
  // With x bounds of -10 to 10 and a pad of 1, a ray from x = -20 along +x enters at 9 and leaves
  // at 31, so an infinite reach becomes 31. With maxDistance 5 the entry lies beyond the end and
  // the result is -1.
  if (tEnter > tExit) return -1;
  return tExit;
}

// Compares boxes only, so callers still have to test layers, triggers and the exact shape. The
// previous content of `out` is discarded.
void PhysicsWorld::GatherCandidates(const btVector3& mn, const btVector3& mx, std::vector<ColliderProxy*>& out) {
  struct Gather : btBroadphaseAabbCallback {
    std::vector<ColliderProxy*>* out;
    bool process(const btBroadphaseProxy* proxy) override {
      if (ColliderProxy* p = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject))) out->push_back(p);
      return true;
    }
  } cb;
  out.clear();
  cb.out = &out;
  queryBroadphase_->aabbTest(mn, mx, cb);
}

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance, int layerMask,
                              QueryTriggerInteraction qti, std::vector<QueryHit>& out) {
  out.clear();
  Sync();
  // Written as a negation so that a NaN distance is rejected too.
  if (layerMask == 0 || !(maxDistance > 0)) return;
  const float reach = ClampLength(origin, dir, maxDistance, 0);
  if (!(reach > 0)) return;
  // A little beyond the end, so a hit exactly at maxDistance counts; later ones are dropped.
  const float length = reach + 1e-4f * (1.0f + reach);
  const bool hitTriggers = qti == QueryTriggerInteraction::Collide ||
                           (qti == QueryTriggerInteraction::UseGlobal && PhysicsSettings::Get().queriesHitTriggers);
  struct Callback : btCollisionWorld::RayResultCallback {
    PhysicsWorld* self;
    std::vector<QueryHit>* out;
    Vector3 origin;
    float length;
    int mask;
    bool hitTriggers;
    std::uint64_t stamp;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const ColliderProxy* p = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      return p && self->Accepts(*p, mask, hitTriggers);
    }
    // m_closestHitFraction is never lowered here, so a near hit does not hide the colliders behind
    // it. The returned fraction only narrows the search among further triangles of the same
    // object.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      ColliderProxy* p = ProxyOf(r.m_collisionObject);
      if (!p) return m_closestHitFraction;
      // A ray that starts inside a solid does not hit it.
      if (p->kind != ColliderKind::Terrain && p->collider->ClosestPoint(origin).Equals(origin)) return m_closestHitFraction;
      const float distance = r.m_hitFraction * length;
      btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      if (n.length2() > 0) n.normalize();
      QueryHit h{distance, p->order, p, Vector3(), FromBt(n)};
      // A heightfield can report several triangles in one cast. The stamp shows that this proxy
      // already has an entry for the present query, and only the nearer hit is kept. Raising
      // queryStamp_ for each cast spares resetting all proxies.
      if (p->queryStamp == stamp) {
        QueryHit& old = (*out)[static_cast<std::size_t>(p->queryIndex)];
        if (distance < old.distance) old = h;
        return old.distance / length;
      }
      p->queryStamp = stamp;
      p->queryIndex = static_cast<int>(out->size());
      out->push_back(h);
      return r.m_hitFraction;
    }
  } cb;
  cb.self = this;
  cb.out = &out;
  cb.origin = origin;
  cb.length = length;
  cb.mask = layerMask;
  cb.hitTriggers = hitTriggers;
  cb.stamp = ++queryStamp_;
  // Affects triangle shapes: a ray that comes from below passes through the terrain.
  cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
  queryWorld_->rayTest(ToBt(origin), ToBt(origin + dir * length), cb);
  // For a reach of 10 the ray is 10.0011 long; a hit at 10.0005 is dropped here, one at exactly 10
  // is kept.
  std::erase_if(out, [reach](const QueryHit& h) { return h.distance > reach; });
  for (QueryHit& h : out) h.point = origin + dir * h.distance;
  SortHits(out);
}

void PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& dir, float maxDistance,
                                 int layerMask, QueryTriggerInteraction qti, bool genericTerrainSweep,
                                 std::vector<QueryHit>& out) {
  out.clear();
  Sync();
  // A distance of 0 is allowed, unlike in RaycastAll: the sphere is then tested at its starting
  // place only.
  if (layerMask == 0 || maxDistance < 0) return;
  const bool still = dir.x == 0 && dir.y == 0 && dir.z == 0;
  float reach = 0;
  // A path that misses the bounds gives -1, which becomes 0 so that the overlap test at the start
  // still runs.
  if (!still && maxDistance > 0) reach = std::max(ClampLength(origin, dir, maxDistance, radius), 0.0f);
  // A little beyond the end, so a contact exactly at maxDistance counts; later ones are dropped.
  const float length = reach > 0 ? reach + 1e-4f * (1.0f + reach) : 0.0f;
  const bool hitTriggers = qti == QueryTriggerInteraction::Collide ||
                           (qti == QueryTriggerInteraction::UseGlobal && PhysicsSettings::Get().queriesHitTriggers);
  const Vector3 end = origin + dir * length;
  const btVector3 r(radius, radius, radius);
  btVector3 mn = ToBt(origin), mx = ToBt(origin);
  mn.setMin(ToBt(end));
  mx.setMax(ToBt(end));
  // The search box encloses the sphere at both ends and so the whole sweep between them.
  GatherCandidates(mn - r, mx + r, candidates_);
  btSphereShape sphere(std::max(radius, 1e-6f));
  const btTransform from(btQuaternion::getIdentity(), ToBt(origin)), to(btQuaternion::getIdentity(), ToBt(end));
  const float r2 = radius * radius;
  for (ColliderProxy* p : candidates_) {
    if (!Accepts(*p, layerMask, hitTriggers)) continue;
    // Terrain normally uses the heightfield's own sweep. With genericTerrainSweep it goes through
    // Bullet's convex sweep below, like any other shape, but without the overlap test at the
    // start.
    if (p->kind == ColliderKind::Terrain && !genericTerrainSweep) {
      HeightfieldQuery::Hit h;
      if (p->terrain.SphereCast(origin, dir, length, radius, h)) out.push_back({h.distance, p->order, p, h.point, h.normal});
      continue;
    }
    if (p->kind != ColliderKind::Terrain) {
      const Vector3 cp = p->collider->ClosestPoint(origin);
      // A collider already touched at the start is reported with distance 0, its closest point and
      // a normal against the motion, and is not swept.
      if ((cp - origin).sqrMagnitude() <= r2) {
        out.push_back({0, p->order, p, cp, -dir});
        continue;
      }
    }
    if (still || length <= 0) continue;
    btCollisionWorld::ClosestConvexResultCallback cb(from.getOrigin(), to.getOrigin());
    // Each collider is swept alone with a fresh callback. One shared closest-hit callback would
    // return only the nearest collider.
    btCollisionWorld::objectQuerySingle(&sphere, from, to, &p->query, p->query.getCollisionShape(),
                                        p->query.getWorldTransform(), cb, 0);
    if (!cb.hasHit()) continue;
    btVector3 n = cb.m_hitNormalWorld;
    if (n.length2() > 0) n.normalize();
    out.push_back({cb.m_closestHitFraction * length, p->order, p, FromBt(cb.m_hitPointWorld), FromBt(n)});
  }
  std::erase_if(out, [reach](const QueryHit& h) { return h.distance > reach; });
  SortHits(out);
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction qti,
                                 std::vector<ColliderProxy*>& out) {
  out.clear();
  Sync();
  if (layerMask == 0) return;
  const bool hitTriggers = qti == QueryTriggerInteraction::Collide ||
                           (qti == QueryTriggerInteraction::UseGlobal && PhysicsSettings::Get().queriesHitTriggers);
  const btVector3 r(radius, radius, radius);
  GatherCandidates(ToBt(center) - r, ToBt(center) + r, candidates_);
  for (ColliderProxy* p : candidates_) {
    if (!Accepts(*p, layerMask, hitTriggers)) continue;
    // For other shapes the closest point of a collider to a centre inside it is taken as the
    // centre itself, so the distance is 0 and the test holds even for radius 0.
    const bool overlaps = p->kind == ColliderKind::Terrain
                              ? p->terrain.Overlaps(center, radius)
                              : (p->collider->ClosestPoint(center) - center).sqrMagnitude() <= radius * radius;
    if (overlaps) out.push_back(p);
  }
  std::sort(out.begin(), out.end(), [](const ColliderProxy* a, const ColliderProxy* b) { return a->order < b->order; });
}

void PhysicsWorld::ToRaycastHit(const QueryHit& h, RaycastHit& out) {
  const ColliderProxy& p = *h.proxy;
  out.collider = Ref<Collider>(p.collider);
  out.point = h.point;
  out.normal = h.normal;
  out.distance = h.distance;
  out.textureCoord = Vector2(0, 0);
  if (p.kind == ColliderKind::Terrain && p.terrain.resolution > 1) {
    const float cells = static_cast<float>(p.terrain.resolution - 1);
    const Vector3 local = h.point - p.terrain.origin;
    // Maps the point to 0..1 across the terrain: with resolution 513 and spacing 2 the side is
    // 1024 long, so 512 units from the origin gives 0.5.
    out.textureCoord = Vector2(local.x / (p.terrain.spacingX * cells), local.z / (p.terrain.spacingZ * cells));
  }
  // A collider on a body reports the body's transform, not its own, so a hit on a child leads to
  // the object that moves.
  if (p.body) {
    out.rigidbody = Ref<Rigidbody>(p.body->rb);
    out.transform = Ref<Transform>(p.body->transform);
  } else {
    out.rigidbody = {};
    out.transform = Ref<Transform>(p.transform);
  }
}

Bounds PhysicsWorld::ColliderBounds(const ColliderProxy& p) {
  // The box comes from the broadphase and is as old as the last sync. A collider outside the query
  // world gets default bounds.
  if (!p.inQuery) return Bounds();
  const btBroadphaseProxy* bp = p.query.getBroadphaseHandle();
  Bounds b;
  b.SetMinMax(FromBt(bp->m_aabbMin), FromBt(bp->m_aabbMax));
  return b;
}

// ---- bodies ----------------------------------------------------------------------------

Vector3 PhysicsWorld::BodyVelocity(const BodyProxy& b) const {
  // Until SyncBody has created the Bullet body, the component's field holds the value.
  return b.body ? FromBt(b.body->getLinearVelocity()) : b.rb->velocity_;
}

void PhysicsWorld::SetBodyVelocity(BodyProxy& b, const Vector3& v) {
  // The field is written in any case, so a velocity set before the body exists is picked up when
  // SyncBody creates it. On a kinematic body only the field changes.
  b.rb->velocity_ = v;
  if (b.body && !b.rb->isKinematic_) {
    b.body->setLinearVelocity(ToBt(v));
    b.body->activate(true);
  }
}

Vector3 PhysicsWorld::BodyAngularVelocity(const BodyProxy& b) const {
  return b.body ? FromBt(b.body->getAngularVelocity()) : b.rb->angularVelocity_;
}

void PhysicsWorld::SetBodyAngularVelocity(BodyProxy& b, const Vector3& v) {
  b.rb->angularVelocity_ = v;
  if (b.body && !b.rb->isKinematic_) {
    b.body->setAngularVelocity(ToBt(v));
    b.body->activate(true);
  }
}

void PhysicsWorld::AddBodyForce(BodyProxy& b, const Vector3& f, ForceMode mode, bool torque) {
  // Pending changes of mass, constraints or solids are applied first, because the calls below
  // depend on them.
  if (b.dirty || b.structureDirty || !b.body) SyncBody(b);
  if (b.rb->isKinematic_) return;
  btRigidBody& body = *b.body;
  const btVector3 v = ToBt(f);
  const float mass = b.rb->mass_;
  const float dt = world_.time().fixedDeltaTime;
  // Force and acceleration act over one step; impulses and velocity changes at once.
  if (!torque) {
    // For mass 2, a step of 0.02 and a value of 10, the speed changes by 0.1 with Force, 0.2 with
    // Acceleration, 5 with Impulse and 10 with VelocityChange. The last one sets the velocity
    // directly, so it has to apply the locked axes itself.
    switch (mode) {
      case ForceMode::Force: body.applyCentralForce(v); break;
      case ForceMode::Acceleration: body.applyCentralForce(v * mass); break;
      case ForceMode::Impulse: body.applyCentralImpulse(v); break;
      case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + v * body.getLinearFactor()); break;
    }
  } else {
    switch (mode) {
      case ForceMode::Force: body.applyTorque(v); break;
      // Multiplied by dt and added as velocity at once, which makes the result independent of the
      // inertia.
      case ForceMode::Acceleration: body.setAngularVelocity(body.getAngularVelocity() + v * dt * body.getAngularFactor()); break;
      case ForceMode::Impulse: body.applyTorqueImpulse(v); break;
      case ForceMode::VelocityChange: body.setAngularVelocity(body.getAngularVelocity() + v * body.getAngularFactor()); break;
    }
  }
  // A sleeping body is not integrated, so the force would have no effect without waking it.
  body.activate(true);
}

bool PhysicsWorld::BodySleeping(const BodyProxy& b) const {
  return b.body && b.body->getActivationState() == ISLAND_SLEEPING;
}

// Putting to sleep is ignored for bodies that must stay awake, which SyncBody marks with
// DISABLE_DEACTIVATION: kinematic ones and those with triggers.
void PhysicsWorld::SetBodyAwake(BodyProxy& b, bool awake) {
  if (!b.body) return;
  if (awake) b.body->activate(true);
  else if (b.body->getActivationState() != DISABLE_DEACTIVATION) {
    b.body->setActivationState(ISLAND_SLEEPING);
    // Clearing the velocities keeps the body from resuming its old motion when something wakes it.
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    b.body->setAngularVelocity(btVector3(0, 0, 0));
  }
}

}  // namespace engine
