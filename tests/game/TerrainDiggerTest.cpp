#include "game/TerrainDigger.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/base/Exception.h"
#include "engine/core/Transform.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "tests/game/GameFixture.h"

using namespace engine;
using game_testing::GameFixture;

namespace {

class DiggerTest : public GameFixture {
 protected:
  // 33 samples over 33 units: one sample per unit, so local x and z are cell indices.
  Ref<TerrainDigger> Flat(float height, Vector3 position = {0, 0, 0}) {
    auto d = SandTerrain(position, 33, Vector3{33, 1, 33}, [height](float, float) { return height; });
    Step();  // Start: private copy and array
    return d;
  }
};

struct WriteCounter : TerrainDataObserver {
  int writes = 0;
  void OnHeightsChanged(const HeightmapRegion&) override { ++writes; }
  void OnTerrainLayoutChanged() override {}
  void OnTerrainDataDestroyed() override {}
};

std::vector<int> OpenFrames(TerrainDigger& d, World& w, int frames) {
  std::vector<int> open;
  for (int f = 1; f <= frames; ++f) {
    w.Step(1.0 / 60.0);
    if (d.hasDigPermission) open.push_back(f);
  }
  return open;
}

TEST_F(DiggerTest, IntervalGateCountsFramesAndLevelChangesKeepTheCounter) {
  auto d = Flat(0.5f);
  // Before any level: interval -1, open every frame.
  EXPECT_EQ(OpenFrames(*d, world(), 3), (std::vector<int>{1, 2, 3}));

  d->SetCurrentPlayerVacuumLv(1);  // Slow: interval 4
  EXPECT_EQ(d->currentInterval, 4);
  EXPECT_EQ(log().Texts(LogLevel::Info).back(), "SetCurrentPlayerVacuumLv:1");
  EXPECT_EQ(OpenFrames(*d, world(), 15), (std::vector<int>{5, 10, 15}));

  d->SetCurrentPlayerVacuumLv(3);  // two above: Fast, interval 0
  EXPECT_EQ(d->sandInfoIndex, 2);
  EXPECT_EQ(OpenFrames(*d, world(), 3), (std::vector<int>{1, 2, 3}));

  // The counter survives a change of level: two frames into interval 4, interval 2 opens next.
  d->SetCurrentPlayerVacuumLv(1);
  OpenFrames(*d, world(), 2);
  EXPECT_EQ(d->counter, 2);
  d->SetCurrentPlayerVacuumLv(2);  // Normal: interval 2
  EXPECT_EQ(OpenFrames(*d, world(), 4), (std::vector<int>{1, 4}));

  // Levels far above clamp to the last setting; below the requirement to the first.
  d->SetCurrentPlayerVacuumLv(99);
  EXPECT_EQ(d->sandInfoIndex, 2);
  d->SetCurrentPlayerVacuumLv(-5);
  EXPECT_EQ(d->sandInfoIndex, 0);
  EXPECT_EQ(d->lvDiff, -6);
}

TEST_F(DiggerTest, DigArithmeticThresholdAndTheWholeWindow) {
  auto d = Flat(0.5f);
  d->SetBrushData(UniformBrush(1, 1.0f));
  d->DigWithBrush(10, 10, 1, 0.1f, 0.35f);
  EXPECT_FLOAT_EQ(d->heightmapData(10, 10), 0.4f);
  d->DigWithBrush(10, 10, 1, 0.1f, 0.35f);
  EXPECT_EQ(d->heightmapData(10, 10), 0.0f);  // 0.3 is below 0.35
  EXPECT_FLOAT_EQ(d->heightmapData(10, 11), 0.5f);

  // A zero brush subtracts nothing, yet every low cell of the window drops to 0.
  d->heightmapData(20, 20) = 0.2f;
  d->heightmapData(21, 21) = 0.34f;
  d->heightmapData(22, 22) = 0.35f;
  d->SetBrushData(UniformBrush(4, 0.0f));
  d->DigWithBrush(21, 21, 4, 0.1f, 0.35f);  // window 19..22 on both axes
  EXPECT_EQ(d->heightmapData(20, 20), 0.0f);
  EXPECT_EQ(d->heightmapData(21, 21), 0.0f);
  EXPECT_EQ(d->heightmapData(22, 22), 0.35f);
  EXPECT_EQ(d->heightmapData(19, 19), 0.5f);
}

TEST_F(DiggerTest, BrushIsShiftedAtTheLowEdgesAndRunsAlongColumnsThenRows) {
  auto d = Flat(0.9f);
  auto brush = std::make_shared<Array2D<float>>(4, 4);
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k) (*brush)(i, k) = 0.01f * static_cast<float>(i * 4 + k + 1);
  d->SetBrushData(brush);
  d->DigWithBrush(0, 0, 4, 1.0f, 0.0f);  // c0 = r0 = -2: window 0..1, brush from [0][0]
  for (int r = 0; r < 2; ++r)
    for (int j = 0; j < 2; ++j) EXPECT_FLOAT_EQ(d->heightmapData(r, j), 0.9f - (*brush)(j, r)) << r << "," << j;
  EXPECT_FLOAT_EQ(d->heightmapData(0, 2), 0.9f);
  EXPECT_FLOAT_EQ(d->heightmapData(2, 0), 0.9f);

