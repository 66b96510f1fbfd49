// The height rule under digging, on the pack's own terrains, sand settings and brushes: after
// many random digs at every power level, every sample is 0 or at least the threshold, and no
// sample has risen.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/screen/Screen.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "game/PlayerManager.h"
#include "game/Stage.h"
#include "game/StageManager.h"
#include "game/TerrainDigger.h"
#include "pimzu/Managers/PimzuStorageManager.h"
#include "tests/support/TempDataDir.h"

using namespace engine;

// Digs at random on the terrains of stages 1 to 3 and compares the result with a copy of the
// heights taken beforehand. Each stage gets its own runtime; its diggers go through power levels 1
// to 5, and the samples are checked once after all the digging.
TEST(PackTerrainDig, RandomDigsKeepEverySampleAtZeroOrAboveTheThresholdAndNoneRises) {
  testing_support::TempDataDir data;
  PimzuStorageManager::Reset();
  Screen::ResetToDefaults();
  ScopedLogCapture log;
  // A fixed seed, so a failure can be repeated.
  std::mt19937 rng(7);
  for (int stage : {1, 2, 3}) {
    // Saved before the boot, which has to come up in that stage; the assertion on stageNum
    // confirms it.
    if (stage > 1) PimzuStorageManager::Save<int>(PimzuStorageFilename::Main_Data, "STAGE_NUM", stage);
    Runtime runtime(std::make_shared<ManualClock>());
    runtime.Boot("Main");
    runtime.RunFrames(1);
    auto stages = Object::FindObjectOfType<StageManager>();
    ASSERT_EQ(stages->stageNum, stage);
    auto diggers = stages->crntStage->_terrainDiggers;
    std::vector<std::vector<float>> before;
    for (const auto& d : diggers) {
      const float* h = d->terrainData->heightsData();
      const int res = d->terrainData->heightmapResolution();
      // A copy is needed because the pointer leads to the heights that digging changes.
      before.emplace_back(h, h + res * res);
    }
    for (int power = 1; power <= 5; ++power) {
      for (const auto& d : diggers) d->SetCurrentPlayerVacuumLv(power);
      // 120 frames of 6 digs make 720 per terrain at each level, 3600 over the five levels.
      for (int frame = 0; frame < 120; ++frame) {
        for (const auto& d : diggers) {
          const Vector3 origin = d->GetComponent<Terrain>()->GetPosition();
          const Vector3 size = d->terrainData->size();
          // Positions reach 1 unit past every edge, so digs over the border and beside the terrain
          // are covered.
          for (int i = 0; i < 6; ++i)
            d->Dig({origin.x + std::uniform_real_distribution<float>(-1, size.x + 1)(rng), 0.5f,
                    origin.z + std::uniform_real_distribution<float>(-1, size.z + 1)(rng)});
        }
        runtime.RunFrames(1);
      }
    }
    for (std::size_t k = 0; k < diggers.size(); ++k) {
      const auto& d = diggers[k];
      float threshold = 0;
      // The strictest of the sand settings counts: with 0.2 and 0.35, a sample at 0.3 fails.
      for (const auto& s : d->_sandInfos) threshold = std::max(threshold, s.threshold);
      const float* h = d->terrainData->heightsData();
      int dug = 0;
      for (std::size_t i = 0; i < before[k].size(); ++i) {
        ASSERT_TRUE(h[i] == 0 || h[i] >= threshold) << "stage " << stage << " " << d->gameObject()->name() << " " << i;
        ASSERT_LE(h[i], before[k][i]) << "stage " << stage << " " << d->gameObject()->name() << " " << i;
        dug += h[i] < before[k][i];
      }
      // A dig that did nothing would satisfy both rules above, so at least one sample must have
      // dropped.
      EXPECT_GT(dug, 0) << "stage " << stage << " " << d->gameObject()->name() << " was never dug";
    }
  }
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
}
