#pragma once
// One hit of a ray or sphere cast.
#include "engine/base/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Ref<Collider> collider;
  Vector3 point;        // world space; for a sphere that starts overlapping, the collider's
                        // point nearest to the cast's origin
  Vector3 normal;       // surface normal; minus the cast direction for a starting overlap
  float distance = 0;   // along the cast; 0 for a starting overlap
  Vector2 textureCoord; // terrain hits: the hit's position over the terrain, 0..1 on x and z
  Ref<Transform> transform;  // the attached body's transform when there is one, else the collider's
  Ref<Rigidbody> rigidbody;
};

}  // namespace engine
