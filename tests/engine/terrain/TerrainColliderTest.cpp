// The terrain collider: rays and sphere casts on the height field (our walk checked against
// Bullet's generic sweep), starting overlaps, writes seen at once, bodies woken and walking.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Array2D.h"
#include "engine/core/GameObject.h"
#include "engine/src/physics/GenericSweep.h"
#include "tests/support/PhysicsScene.h"

using namespace engine;

namespace {

class TerrainColliderTest : public testing_support::PhysicsScene {
 protected:
  // Rolling dunes with a 45-degree wall: varied slopes, ridges and valleys.
  Ref<TerrainCollider> Dunes(int res = 65) {
    return Terrain({-12, -1.5f, 3}, res, {24, 4, 24}, [](float u, float v) {
      const float wall = std::clamp((v * 24 - 14) / 4, 0.0f, 1.0f);
      return std::clamp(0.3f + 0.1f * std::sin(u * 17) * std::cos(v * 11) + 0.6f * wall, 0.0f, 1.0f);
    });
  }
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TerrainColliderTest, SphereCastsMatchBulletsGenericSweep) {
  auto terrain = Dunes();
  Box({30, 0, 0}, {1, 1, 1});  // elsewhere, to keep other colliders in the world
  struct Sweep {
    Vector3 origin, dir;
    float radius, distance;
  } sweeps[] = {
      {{0, 3, 10}, {0, -1, 0}, 0.5f, 10},          // straight down
      {{0, 1.5f, 10}, {0, -0.3f, 1}, 0.5f, 20},    // low, into the wall
      {{-5, 2, 6}, {1, -0.4f, 1}, 0.3f, 15},       // diagonal across the grid
      {{5, 4, 20}, {-0.7f, -1, 0.2f}, 0.8f, 10},   // steep, wide
      {{-11, 1.2f, 4}, {1, 0, 0.05f}, 0.5f, 24},   // grazing along the dunes
      {{2, 3, 25}, {0, -1, -1}, 0.25f, 8},          // down the wall's face
      {{0, 6, 10}, {0, 1, 0}, 0.5f, 10},           // away: no hit
  };
  for (const Sweep& s : sweeps) {
    RaycastHit ours[4], bullet[4];
    const int n = Physics::SphereCastNonAlloc(s.origin, s.radius, s.dir, ours, s.distance);
    const int m = detail::GenericSphereCastNonAlloc(s.origin, s.radius, s.dir, bullet, s.distance, -5);
    ASSERT_EQ(n, m) << s.origin;
    for (int i = 0; i < n; ++i) {
      EXPECT_TRUE(ours[i].collider == bullet[i].collider);
      EXPECT_GT(ours[i].distance, 0.0f);
      EXPECT_NEAR(ours[i].distance, bullet[i].distance, 1e-3f) << s.origin;
      ExpectNear(ours[i].point, bullet[i].point, 1e-3f);
      EXPECT_GT(Vector3::Dot(ours[i].normal, bullet[i].normal), 0.999f) << s.origin;
    }
  }
  EXPECT_TRUE(Errors().empty());
  (void)terrain;
}

TEST_F(TerrainColliderTest, ASphereStartingOnTheSandReportsTheNearestSurfacePoint) {
  auto terrain = Terrain({0, 0, 0}, 33, {16, 4, 16}, [](float, float v) { return v * 0.5f; });  // a 7-degree ramp
  const Vector3 dir = Vector3(1, 0, 1).normalized();
  // 0.3 above the ramp's surface at (8, 1, 8): within the 0.5 radius.
  const Vector3 origin(8, 1.3f, 8);
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast(origin, 0.5f, dir, hit, 5));
  EXPECT_TRUE(hit.collider == terrain);
  EXPECT_EQ(hit.distance, 0.0f);
  ExpectNear(hit.normal, -dir, 1e-6f);
  EXPECT_NE(hit.point, Vector3::zero);
  // The nearest point lies on the plane's normal through the origin.
  const Vector3 n = Vector3(0, 16, -2).normalized();
  const float gap = Vector3::Dot(origin - Vector3(8, 1, 8), n);
  ExpectNear(hit.point, origin - n * gap, 1e-4f);
  ExpectNear(terrain->ClosestPoint(origin), hit.point, 1e-5f);
  // Under the sand the origin itself is the hit point.
  ASSERT_TRUE(Physics::SphereCast({8, 0.5f, 8}, 0.1f, dir, hit, 5));
  EXPECT_EQ(hit.distance, 0.0f);
  ExpectNear(hit.point, {8, 0.5f, 8}, 1e-6f);
  EXPECT_TRUE(Physics::CheckSphere({8, 0.5f, 8}, 0.1f));
  EXPECT_FALSE(Physics::CheckSphere({8, 2, 8}, 0.5f));
}

