#include "tests/support/PhysicsScene.h"

#include "engine/base/Array2D.h"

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
  auto data = TerrainData::Create();
  data->set_heightmapResolution(resolution);
  data->set_size(size);
  Array2D<float> h(resolution, resolution);
  for (int z = 0; z < resolution; ++z)
    for (int x = 0; x < resolution; ++x)
      h(z, x) = height(static_cast<float>(x) / static_cast<float>(resolution - 1),
                       static_cast<float>(z) / static_cast<float>(resolution - 1));
  data->SetHeights(0, 0, h);
  auto go = NewObject(name);
  go->set_layer(layer);
  go->transform()->set_position(position);
  go->AddComponent<engine::Terrain>()->set_terrainData(data);
  auto tc = go->AddComponent<TerrainCollider>();
  tc->set_terrainData(data);
  return tc;
}

Ref<Rigidbody> PhysicsScene::BoxBody(const Vector3& center, const Vector3& size, int layer, const std::string& name) {
  auto box = Box(center, size, layer, name);
  return box->gameObject()->AddComponent<Rigidbody>();
}

}  // namespace testing_support
