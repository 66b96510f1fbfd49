/*
 * Fills a terrain data object with settings, details, heights and trees, clones it and compares
 * the two. The clone must own its contents, so that changing its heights leaves the source alone;
 * the terrain layer objects are the exception and stay shared. A null source must raise an
 * exception.
 */
#include "game/TerrainDataCloner.h"

#include <gtest/gtest.h>

#include "engine/base/Exception.h"
#include "engine/terrain/TerrainLayer.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

using ClonerTest = testing_support::HeadlessWorld;

TEST_F(ClonerTest, CopyIsIndependentAndSharesOnlyTheLayers) {
  auto src = TerrainData::Create();
  src->set_alphamapResolution(64);
  src->set_baseMapResolution(128);
  DetailPrototype grass;
  grass.dryColor = Color{0.1f, 0.2f, 0.3f, 1};
  grass.maxHeight = 3.5f;
  grass.noiseSpread = 0.7f;
  grass.renderMode = DetailRenderMode::VertexLit;
  grass.useInstancing = true;
  src->set_detailPrototypes({grass});
  src->SetDetailResolution(32, 8);
  Array2D<int> detail(32, 32, 0);
  detail(3, 4) = 7;
  src->SetDetailLayer(0, 0, 0, detail);
  // Set before the heights, whose 17 by 17 array covers this whole map.
  src->set_heightmapResolution(17);
  src->set_size(Vector3{20, 5, 30});
  src->set_wavingGrassAmount(0.25f);
  src->set_wavingGrassTint(Color{0.5f, 0.5f, 0.1f, 1});
  auto layer = TerrainLayer::Create();
  src->set_terrainLayers({layer});
  Array2D<float> h(17, 17, 0.6f);
  h(2, 3) = 0.9f;
  src->SetHeights(0, 0, h);
  // The prototype has no prefab, so cloning must cope with null there and still carry the bend
  // factor.
  src->set_treePrototypes({TreePrototype{nullptr, 0.4f}});
  TreeInstance tree;
  tree.position = Vector3{0.5f, 0, 0.25f};
  tree.prototypeIndex = 0;
  // Assigned after the prototypes, because prototypeIndex 0 refers to an entry of that list.
  src->set_treeInstances({tree});

  Ref<TerrainData> copy = TerrainDataCloner::Clone(src);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, src);
  EXPECT_EQ(copy->alphamapResolution(), 64);
  EXPECT_EQ(copy->baseMapResolution(), 128);
  EXPECT_EQ(copy->heightmapResolution(), 17);
  EXPECT_EQ(copy->size(), (Vector3{20, 5, 30}));
  EXPECT_FLOAT_EQ(copy->wavingGrassAmount(), 0.25f);
  EXPECT_EQ(copy->wavingGrassTint(), (Color{0.5f, 0.5f, 0.1f, 1}));
  ASSERT_EQ(copy->terrainLayers().size(), 1u);
  EXPECT_EQ(copy->terrainLayers()[0], layer);  // the layer object itself is shared
  // GetHeight takes x then y, while the array is indexed row then column, so h(2, 3) is read as
  // (3, 2). Stored heights are fractions of the size's y: 0.9 * 5 = 4.5.
  EXPECT_FLOAT_EQ(copy->GetHeight(3, 2), 0.9f * 5);
  ASSERT_EQ(copy->detailPrototypes().size(), 1u);
  EXPECT_EQ(copy->detailPrototypes()[0].dryColor, grass.dryColor);
  EXPECT_FLOAT_EQ(copy->detailPrototypes()[0].maxHeight, 3.5f);
  EXPECT_EQ(copy->detailPrototypes()[0].renderMode, DetailRenderMode::VertexLit);
  EXPECT_TRUE(copy->detailPrototypes()[0].useInstancing);
  EXPECT_EQ(copy->detailResolution(), 32);
  // Stays 16 although the source was set up with 8: the copy's patch size does not follow that
  // argument, unlike the resolution of 32.
  EXPECT_EQ(copy->detailResolutionPerPatch(), 16);
  EXPECT_EQ(copy->GetDetailLayer(0, 0, 32, 32, 0)(3, 4), 7);
  ASSERT_EQ(copy->treePrototypes().size(), 1u);
  EXPECT_FLOAT_EQ(copy->treePrototypes()[0].bendFactor, 0.4f);
  ASSERT_EQ(copy->treeInstanceCount(), 1);
  EXPECT_EQ(copy->treeInstances()[0].position, tree.position);

  // Writing the copy leaves the source as it was.
  Array2D<float> zero(17, 17, 0.0f);
  copy->SetHeights(0, 0, zero);
  // Both the raised cell (4.5) and the background (0.6 * 5 = 3) are checked; a shared height array
  // would now read 0 for either.
  EXPECT_FLOAT_EQ(src->GetHeight(3, 2), 0.9f * 5);
  EXPECT_FLOAT_EQ(src->GetHeight(0, 0), 0.6f * 5);

  EXPECT_THROW(TerrainDataCloner::Clone(nullptr), ArgumentNullException);
}

}  // namespace
