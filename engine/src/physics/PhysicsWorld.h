#pragma once
// The physics of one World, on Bullet. Two Bullet worlds serve it:
// - the dynamics world holds the rigid bodies (each a compound of its solid colliders) and
//   the static solid colliders, and resolves contacts;
// - the query world holds one object per collider, triggers included, placed where its
//   transform is; ray and sphere casts, overlaps and trigger pairs are answered there, so
//   every hit names exactly one collider.
// Both follow the scene by polling each collider's transform version (and layer) before a
// step and before each query.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/src/physics/HeightfieldQuery.h"
#include "engine/math/Bounds.h"
#include "engine/physics/HeightmapRegion.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class GameObject;
struct BodyProxy;
enum class ForceMode;

enum class ColliderKind { Box, Sphere, Capsule, Terrain };
// What a trigger pair's delivery calls: enter when the pair begins, stay every step it
// lasts, exit when it ends.
enum class TriggerPhase { Enter, Stay, Exit };

struct ColliderProxy {
  Collider* collider = nullptr;
  Transform* transform = nullptr;
  GameObject* object = nullptr;
  ObjectHandle handle;
  ColliderKind kind = ColliderKind::Box;
  std::uint64_t order = 0;

  // State at the last sync.
  std::uint32_t version = 0;
  int layer = 0;
  bool trigger = false;
  bool dirty = true;       // attachment, pose and filters to redo
  bool shapeDirty = true;  // shape to rebuild
  std::uint64_t generation = ~0ull;

  std::unique_ptr<btCollisionShape> shape;
  btCollisionObject query;  // in the query world while `inQuery`
  bool inQuery = false;
  std::unique_ptr<btCollisionObject> fixed;  // a static solid in the dynamics world
  BodyProxy* body = nullptr;
  int childIndex = -1;
  bool countedTrigger = false;
  btTransform localToBody;
  Vector3 scale{1, 1, 1};
  HeightfieldQuery terrain;  // terrain colliders

  // Scratch of a running query: one hit per collider.
  std::uint64_t queryStamp = 0;
  int queryIndex = -1;
};

struct BodyProxy {
  Rigidbody* rb = nullptr;
  Transform* transform = nullptr;
  ObjectHandle handle;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderProxy*> solids;  // compound children, in order
  int triggers = 0;
  bool inWorld = false;
  bool dirty = true;           // mass, flags, factors
  bool structureDirty = true;  // compound children
  std::uint32_t version = 0;
  bool versionKnown = false;
  bool hasMovePosition = false;
  bool hasMoveRotation = false;
  bool movedThisStep = false;
  Vector3 movePosition;
  Quaternion moveRotation;
  std::uint32_t layerBits = 0;
};

struct QueryHit {
  float distance = 0;
  std::uint64_t order = 0;
  ColliderProxy* proxy = nullptr;
  Vector3 point;
  Vector3 normal;
};

class PhysicsWorld : public FrameSystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  void FixedStep() override;

  void Add(Collider& collider, ColliderKind kind);
  void Remove(Collider& collider);
  void MarkDirty(Collider& collider, bool shape);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void MarkDirty(Rigidbody& body);
  // A terrain's heights changed in place: wake the bodies over the region.
  void TerrainHeightsChanged(ColliderProxy& proxy, const HeightmapRegion& region);
  // A terrain's array moved or went: take its shape out of both worlds now.
  void DropShapeNow(ColliderProxy& proxy);

  void Sync();

  // Queries. Results are sorted by distance, then collider creation order.
  void RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance, int layerMask,
                  QueryTriggerInteraction qti, std::vector<QueryHit>& out);
  void SphereCastAll(const Vector3& origin, float radius, const Vector3& dir, float maxDistance, int layerMask,
                     QueryTriggerInteraction qti, bool genericTerrainSweep, std::vector<QueryHit>& out);
  void OverlapSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction qti,
                     std::vector<ColliderProxy*>& out);
  static void ToRaycastHit(const QueryHit& h, RaycastHit& out);

  // Body state for Rigidbody's accessors.
  Vector3 BodyVelocity(const BodyProxy& b) const;
  void SetBodyVelocity(BodyProxy& b, const Vector3& v);
  Vector3 BodyAngularVelocity(const BodyProxy& b) const;
  void SetBodyAngularVelocity(BodyProxy& b, const Vector3& v);
  void AddBodyForce(BodyProxy& b, const Vector3& f, ForceMode mode, bool torque);
  bool BodySleeping(const BodyProxy& b) const;
  void SetBodyAwake(BodyProxy& b, bool awake);

  Bounds ColliderBounds(const ColliderProxy& p);

  // Scratch shared by the static query functions.
  std::vector<QueryHit> hitScratch;
  std::vector<ColliderProxy*> overlapScratch;

 private:
  struct TriggerPair {
    ObjectHandle a, b;
    std::uint64_t orderA = 0, orderB = 0;
    friend bool operator<(const TriggerPair& x, const TriggerPair& y) {
      return x.orderA != y.orderA ? x.orderA < y.orderA : x.orderB < y.orderB;
    }
    friend bool operator==(const TriggerPair& x, const TriggerPair& y) { return x.a == y.a && x.b == y.b; }
  };

  void SyncCollider(ColliderProxy& p, bool recheckAttachment);
  void SyncBody(BodyProxy& b);
  void BuildShape(ColliderProxy& p);
  void Detach(ColliderProxy& p);
  void Attach(ColliderProxy& p);
  btTransform ColliderPose(const ColliderProxy& p) const;
  btTransform LocalToBody(const ColliderProxy& p, const BodyProxy& b) const;
  BodyProxy* FindBody(const ColliderProxy& p) const;
  void RemoveBodyFromWorld(BodyProxy& b);
  void UpdateTriggers();
  void Deliver(const TriggerPair& pair, TriggerPhase phase);
  bool Accepts(const ColliderProxy& p, int layerMask, bool hitTriggers) const;
  float ClampLength(const Vector3& origin, const Vector3& dir, float maxDistance, float inflate);
  void GatherCandidates(const btVector3& mn, const btVector3& mx, std::vector<ColliderProxy*>& out);

  World& world_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dynDispatcher_;
  std::unique_ptr<btDbvtBroadphase> dynBroadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::unique_ptr<btCollisionDispatcher> queryDispatcher_;
  std::unique_ptr<btDbvtBroadphase> queryBroadphase_;
  std::unique_ptr<btCollisionWorld> queryWorld_;
  std::unique_ptr<btOverlapFilterCallback> contactFilter_;
  std::unique_ptr<btOverlapFilterCallback> triggerFilter_;

  std::vector<std::unique_ptr<ColliderProxy>> colliders_;
  std::vector<std::unique_ptr<BodyProxy>> bodies_;
  bool attachmentsDirty_ = false;
  std::uint64_t generation_ = ~0ull;
  std::uint64_t queryStamp_ = 0;
  Vector3 gravity_{0, 0, 0};
  bool gravityKnown_ = false;
  std::vector<TriggerPair> pairs_, newPairs_;
  std::vector<ColliderProxy*> candidates_;
  std::vector<ObjectHandle> receivers_;
  bool boundsDirty_ = true;
  btVector3 boundsMin_{0, 0, 0}, boundsMax_{0, 0, 0};
  bool boundsEmpty_ = true;
};

}  // namespace engine
