// Terrain data: layout rules, height windows, the changed rectangle a write finds, the CPU
// mesh it updates, details and trees, and the lifetime of created data.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/base/Array2D.h"
#include "engine/terrain/TerrainLayer.h"
#include "tests/support/PhysicsScene.h"

using namespace engine;

namespace {

class TerrainDataTest : public testing_support::PhysicsScene {
 protected:
  Ref<TerrainData> Map(int res, float value = 0.5f) {
    auto data = TerrainData::Create();
    data->set_heightmapResolution(res);
    data->set_size({24, 4, 24});
    data->SetHeights(0, 0, Array2D<float>(res, res, value));
    return data;
  }
  static std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }
};

TEST_F(TerrainDataTest, ResolutionMustBeAPowerOfTwoPlusOneAndKeepsTheSampleSpacing) {
  auto data = TerrainData::Create();
  EXPECT_EQ(data->heightmapResolution(), 33);
  data->set_size({16, 2, 8});
  for (int bad : {-1, 0, 1, 2, 4, 32, 34, 128, 4096, 8193}) {
    log().Clear();
    data->set_heightmapResolution(bad);
    EXPECT_EQ(data->heightmapResolution(), 33) << bad;
    EXPECT_EQ(Errors().size(), 1u) << bad;
  }
  data->set_heightmapResolution(65);
  EXPECT_EQ(data->size(), Vector3(32, 2, 16));  // spacing 0.5 x 0.25 kept
  data->set_size({24, 4, 24});
  EXPECT_EQ(data->heightmapScale(), Vector3(0.375f, 4, 0.375f));
  for (int good : {3, 5, 129, 1025}) {
    data->set_heightmapResolution(good);
    EXPECT_EQ(data->heightmapResolution(), good);
  }
  data->set_heightmapResolution(9);
  auto h = data->GetHeights(0, 0, 9, 9);
  EXPECT_EQ(h.GetLength(0), 9);
  EXPECT_EQ(h(8, 8), 0.0f);  // resized to zeros
  log().Clear();
  const Vector3 before = data->size();
  for (Vector3 bad : {Vector3(0, 1, 1), Vector3(1, -1, 1), Vector3(1, 1, std::numeric_limits<float>::quiet_NaN()),
                      Vector3(std::numeric_limits<float>::infinity(), 1, 1)})
    data->set_size(bad);
  EXPECT_EQ(data->size(), before);
  EXPECT_EQ(Errors().size(), 4u);
}

TEST_F(TerrainDataTest, HeightWindowsAreCheckedAndValuesClamped) {
  auto data = Map(9, 0.25f);
  Array2D<float> patch(2, 3);
  patch(0, 0) = 0.1f;
  patch(0, 2) = 1.5f;
  patch(1, 1) = -0.2f;
  patch(1, 2) = std::numeric_limits<float>::quiet_NaN();
  data->SetHeights(1, 2, patch);  // rows z 2..3, columns x 1..3
  EXPECT_EQ(log().Count(LogLevel::Warning), 1);
  auto h = data->GetHeights(0, 0, 9, 9);
  EXPECT_FLOAT_EQ(h(2, 1), 0.1f);
  EXPECT_FLOAT_EQ(h(2, 3), 1.0f);
  EXPECT_FLOAT_EQ(h(3, 2), 0.0f);
  EXPECT_FLOAT_EQ(h(3, 3), 0.0f);
  EXPECT_FLOAT_EQ(h(2, 0), 0.25f);
  EXPECT_FLOAT_EQ(data->GetHeight(3, 2), 4.0f);  // world height
  EXPECT_FLOAT_EQ(data->GetHeight(100, -5), data->GetHeight(8, 0));
  EXPECT_THROW(data->GetHeights(8, 0, 2, 1), ArgumentOutOfRangeException);
  EXPECT_THROW(data->GetHeights(-1, 0, 1, 1), ArgumentOutOfRangeException);
  EXPECT_THROW(data->SetHeights(0, 8, Array2D<float>(2, 1)), ArgumentOutOfRangeException);
  EXPECT_THROW(data->SetHeightsDelayLOD(-1, 0, Array2D<float>(1, 1)), ArgumentOutOfRangeException);
  EXPECT_THROW(h(9, 0), IndexOutOfRangeException);
}

