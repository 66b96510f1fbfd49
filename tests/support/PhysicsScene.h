#pragma once
// A headless world with helpers that build physics scenes: boxes, spheres, capsules, bodies
// and terrains from a height function.
#include <functional>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainCollider.h"
#include "engine/terrain/TerrainData.h"
#include "tests/support/HeadlessWorld.h"

namespace testing_support {

class PhysicsScene : public HeadlessWorld {
 protected:
  engine::Ref<engine::BoxCollider> Box(const engine::Vector3& center, const engine::Vector3& size, int layer = 0,
                                       const std::string& name = "Box");
  engine::Ref<engine::SphereCollider> Sphere(const engine::Vector3& center, float radius, int layer = 0,
                                             const std::string& name = "Sphere");
  engine::Ref<engine::CapsuleCollider> Capsule(const engine::Vector3& center, float radius, float height,
                                               int layer = 0, const std::string& name = "Capsule");
  // A terrain whose height at normalised (u, v) is height(u, v) (0..1).
  engine::Ref<engine::TerrainCollider> Terrain(const engine::Vector3& position, int resolution,
                                               const engine::Vector3& size,
                                               const std::function<float(float, float)>& height, int layer = 0,
                                               const std::string& name = "Terrain");
  // A dynamic body with a box collider.
  engine::Ref<engine::Rigidbody> BoxBody(const engine::Vector3& center, const engine::Vector3& size, int layer = 0,
                                         const std::string& name = "Body");
  void FixedSteps(int n) { Steps(n, 0.02); }
};

}  // namespace testing_support