  // At the high edge the brush is cut: column 32 gets brush[0], nothing past the map.
  d->DigWithBrush(33, 10, 4, 1.0f, 0.0f);  // c0 = 31: columns 31, 32
  EXPECT_FLOAT_EQ(d->heightmapData(8, 31), 0.9f - (*brush)(0, 0));
  EXPECT_FLOAT_EQ(d->heightmapData(8, 32), 0.9f - (*brush)(1, 0));
}

TEST_F(DiggerTest, DigMapsTheWorldPointAndObeysLevelAndGate) {
  auto d = Flat(0.6f, Vector3{-10, 0, -10});
  d->SetBrushData(UniformBrush(1, 1.0f));
  d->vacuumableLv = 2;
  d->SetCurrentPlayerVacuumLv(1);
  d->hasDigPermission = true;
  d->Dig(Vector3{-4.5f, 0, -7.2f});
  EXPECT_FALSE(d->hasHeightMapUpdate);  // below the required level: nothing at all
  EXPECT_FLOAT_EQ(d->heightmapData(2, 5), 0.6f);

  d->SetCurrentPlayerVacuumLv(2);
  d->hasDigPermission = false;
  d->Dig(Vector3{-4.5f, 0, -7.2f});
  EXPECT_FALSE(d->hasHeightMapUpdate);  // gate closed

  d->hasDigPermission = true;
  d->Dig(Vector3{-4.5f, 0, -7.2f});  // local (5.5, 2.8): column 5, row 2
  EXPECT_FLOAT_EQ(d->heightmapData(2, 5), 0.5f);
  EXPECT_FLOAT_EQ(d->heightmapData(5, 2), 0.6f);

  // Off the map: nothing changes, yet the array counts as changed; negative points floor down.
  auto before = d->heightmapData;
  d->hasHeightMapUpdate = false;
  d->Dig(Vector3{-50, 0, 100});
  d->Dig(Vector3{1e30f, 0, -1e30f});
  EXPECT_TRUE(d->hasHeightMapUpdate);
  for (int r = 0; r < 33; ++r)
    for (int c = 0; c < 33; ++c) ASSERT_EQ(d->heightmapData(r, c), before(r, c));
}

TEST_F(DiggerTest, WritesBackOncePerFrameAfterADigAndNeverWithout) {
  auto d = Flat(0.6f);
  d->SetBrushData(UniformBrush(2, 1.0f));
  d->SetCurrentPlayerVacuumLv(3);  // gate open every frame
  WriteCounter counter;
  d->terrainData->AddObserver(&counter);

  Step();
  d->Dig(Vector3{5, 0, 5});
  d->Dig(Vector3{9, 0, 9});
  d->Dig(Vector3{5, 0, 5});
  EXPECT_EQ(d->terrainData->GetHeight(5, 5), 0.6f);  // not written yet
  Step();
  EXPECT_EQ(counter.writes, 1);
  EXPECT_EQ(d->terrainData->GetHeight(5, 5), 0.0f);
  EXPECT_FLOAT_EQ(d->terrainData->GetHeight(9, 9), 0.45f);  // Fast: 0.15 a dig
  EXPECT_FALSE(d->hasHeightMapUpdate);

  // A change made to the data by others survives frames without a dig.
  Array2D<float> one(1, 1, 0.9f);
  d->terrainData->SetHeights(20, 20, one);
  Steps(3);
  EXPECT_EQ(counter.writes, 2);
  EXPECT_FLOAT_EQ(d->terrainData->GetHeight(20, 20), 0.9f);
  d->terrainData->RemoveObserver(&counter);
}