TEST_F(TerrainColliderTest, RaysHitTheSurfaceFromAboveWithItsTextureCoordinate) {
  auto terrain = Terrain({-4, 1, 2}, 17, {8, 2, 4}, [](float, float) { return 0.25f; });
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-2, 5, 5}, {0, -1, 0}, hit, 10));
  EXPECT_TRUE(hit.collider == terrain);
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-5f);
  EXPECT_NEAR(hit.distance, 3.5f, 1e-5f);
  ExpectNear(hit.normal, {0, 1, 0}, 1e-5f);
  EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-5f);
  EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-5f);
  EXPECT_TRUE(hit.transform == terrain->transform());
  EXPECT_FALSE(Physics::Raycast({-2, 0, 5}, {0, 1, 0}, hit, 10));  // from below: one-sided
  EXPECT_FALSE(Physics::Raycast({-5, 5, 5}, {0, -1, 0}, hit, 10));  // beside the map
}

TEST_F(TerrainColliderTest, ADigIsSeenByTheNextQueryInTheSameFrame) {
  auto terrain = Terrain({0, 0, 0}, 33, {8, 4, 8}, [](float, float) { return 0.75f; });
  auto data = terrain->terrainData();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({4, 6, 4}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 3.0f, 1e-5f);
  Array2D<float> map = data->GetHeights(0, 0, 33, 33);
  for (int z = 14; z <= 18; ++z)
    for (int x = 14; x <= 18; ++x) map[z][x] = 0.0f;
  data->SetHeightsDelayLOD(0, 0, map);
  ASSERT_TRUE(Physics::Raycast({4, 6, 4}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-5f);
  ASSERT_TRUE(Physics::SphereCast({4, 6, 4}, 0.1f, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  // The coin test: a ray of 3 units down from 3 above a buried coin passes once the sand
  // above it is gone.
  EXPECT_FALSE(Physics::Raycast({4, 3.5f, 4}, {0, -1, 0}, hit, 3.0f));
  EXPECT_TRUE(Physics::Raycast({6, 3.5f, 6}, {0, -1, 0}, hit, 3.0f));
}

TEST_F(TerrainColliderTest, AWriteWakesTheBodiesOverItsRectangleOnly) {
  auto terrain = Terrain({0, 0, 0}, 33, {16, 2, 16}, [](float, float) { return 0.5f; });
  auto over = BoxBody({4, 1.5f, 4}, {1, 1, 1}, 0, "Over");
  auto away = BoxBody({12, 1.5f, 12}, {1, 1, 1}, 0, "Away");
  FixedSteps(300);
  ASSERT_TRUE(over->IsSleeping());
  ASSERT_TRUE(away->IsSleeping());
  auto data = terrain->terrainData();
  Array2D<float> map = data->GetHeights(0, 0, 33, 33);
  for (int z = 4; z <= 12; ++z)
    for (int x = 4; x <= 12; ++x) map[z][x] = 0.0f;  // a pit under "Over"
  data->SetHeightsDelayLOD(0, 0, map);
  EXPECT_FALSE(over->IsSleeping());
  EXPECT_TRUE(away->IsSleeping());
  FixedSteps(100);
  EXPECT_NEAR(over->transform()->position().y, 0.5f, 0.05f);  // fell into the pit
  EXPECT_NEAR(away->transform()->position().y, 1.5f, 0.02f);
}

TEST_F(TerrainColliderTest, ABodyWalksUpAndOverASlope) {
  // Flat at 0, a 20-degree ramp from z = 4 up to 1.4559 (z = 8), flat on top.
  Terrain({-8, 0, 0}, 65, {16, 4, 16}, [](float, float v) {
    const float z = v * 16;
    return std::clamp((z - 4) * std::tan(20 * Mathf::Deg2Rad), 0.0f, 1.4559f) / 4;
  });
  auto walker = NewObject("Walker");
  walker->transform()->set_position({0, 1, 1});
  auto capsule = walker->AddComponent<CapsuleCollider>();
  capsule->set_radius(0.3f);
  capsule->set_height(1.2f);
  auto body = walker->AddComponent<Rigidbody>();
  body->set_freezeRotation(true);
  FixedSteps(30);
  EXPECT_NEAR(walker->transform()->position().y, 0.6f, 0.03f);  // standing on the flat
  // Move forward 2 units per second, as the character controller does.
  for (int i = 0; i < 250; ++i) {
    body->MovePosition(walker->transform()->position() + Vector3(0, 0, 2 * 0.02f));
    FixedSteps(1);
  }
  const Vector3 p = walker->transform()->position();
  EXPECT_GT(p.z, 10.0f);  // over the top and along it
  EXPECT_NEAR(p.y, 1.4559f + 0.6f, 0.05f);
  EXPECT_LT(std::fabs(p.x), 0.05f);
}

TEST_F(TerrainColliderTest, RebindingAndResizingTheDataAreFollowed) {
  auto terrain = Terrain({0, 0, 0}, 17, {8, 2, 8}, [](float, float) { return 0.5f; });
  auto data = terrain->terrainData();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({4, 5, 4}, {0, -1, 0}, hit));
  data->set_heightmapResolution(33);  // zeros, size 16 x 16 now
  ASSERT_TRUE(Physics::Raycast({12, 5, 12}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-5f);
  auto other = TerrainData::Create();
  other->set_heightmapResolution(5);
  other->set_size({2, 1, 2});
  other->SetHeights(0, 0, Array2D<float>(5, 5, 1.0f));
  terrain->set_terrainData(other);
  EXPECT_FALSE(Physics::Raycast({12, 5, 12}, {0, -1, 0}, hit));
  ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-5f);
  terrain->transform()->set_position({10, 0, 0});
  ASSERT_TRUE(Physics::Raycast({11, 5, 1}, {0, -1, 0}, hit));
  terrain->set_terrainData(nullptr);
  EXPECT_FALSE(Physics::Raycast({11, 5, 1}, {0, -1, 0}, hit));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(TerrainColliderTest, TheTerrainComponentSamplesItsSurface) {
  auto collider = Terrain({2, 1, 2}, 9, {8, 2, 8}, [](float u, float) { return u; });
  auto terrain = collider->gameObject()->GetComponent<engine::Terrain>();
  EXPECT_NEAR(terrain->SampleHeight({6, 100, 5}), 1.0f, 1e-5f);   // relative to the terrain's y
  EXPECT_NEAR(terrain->SampleHeight({50, 0, 5}), 2.0f, 1e-5f);    // clamped onto the map
  EXPECT_EQ(terrain->GetPosition(), Vector3(2, 1, 2));
  EXPECT_TRUE(engine::Terrain::activeTerrain() == terrain);
  terrain->set_enabled(false);
  EXPECT_FALSE(engine::Terrain::activeTerrain());
}

}  // namespace
