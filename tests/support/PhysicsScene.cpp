/*
 * Builds the colliders and bodies of a physics test in the fixture's world, one new game object
 * per call. Each helper sets the layer and position on the object before it adds the collider,
 * then gives the collider its dimensions and returns the component, from which a test can reach
 * the object.
 */
#include "tests/support/PhysicsScene.h"

#include "tests/support/rigs/TerrainFromFunction.h"

using namespace engine;

namespace testing_support {

Ref<BoxCollider> PhysicsScene::Box(const Vector3& center, const Vector3& size, int layer, const std::string& name) {
  auto go = NewObject(name);
  go->set_layer(layer);
  go->transform()->set_position(center);
  auto box = go->AddComponent<BoxCollider>();
  box->set_size(size);
  return box;
}

Ref<SphereCollider> PhysicsScene::Sphere(const Vector3& center, float radius, int layer, const std::string& name) {
  auto go = NewObject(name);
  go->set_layer(layer);
  go->transform()->set_position(center);
  auto s = go->AddComponent<SphereCollider>();
  s->set_radius(radius);
  return s;
}

Ref<CapsuleCollider> PhysicsScene::Capsule(const Vector3& center, float radius, float height, int layer,
                                           const std::string& name) {
  auto go = NewObject(name);
  go->set_layer(layer);
  go->transform()->set_position(center);
  auto c = go->AddComponent<CapsuleCollider>();
  c->set_radius(radius);
  c->set_height(height);
  return c;
}

Ref<TerrainCollider> PhysicsScene::Terrain(const Vector3& position, int resolution, const Vector3& size,
                                           const std::function<float(float, float)>& height, int layer,
                                           const std::string& name) {
  // The rig builds the terrain object from the height function; the collider is then looked up on
  // it.
  return rigs::TerrainFromFunction(world(), {name, position, resolution, size, layer}, height)
      ->GetComponent<TerrainCollider>();
}

Ref<Rigidbody> PhysicsScene::BoxBody(const Vector3& center, const Vector3& size, int layer, const std::string& name) {
  auto box = Box(center, size, layer, name);
  // The body joins the object that already holds the box, so collider and Rigidbody share one
  // transform. The body is returned, not the collider.
  return box->gameObject()->AddComponent<Rigidbody>();
}

}  // namespace testing_support