TEST_F(DiggerTest, DiggingNeverChangesTheSharedTerrainData) {
  auto d = SandTerrain(Vector3{0, 0, 0}, 33, Vector3{33, 1, 33}, [](float, float) { return 0.6f; });
  Ref<TerrainData> shared = d->GetComponent<engine::Terrain>()->terrainData();
  Step();
  EXPECT_NE(d->terrainData, shared);
  EXPECT_EQ(d->terrain->terrainData(), d->terrainData);
  EXPECT_FLOAT_EQ(d->worldToTerrainX, 1.0f);
  EXPECT_EQ(d->heightMapX, 33);
  d->SetBrushData(UniformBrush(4, 1.0f));
  d->SetCurrentPlayerVacuumLv(3);
  d->Dig(Vector3{10, 0, 10});
  Step();
  EXPECT_FLOAT_EQ(d->terrainData->GetHeight(10, 10), 0.45f);
  EXPECT_FLOAT_EQ(shared->GetHeight(10, 10), 0.6f);
}

TEST_F(DiggerTest, BrushesMustBePresentAndSquare) {
  auto d = Flat(0.5f);
  EXPECT_EQ(d->brushSize, 4);
  EXPECT_THROW(d->SetBrushData(nullptr), ArgumentNullException);
  EXPECT_THROW(d->SetBrushData(std::make_shared<const Array2D<float>>(4, 3)), ArgumentException);
  EXPECT_EQ(d->brushSize, 4);
  d->SetBrushData(UniformBrush(12, 0.5f));
  EXPECT_EQ(d->brushSize, 12);
  d->_sandInfos.clear();
  EXPECT_THROW(d->SetCurrentPlayerVacuumLv(1), InvalidOperationException);
}

// The height rule the content relies on: from heights that are 0 or at least the threshold,
// any number of digs leaves every cell 0 or at least the threshold, and no cell rises.
TEST_F(DiggerTest, RandomDigsKeepTheHeightRule) {
  std::mt19937 rng(20240611);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const float threshold = 0.35f;
  auto d = SandTerrain(Vector3{0, 0, 0}, 65, Vector3{24, 4, 24}, [&](float u, float v) {
    float h = 0.35f + 0.65f * unit(rng);
    return (u < 0.1f || v > 0.9f) ? 0.0f : h;
  });
  Step();
  d->_sandInfos = {SandInfo{0.1f, threshold, 0, 0}, SandInfo{0.07f, threshold, 0, 0}, SandInfo{0.23f, threshold, 0, 0}};
  std::vector<std::shared_ptr<const Array2D<float>>> brushes;
  for (int n : {1, 4, 7, 12}) {
    auto b = std::make_shared<Array2D<float>>(n, n);
    for (int i = 0; i < n; ++i)
      for (int k = 0; k < n; ++k) (*b)(i, k) = unit(rng);
    brushes.push_back(b);
  }
  std::vector<float> previous(d->heightmapData.data(), d->heightmapData.data() + 65 * 65);
  std::uniform_real_distribution<float> where(-4.0f, 28.0f);
  ScopedLogCapture quiet;  // the level log of every dig
  for (int n = 0; n < 10000; ++n) {
    d->SetBrushData(brushes[static_cast<std::size_t>(n % 4)]);
    d->SetCurrentPlayerVacuumLv(1 + n % 3);
    d->hasDigPermission = true;
    d->Dig(Vector3{where(rng), 0, where(rng)});
    const float* h = d->heightmapData.data();
    for (std::size_t i = 0; i < previous.size(); ++i) {
      ASSERT_TRUE(h[i] == 0.0f || h[i] >= threshold) << "dig " << n << " cell " << i << " = " << h[i];
      ASSERT_LE(h[i], previous[i]) << "dig " << n << " cell " << i;
      previous[i] = h[i];
    }
    if (n % 500 == 0) Step();
  }
}

}  // namespace