TEST_F(TerrainDataTest, AWriteFindsTheRectangleItChangedAndLeavesTheRestBitIdentical) {
  const int res = 17;
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> cells;  // (z, x) set to 0.9
    HeightmapRegion expected;
  } cases[] = {
      {"one cell", {{5, 7}}, {7, 5, 1, 1}},
      {"low corner", {{0, 0}}, {0, 0, 1, 1}},
      {"high corner", {{16, 16}}, {16, 16, 1, 1}},
      {"low edge", {{0, 9}}, {9, 0, 1, 1}},
      {"two cells", {{2, 12}, {10, 3}}, {3, 2, 10, 9}},
      {"nothing", {}, {}},
  };
  for (const Case& c : cases) {
    auto data = Map(res);
    // Perturb the map so values are distinct, from a separate array.
    Array2D<float> base(res, res);
    for (int z = 0; z < res; ++z)
      for (int x = 0; x < res; ++x) base(z, x) = 0.3f + 0.01f * static_cast<float>((x * 7 + z * 3) % 11);
    data->SetHeights(0, 0, base);
    const std::vector<float> before(data->heightsData(), data->heightsData() + res * res);
    Array2D<float> next = base;  // a copy: a new array, compared in full
    for (auto [z, x] : c.cells) next(z, x) = 0.9f;
    data->SetHeightsDelayLOD(0, 0, next);
    EXPECT_EQ(data->lastChangedRegion(), c.expected) << c.name;
    const auto& r = c.expected;
    for (int z = 0; z < res; ++z)
      for (int x = 0; x < res; ++x) {
        const float now = data->heightsData()[z * res + x];
        const bool inside = x >= r.x && x < r.x + r.width && z >= r.y && z < r.y + r.height;
        if (!inside) {
          EXPECT_EQ(Bits(now), Bits(before[static_cast<std::size_t>(z * res + x)])) << c.name << z << x;
        }
        EXPECT_EQ(now, next(z, x)) << c.name;
      }
  }
  auto data = Map(res);
  data->SetHeights(0, 0, Array2D<float>(res, res, 0.8f));
  EXPECT_EQ(data->lastChangedRegion(), (HeightmapRegion{0, 0, res, res}));
  data->SetHeights(4, 4, Array2D<float>(2, 2, 0.8f));  // same values: no change
  EXPECT_TRUE(data->lastChangedRegion().empty());
}

TEST_F(TerrainDataTest, TheDiggersOwnArrayIsWrittenBackByItsChangedRowsOnly) {
  const int res = 33;
  auto data = Map(res);
  Array2D<float> map = data->GetHeights(0, 0, res, res);
  map[10][20] -= 0.1f;
  map[11][21] -= 0.1f;
  data->SetHeightsDelayLOD(0, 0, map);
  EXPECT_EQ(data->lastChangedRegion(), (HeightmapRegion{20, 10, 2, 2}));
  data->SetHeightsDelayLOD(0, 0, map);  // nothing written since
  EXPECT_TRUE(data->lastChangedRegion().empty());

  // Another writer changes the map meanwhile: the next write-back of the old array restores
  // it, even though the array itself did not change.
  data->SetHeights(0, 5, Array2D<float>(1, res, 0.1f));
  data->SetHeightsDelayLOD(0, 0, map);
  EXPECT_EQ(data->lastChangedRegion(), (HeightmapRegion{0, 5, res, 1}));
  EXPECT_FLOAT_EQ(data->heightsData()[5 * res + 3], 0.5f);

  // A change through a row view is seen as well.
  map.MutableRowSpan(30)[1] = 0.0f;
  data->SetHeightsDelayLOD(0, 0, map);
  EXPECT_EQ(data->lastChangedRegion(), (HeightmapRegion{1, 30, 1, 1}));
}

