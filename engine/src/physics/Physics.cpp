/*
 * Serves the static physics queries by checking the arguments, finding the running world and
 * having its PhysicsWorld fill a scratch list, which is then turned into the caller's kind of
 * result. Rays, Sweeps and Overlaps do the first part and return a pointer to that list, or null
 * when the query could not run; First, All and Into do the conversion for casts. The lists belong
 * to the world and are reused, so results must be copied out before another query runs. Gravity,
 * trigger and layer settings live in one shared PhysicsSettings object instead and need no world.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/src/physics/GenericSweep.h"
#include "engine/src/physics/PhysicsSettings.h"
#include "engine/src/physics/PhysicsWorld.h"

namespace engine {

// The object is created on first use and shared by all callers, so the settings can be changed
// before a world exists.
PhysicsSettings& PhysicsSettings::Get() {
  static PhysicsSettings settings;
  return settings;
}

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The shared checks of every query: finite origin and direction, a distance that is a number
// (+infinity means unlimited), a finite radius of at least 0.
bool Valid(const char* query, const Vector3& origin, const Vector3& direction, float maxDistance, float radius) {
  // A zero direction passes this check, because it is finite; Rays and Sweeps deal with it after
  // normalizing.
  if (Finite(origin) && Finite(direction) && !std::isnan(maxDistance) && std::isfinite(radius) && radius >= 0)
    return true;
  Debug::LogWarning(std::string("Physics.") + query +
                    ": origin, direction and radius must be finite and maxDistance a number; no hit reported.");
  return false;
}

// The running world's physics; with none, an error and no hit.
PhysicsWorld* PhysicsOf(const char* query) {
  World* world = World::Find(nullptr);
  if (!world) {
    Debug::LogError(std::string("Physics.") + query + ": no world is running; no hit reported.");
    return nullptr;
  }
  return &world->GetSystem<PhysicsWorld>();
}

// Works in double because squaring a large float component would overflow: 1e30 squared is 1e60,
// far beyond float but well within double. Tiny components do not vanish either, so the zero
// result stands for a direction that really is zero.
Vector3 Unit(const Vector3& d) {
  const double x = d.x, y = d.y, z = d.z;
  const double m = std::sqrt(x * x + y * y + z * z);
  if (m == 0) return {0, 0, 0};
  return {static_cast<float>(x / m), static_cast<float>(y / m), static_cast<float>(z / m)};
}

// Null means the query did not run, while an empty list means it ran and hit nothing; the
// converters below report no hits for both. The returned list is the world's hitScratch, which the
// next cast overwrites.
std::vector<QueryHit>* Rays(const Vector3& origin, const Vector3& direction, float maxDistance, int mask,
                            QueryTriggerInteraction qti, const char* query) {
  if (!Valid(query, origin, direction, maxDistance, 0)) return nullptr;
  PhysicsWorld* w = PhysicsOf(query);
  if (!w) return nullptr;
  const Vector3 dir = Unit(direction);
  // A zero vector gives no line to follow, so the query ends without a hit and without a warning.
  if (dir.x == 0 && dir.y == 0 && dir.z == 0) return nullptr;
  w->RaycastAll(origin, dir, maxDistance, mask, qti, w->hitScratch);
  return &w->hitScratch;
}

// Shares its checks and its scratch list with the ray path. generic is handed to SphereCastAll to
// choose the kind of sweep, and has no effect when the radius is 0.
std::vector<QueryHit>* Sweeps(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                              int mask, QueryTriggerInteraction qti, const char* query, bool generic = false) {
  if (!Valid(query, origin, direction, maxDistance, radius)) return nullptr;
  PhysicsWorld* w = PhysicsOf(query);
  if (!w) return nullptr;
  if (radius == 0) {
    // A sphere of no size is a ray.
    const Vector3 dir = Unit(direction);
    if (dir.x == 0 && dir.y == 0 && dir.z == 0) return nullptr;
    w->RaycastAll(origin, dir, maxDistance, mask, qti, w->hitScratch);
  } else {
    // Here a zero direction is passed on as the zero vector, while the ray branch above returns
    // null for it.
    w->SphereCastAll(origin, radius, Unit(direction), maxDistance, mask, qti, generic, w->hitScratch);
  }
  return &w->hitScratch;
}

// Takes the front of the list, so it depends on the world's casts putting the hit to report first.
bool First(std::vector<QueryHit>* hits, RaycastHit& hitInfo) {
  if (!hits || hits->empty()) {
    // Cleared on a miss, so that a caller who reuses the struct does not read an earlier hit.
    hitInfo = RaycastHit{};
    return false;
  }
  PhysicsWorld::ToRaycastHit(hits->front(), hitInfo);
  return true;
}

std::vector<RaycastHit> All(std::vector<QueryHit>* hits) {
  std::vector<RaycastHit> out;
  if (!hits) return out;
  out.resize(hits->size());
  for (std::size_t i = 0; i < hits->size(); ++i) PhysicsWorld::ToRaycastHit((*hits)[i], out[i]);
  return out;
}

// Copies as many hits as fit and leaves the rest of results untouched: 5 hits and room for 3
// return 3. A count equal to the span's size may therefore mean that hits were left out. Null
// gives 0.
int Into(std::vector<QueryHit>* hits, std::span<RaycastHit> results) {
  if (!hits) return 0;
  const std::size_t n = std::min(hits->size(), results.size());
  for (std::size_t i = 0; i < n; ++i) PhysicsWorld::ToRaycastHit((*hits)[i], results[i]);
  return static_cast<int>(n);
}

// Must pass before a layer is used as an array index or shift count, since both are undefined
// outside 0..31.
bool ValidLayer(int layer) {
  if (layer >= 0 && layer <= 31) return true;
  Debug::LogError("Layer numbers must be between 0 and 31.");
  return false;
}

}  // namespace

Vector3 Physics::gravity() { return PhysicsSettings::Get().gravity; }
void Physics::set_gravity(const Vector3& value) {
  // One bad component rejects the whole vector, and the previous gravity stays in force.
  if (!Finite(value)) {
    Debug::LogWarning("Physics.gravity must be finite; the value is ignored.");
    return;
  }
  PhysicsSettings::Get().gravity = value;
}
bool Physics::queriesHitTriggers() { return PhysicsSettings::Get().queriesHitTriggers; }
void Physics::set_queriesHitTriggers(bool value) { PhysicsSettings::Get().queriesHitTriggers = value; }

// The setting is symmetric, so each layer's row gets the other's bit. Ignoring layers 4 and 5
// clears bit 5 in row 4 and bit 4 in row 5; giving the same layer twice changes its own bit.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) return;
  auto& s = PhysicsSettings::Get();
  const std::uint32_t before1 = s.collides[layer1], before2 = s.collides[layer2];
  if (ignore) {
    s.collides[layer1] &= ~(1u << layer2);
    s.collides[layer2] &= ~(1u << layer1);
  } else {
    s.collides[layer1] |= 1u << layer2;
    s.collides[layer2] |= 1u << layer1;
  }
  // The counter moves only when a row really changed, so repeating a setting does not look like a
  // new one to code that compares generations.
  if (before1 != s.collides[layer1] || before2 != s.collides[layer2]) ++s.generation;
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  // An invalid layer logs an error and reads as not ignored.
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
  return !PhysicsSettings::Get().LayersCollide(layer1, layer2);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
  RaycastHit hit;
  // The hit is filled and thrown away, which keeps this form in step with the one that returns
  // details.
  return Raycast(origin, direction, hit, maxDistance, layerMask, q);
}
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
  return First(Rays(origin, direction, maxDistance, layerMask, q, "Raycast"), hitInfo);
}
bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  // The Ray overloads only unpack the ray and forward, so checks and messages stay in the vector
  // forms.
  return Raycast(ray.origin(), ray.direction(), maxDistance, layerMask, q);
}
bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
  return Raycast(ray.origin(), ray.direction(), hitInfo, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction q) {
  return All(Rays(origin, direction, maxDistance, layerMask, q, "RaycastAll"));
}
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
  return RaycastAll(ray.origin(), ray.direction(), maxDistance, layerMask, q);
}
int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance, int layerMask, QueryTriggerInteraction q) {
  // The caller supplies the storage, and the hits pass through the world's reused list, so no
  // result vector is built here as in RaycastAll.
  return Into(Rays(origin, direction, maxDistance, layerMask, q, "RaycastNonAlloc"), results);
}
int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction q) {
  return RaycastNonAlloc(ray.origin(), ray.direction(), results, maxDistance, layerMask, q);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                         float maxDistance, int layerMask, QueryTriggerInteraction q) {
  // The whole sweep list is gathered even though only its front is reported.
  return First(Sweeps(origin, radius, direction, maxDistance, layerMask, q, "SphereCast"), hitInfo);
}
bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance, int layerMask,
                         QueryTriggerInteraction q) {
  return SphereCast(ray.origin(), radius, ray.direction(), hitInfo, maxDistance, layerMask, q);
}
std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask, QueryTriggerInteraction q) {
  return All(Sweeps(origin, radius, direction, maxDistance, layerMask, q, "SphereCastAll"));
}
std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                                               QueryTriggerInteraction q) {
  return SphereCastAll(ray.origin(), radius, ray.direction(), maxDistance, layerMask, q);
}
int Physics::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                std::span<RaycastHit> results, float maxDistance, int layerMask,
                                QueryTriggerInteraction q) {
  return Into(Sweeps(origin, radius, direction, maxDistance, layerMask, q, "SphereCastNonAlloc"), results);
}
int Physics::SphereCastNonAlloc(const Ray& ray, float radius, std::span<RaycastHit> results, float maxDistance,
                                int layerMask, QueryTriggerInteraction q) {
  return SphereCastNonAlloc(ray.origin(), radius, ray.direction(), results, maxDistance, layerMask, q);
}

namespace {
std::vector<ColliderProxy*>* Overlaps(const Vector3& position, float radius, int layerMask,
                                      QueryTriggerInteraction q, const char* query) {
  // The zero direction and distance are fillers that always pass, so only the position and radius
  // are really tested.
  if (!Valid(query, position, Vector3(0, 0, 0), 0, radius)) return nullptr;
  PhysicsWorld* w = PhysicsOf(query);
  if (!w) return nullptr;
  // Uses a list of its own, so an overlap query leaves the hits in hitScratch alone.
  w->OverlapSphere(position, radius, layerMask, q, w->overlapScratch);
  return &w->overlapScratch;
}
}  // namespace

std::vector<Ref<Collider>> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                                  QueryTriggerInteraction q) {
  std::vector<Ref<Collider>> out;
  // A query that could not run gives the same empty vector as one that found nothing.
  if (auto* found = Overlaps(position, radius, layerMask, q, "OverlapSphere"))
    for (ColliderProxy* p : *found) out.emplace_back(p->collider);
  return out;
}
int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Ref<Collider>> results,
                                   int layerMask, QueryTriggerInteraction q) {
  auto* found = Overlaps(position, radius, layerMask, q, "OverlapSphereNonAlloc");
  if (!found) return 0;
  const std::size_t n = std::min(found->size(), results.size());
  // Only the first n entries are assigned; references beyond them keep what they held before the
  // call.
  for (std::size_t i = 0; i < n; ++i) results[i] = Ref<Collider>((*found)[i]->collider);
  return static_cast<int>(n);
}
bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction q) {
  auto* found = Overlaps(position, radius, layerMask, q, "CheckSphere");
  // False covers both an empty sphere and a query that could not run, so it does not prove that
  // the space is free.
  return found && !found->empty();
}

void Physics::SyncTransforms() {
  // Does nothing when no world is found.
  if (World* world = World::Find("Physics.SyncTransforms")) world->GetSystem<PhysicsWorld>().Sync();
}

int detail::GenericSphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                      std::span<RaycastHit> results, float maxDistance, int layerMask,
                                      QueryTriggerInteraction q) {
  // Takes the same path as Physics::SphereCastNonAlloc except for the final true, so the two
  // differ only in the sweep chosen. Warnings carry the public query's name, and a radius of 0
  // still becomes a ray, where both give the same results.
  return Into(Sweeps(origin, radius, direction, maxDistance, layerMask, q, "SphereCastNonAlloc", true), results);
}

}  // namespace engine
