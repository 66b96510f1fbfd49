#pragma once
// Scene queries and the physics settings. Queries see every collider that is enabled on an
// active object, at its current pose, and every height write made so far. Invalid input (NaN
// or infinite positions, directions, radii or distances) gives no hit and a warning.
#include <span>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;  // -5
  static constexpr int AllLayers = -1;

  static Vector3 gravity();
  static void set_gravity(const Vector3& value);
  // Whether UseGlobal queries report triggers (default true).
  static bool queriesHitTriggers();
  static void set_queriesHitTriggers(bool value);

  // The collision matrix: contacts and trigger pairs between the two layers. Layers outside
  // 0..31 log an error.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // Closest hit. Rays that start inside a collider do not hit that collider.
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
                      float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);

  // Every collider hit, one hit each, nearest first (ties by collider creation order).
  static std::vector<RaycastHit> RaycastAll(
      const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
      int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(
      const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  // The nearest hits that fit into results; returns how many were written.
  static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
                             int layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);

  // Sphere sweeps: one hit per collider, its earliest contact. A collider that the sphere
  // overlaps at the origin is reported at distance 0 with normal -direction and its point
  // nearest to the origin. A zero direction reports only those overlaps.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                         float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  static bool SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> SphereCastAll(
      const Vector3& origin, float radius, const Vector3& direction, float maxDistance = Mathf::Infinity,
      int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> SphereCastAll(
      const Ray& ray, float radius, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  static int SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
                                int layerMask = DefaultRaycastLayers,
                                QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  static int SphereCastNonAlloc(const Ray& ray, float radius, std::span<RaycastHit> results,
                                float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                                QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);

  // Colliders touching or inside the sphere, in creation order.
  static std::vector<Ref<Collider>> OverlapSphere(
      const Vector3& position, float radius, int layerMask = AllLayers,
      QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Ref<Collider>> results,
                                   int layerMask = AllLayers,
                                   QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(const Vector3& position, float radius, int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);

  // Brings the physics world up to date with every transform now (queries and steps do it
  // themselves).
  static void SyncTransforms();
};

}  // namespace engine