TEST_F(TerrainDataTest, TheRenderMeshFollowsTheChangedRectangle) {
  const int res = 9;
  auto data = Map(res, 0.0f);
  data->TakeMeshChanges();
  ASSERT_EQ(data->meshVertices().size(), static_cast<std::size_t>(res * res));
  EXPECT_EQ(data->meshVertices()[res * 2 + 3], Vector3(3 * 3.0f, 0, 2 * 3.0f));
  EXPECT_EQ(data->meshNormals()[res * 2 + 3], Vector3(0, 1, 0));
  Array2D<float> bump(1, 1, 0.5f);
  data->SetHeights(4, 4, bump);
  EXPECT_EQ(data->meshVertices()[res * 4 + 4].y, 2.0f);
  // The normals around the raised sample tilt away from it; the mesh change covers them.
  EXPECT_EQ(data->TakeMeshChanges(), (HeightmapRegion{3, 3, 3, 3}));
  EXPECT_GT(data->meshNormals()[res * 4 + 5].x, 0.0f);
  EXPECT_LT(data->meshNormals()[res * 4 + 3].x, 0.0f);
  EXPECT_EQ(data->meshNormals()[res * 4 + 4], Vector3(0, 1, 0));
  EXPECT_EQ(data->meshNormals()[res * 7 + 7], Vector3(0, 1, 0));
  EXPECT_TRUE(data->TakeMeshChanges().empty());
  // Quads split from (x, z + 1) to (x + 1, z), like the collider.
  std::vector<int> tris;
  data->GetMeshTriangles(tris);
  ASSERT_EQ(tris.size(), static_cast<std::size_t>(8 * 8 * 6));
  EXPECT_EQ((std::vector<int>(tris.begin(), tris.begin() + 6)), (std::vector<int>{0, 9, 1, 1, 9, 10}));
  // Interpolation runs on the same triangles: the quad's diagonal from (3, 5) to (4, 4) is
  // flat at 0, the sample (4, 4) is 2 high.
  EXPECT_NEAR(data->GetInterpolatedHeight(3.5f / 8, 4.5f / 8), 1.0f, 1e-5f);
  EXPECT_NEAR(data->GetInterpolatedHeight(3.25f / 8, 4.25f / 8), 0.5f, 1e-5f);
}

TEST_F(TerrainDataTest, DetailsTreesAndLayersAreStoredAndCopiedByValue) {
  auto data = TerrainData::Create();
  data->SetDetailResolution(5000, 2);  // clamped
  EXPECT_EQ(data->detailResolution(), 4048);
  EXPECT_EQ(data->detailResolutionPerPatch(), 8);
  data->SetDetailResolution(-3, 500);
  EXPECT_EQ(data->detailResolution(), 0);
  EXPECT_EQ(data->detailResolutionPerPatch(), 128);
  data->SetDetailResolution(64, 16);
  DetailPrototype grass;
  grass.minWidth = 0.5f;
  grass.renderMode = DetailRenderMode::GrassBillboard;
  data->set_detailPrototypes({grass, DetailPrototype{}});
  EXPECT_EQ(data->detailWidth(), 64);
  Array2D<int> patch(2, 3, 7);
  data->SetDetailLayer(10, 20, 1, patch);
  auto back = data->GetDetailLayer(9, 20, 4, 2, 1);
  EXPECT_EQ(back(0, 0), 0);
  EXPECT_EQ(back(1, 3), 7);
  EXPECT_EQ(data->GetDetailLayer(10, 20, 1, 1, 0)(0, 0), 0);
  EXPECT_THROW(data->GetDetailLayer(0, 0, 1, 1, 2), ArgumentOutOfRangeException);
  EXPECT_THROW(data->SetDetailLayer(63, 0, 0, patch), ArgumentOutOfRangeException);
  auto prototypes = data->detailPrototypes();
  prototypes[0].minWidth = 9;
  EXPECT_FLOAT_EQ(data->detailPrototypes()[0].minWidth, 0.5f);
  data->set_treePrototypes({TreePrototype{{}, 0.25f}});
  data->set_treeInstances({TreeInstance{}, TreeInstance{}});
  EXPECT_EQ(data->treeInstanceCount(), 2);
  auto layer = TerrainLayer::Create();
  layer->diffuseColor = Color(0.96f, 0.84f, 0.55f, 1);
  data->set_terrainLayers({layer});
  EXPECT_EQ(data->alphamapLayers(), 1);
  data->set_alphamapResolution(4);
  EXPECT_EQ(data->alphamapResolution(), 16);
}

TEST_F(TerrainDataTest, CreatedDataLastsUntilTheNextSceneLoadAndItsColliderLetsGo) {
  auto collider = Terrain({0, 0, 0}, 9, {8, 2, 8}, [](float, float) { return 0.5f; });
  auto data = collider->terrainData();
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast({4, 5, 4}, {0, -1, 0}, hit));
  world().SetSceneBuilder([](World&, const std::string&) {});
  world().LoadSceneNow("Next");
  EXPECT_FALSE(data);
  EXPECT_FALSE(collider);
  // A collider that outlives its data stops hitting, without failing.
  auto keep = NewObject("Keeper");
  auto fresh = TerrainData::Create();
  auto tc = keep->AddComponent<TerrainCollider>();
  tc->set_terrainData(fresh);
  EXPECT_TRUE(Physics::Raycast({16, 5, 16}, {0, -1, 0}, hit));
  Object::DestroyImmediate(keep);
  world().LoadSceneNow("Again");
  EXPECT_FALSE(Physics::Raycast({16, 5, 16}, {0, -1, 0}, hit));
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
