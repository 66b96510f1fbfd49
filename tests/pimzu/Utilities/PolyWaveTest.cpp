/*
 * Checks a wave component that gives its object a private copy of the mesh in the MeshFilter, one
 * vertex per triangle corner, and moves the heights of that copy over time. The headless tests
 * build the object through Wave(), step the world and read waveMesh(). The render test draws the
 * same kind of object and looks at the pixels and the GL error state instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "pimzu/Utilities/PolyWave.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/RenderWorld.h"

using namespace engine;

namespace {

// An object holding mesh, then the wave added to it with the default settings.
Ref<PolyWave> Wave(const Ref<Mesh>& mesh) {
  // The filter gets its mesh before PolyWave is added, because the tests read waveMesh() right
  // after this call with no step between.
  auto go = GameObject::Create("Wave");
  go->AddComponent<MeshFilter>()->set_sharedMesh(mesh);
  return go->AddComponent<PolyWave>();
}

class PolyWaveTest : public testing_support::HeadlessWorld {};

}  // namespace

TEST_F(PolyWaveTest, SplitsTheMeshIntoItsOwnTrianglesAndLeavesTheSharedOneAlone) {
  auto shared = NewAsset<Mesh>();
  MeshPrimitives::Plane(*shared, 2, 2, 2);  // 9 vertices, 8 triangles
  // Corner i of the private mesh is later traced back through before[i] to the shared vertex it
  // came from.
  const std::vector<int> before = shared->triangles();
  auto wave = Wave(shared);
  Ref<Mesh> own = wave->waveMesh();
  ASSERT_TRUE(own);
  EXPECT_NE(own, shared);
  EXPECT_EQ(shared->vertexCount(), 9);
  // 8 triangles x 3 corners = 24, so no two triangles share a vertex and index i is simply i.
  ASSERT_EQ(own->vertexCount(), 24);
  const std::vector<int> triangles = own->triangles();
  for (int i = 0; i < 24; ++i) EXPECT_EQ(triangles[i], i);
  // Each corner keeps the position and texture coordinate of the vertex it named.
  for (int i = 0; i < 24; ++i) {
    EXPECT_EQ(own->vertices()[i], shared->vertices()[before[i]]);
    EXPECT_EQ(own->uv()[i], shared->uv()[before[i]]);
  }
  EXPECT_TRUE(own->isDynamic());
  // After creation the field holds the squared length, 0.5625, which is what the squared distance
  // is divided by.
  EXPECT_EQ(wave->waveLength, 0.75f * 0.75f);
  EXPECT_EQ(wave->GetComponent<MeshFilter>()->sharedMesh(), own);
  // One per object.
  EXPECT_FALSE(wave->gameObject()->AddComponent<PolyWave>());
}

TEST_F(PolyWaveTest, HeightsFollowASineOfTheSquaredDistanceFromTheOrigin) {
  auto mesh = NewAsset<Mesh>();
  // The squared distances are 0, 0.25 and 1.44: at the origin, inside the first 0.5625, and beyond
  // it, where the remainder matters.
  const std::vector<Vector3> v = {{0, 0, 0}, {0.5f, 0, 0}, {0, 0, 1.2f}};
  mesh->set_vertices(v);
  mesh->set_triangles(std::vector<int>{0, 1, 2});
  auto wave = Wave(mesh);
  Steps(7, 0.1);
  const float t = Time::time();
  // Half a turn per second of world time.
  const float base = t * 6.2831855f * 0.5f;
  const float l2 = 0.75f * 0.75f;
  const auto& out = wave->waveMesh()->vertices();
  // At the origin only the time turns the phase.
  EXPECT_NEAR(out[0].y, 0.5f * Mathf::Sin(base), 1e-6f);
  EXPECT_NEAR(out[1].y, 0.5f * Mathf::Sin(base + 6.2831855f * std::fmod(0.25f, l2) / l2), 1e-6f);
  // 1.44 leaves 0.315 after two whole lengths of 0.5625, which is 0.56 of a turn on top of the
  // base phase.
  EXPECT_NEAR(out[2].y, 0.5f * Mathf::Sin(base + 6.2831855f * std::fmod(1.44f, l2) / l2), 1e-6f);
  EXPECT_EQ(out[1].x, 0.5f);
  EXPECT_EQ(out[2].z, 1.2f);
}

TEST_F(PolyWaveTest, AWaveLengthOfZeroKeepsTheHeightsAndEmptyOrLargeMeshesWork) {
  auto flat = NewAsset<Mesh>();
  MeshPrimitives::Plane(*flat, 2, 2, 1);
  auto still = Wave(flat);
  // Set after creation, so it is the divisor of the phase that becomes zero. The heights must then
  // stay exactly as they were, with no NaN.
  still->waveLength = 0;
  const std::vector<Vector3> before = still->waveMesh()->vertices();
  Steps(3);
  EXPECT_EQ(still->waveMesh()->vertices(), before);

  auto empty = Wave(NewAsset<Mesh>());
  Steps(2);
  EXPECT_EQ(empty->waveMesh()->vertexCount(), 0);

  // 100,000 vertices.
  auto large = NewAsset<Mesh>();
  // Splitting turns the 100,489 vertices into 316 x 316 x 2 x 3 = 599,088, far beyond what 16-bit
  // indices can address.
  MeshPrimitives::Plane(*large, 10, 10, 316);  // 317 x 317 vertices
  EXPECT_GE(large->vertexCount(), 100000);
  auto big = Wave(large);
  Step();
  EXPECT_EQ(big->waveMesh()->vertexCount(), 316 * 316 * 6);
  EXPECT_TRUE(Errors().empty());
}

namespace {
class PolyWaveRender : public testing_support::RenderWorld {};
}  // namespace

TEST_F(PolyWaveRender, EmptyAndLargeWavesDrawWithoutGLErrors) {
  auto cam = NewCamera({0, 5, -8}, Color(0, 0, 0, 1));
  cam->transform()->LookAt(Vector3(0, 0, 0));
  // With 0 the mesh stays without vertices and is still given a renderer, so an empty draw is
  // covered too.
  for (int subdivisions : {0, 316}) {
    auto mesh = NewAsset<Mesh>();
    if (subdivisions > 0) MeshPrimitives::Plane(*mesh, 6, 6, subdivisions);
    auto wave = Wave(mesh);
    auto material = NewAsset<Material>(Shader::Find("Standard"));
    wave->gameObject()->AddComponent<MeshRenderer>()->set_sharedMaterial(material);
  }
  Steps(3);
  // The lit waves show (the clear is black).
  int lit = 0;
  for (const Color32& c : Frame()) lit += c.r > 0;
  EXPECT_GT(lit, 100);
  EXPECT_EQ(device_->TakeError(), 0u);
}
