#include "game/Vacuumer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/VacuumFx.h"
#include "tests/game/GameFixture.h"

using namespace engine;
using game_testing::GameFixture;
using game_testing::kSand;

namespace {

class VacuumerTest : public GameFixture {
 protected:
  // A nozzle 1 unit above flat sand, pitched 30 degrees down, facing +Z.
  Ref<Vacuumer> Rig(float angle, int count, float radius = 0.05f) {
    auto nozzle = NewObject("Nozzle");
    nozzle->transform()->set_position(Vector3{0, 1, 0});
    nozzle->transform()->set_rotation(Quaternion::Euler(30, 0, 0));
    auto v = nozzle->AddComponent<Vacuumer>();
    v->_nozzleOrigin = nozzle->transform();
    v->layerMask = 1 << kSand;
    v->radius = radius;
    v->angle = angle;
    v->castCount = count;
    auto shader = Shader::Find("Particles/Additive");
    for (int i = 0; i < 11; ++i) {
      auto go = NewObject("VacuumFx_" + std::to_string(i));
      go->transform()->SetParent(nozzle->transform(), false);
      auto r = go->AddComponent<MeshRenderer>();
      r->set_sharedMaterials({NewAsset<Material>(shader), NewAsset<Material>(shader)});
      auto fx = go->AddComponent<VacuumFx>();
      fx->_renderer = r;
      v->_vacuumFx.push_back(fx);
      go->SetActive(false);
    }
    return v;
  }
  Ref<TerrainDigger> Ground(int vacuumableLv = 1) {
    auto d = SandTerrain(Vector3{-16, 0, -16}, 33, Vector3{32, 2, 32}, [](float, float) { return 0.0f; },
                         vacuumableLv);
    d->SetBrushData(UniformBrush(2, 1.0f));
    return d;
  }
  // Yaw in degrees of each dust effect spawned so far, in spawn order.
  std::vector<float> DustYaws() {
    std::vector<float> out;
    // After PushAll the queue runs in list order, so the active ones are in spawn order.
    for (const auto& fx : fxManager->dustFxPool->ActiveList()) {
      Vector3 p = fx->transform()->position();
      out.push_back(std::atan2(p.x, p.z) * 57.29578f);
    }
    return out;
  }
};

TEST_F(VacuumerTest, ProbeFanDirections) {
  struct Case {
    float angle;
    int count;
    std::vector<float> yaws;
  };
  const Case cases[] = {
      {30, 3, {-15, 0, 15}},
      {30, 1, {-15}},
      {0, 5, {0, 0, 0, 0, 0}},
      {180, 11, {-90, -72, -54, -36, -18, 0, 18, 36, 54, 72, 90}},
      {30, 0, {}},
  };
  Ground();
  fxManager = Effects();
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.angle) + " / " + std::to_string(c.count));
    auto v = Rig(c.angle, c.count);
    Step(0.25);  // more than the dust interval: every hitting probe leaves a puff at its hit
    auto yaws = DustYaws();
    ASSERT_EQ(yaws.size(), c.yaws.size());
    for (std::size_t i = 0; i < yaws.size(); ++i) EXPECT_NEAR(yaws[i], c.yaws[i], 0.01f) << i;
    EXPECT_EQ(v->IsHit(), c.count > 0);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(v->_vacuumFx[i]->gameObject()->activeSelf(), i < c.count) << i;
    Object::DestroyImmediate(v->gameObject());
    fxManager->dustFxPool->PushAll();
  }
}

TEST_F(VacuumerTest, ClosestHitStrictlyWithinReach) {
  auto v = Rig(30, 1);
  auto at = [](float z) {
    RaycastHit h;
    h.point = Vector3{0, 0, z};
    return h;
  };
  struct Case {
    std::vector<float> distances;
    int count;
    float reach;
    int expected;
  };
  const Case cases[] = {
      {{3, 1, 2}, 3, 4, 1},     // nearest
      {{2, 2, 3}, 3, 4, 0},     // ties keep the earlier hit
      {{3, 2, 2}, 3, 4, 1},
      {{5, 6}, 2, 4, 0},        // none within reach: the first hit
      {{4, 5}, 2, 4, 0},        // exactly at the reach is not within it
      {{5, 4, 3.5f}, 3, 4, 2},
      {{3, 2, 1}, 2, 4, 1},     // only the first count hits are read
      {{}, 0, 4, 0},
  };
  for (const Case& c : cases) {
    for (std::size_t i = 0; i < c.distances.size(); ++i) v->_hits[i] = at(c.distances[i]);
    EXPECT_EQ(v->GetClosestIndex(c.count, Vector3{0, 0, 0}, c.reach), c.expected);
  }
}

TEST_F(VacuumerTest, DustOnlyWhenTheTimerRunsOutAndForEveryHittingProbe) {
  Ground();
  fxManager = Effects();
  auto v = Rig(30, 3);
  std::vector<std::size_t> puffs;
  for (int f = 0; f < 9; ++f) {
    Step(0.0625);  // 0.25 s after four frames
    puffs.push_back(fxManager->dustFxPool ? fxManager->dustFxPool->objList.size() : 0u);
  }
  EXPECT_EQ(puffs, (std::vector<std::size_t>{0, 0, 0, 3, 3, 3, 3, 6, 6}));
  EXPECT_FLOAT_EQ(v->dustTimerValue(), 0.0625f);  // the excess was dropped at the reset
}

TEST_F(VacuumerTest, NearestHitDecidesAndTooHardSandStillShowsSuction) {
  auto sand = Ground(2);  // needs power 2
  fxManager = Effects();
  auto v = Rig(0, 1);
  Step();
  sand->SetCurrentPlayerVacuumLv(1);
  Steps(3);
  EXPECT_TRUE(v->IsHit());
  auto fx = v->_vacuumFx[0];
  EXPECT_TRUE(fx->gameObject()->activeSelf());
  ASSERT_EQ(fx->_materials.size(), 2u);
  EXPECT_EQ(fx->_materials[0]->GetColor("_TintColor"), sand->vacuumFxColorBase);
  EXPECT_EQ(fx->_materials[1]->GetColor("_TintColor"), sand->vacuumFxColorLine);
  EXPECT_FALSE(sand->hasHeightMapUpdate);
  for (int r = 0; r < 33; ++r)
    for (int c = 0; c < 33; ++c) ASSERT_EQ(sand->heightmapData(r, c), 0.0f);

  // A box on the sand layer in front of the terrain: the nearest hit is no digger.
  Box(Vector3{0, 0.6f, 0.75f}, Vector3{2, 0.2f, 0.5f}, kSand, "Rock");
  sand->SetCurrentPlayerVacuumLv(2);
  Steps(2);
  EXPECT_FALSE(v->IsHit());
  EXPECT_FALSE(fx->gameObject()->activeSelf());
}

TEST_F(VacuumerTest, SuctionTintFollowsTheRenderersMaterials) {
  auto v = Rig(0, 1);
  auto fx = v->_vacuumFx[0];
  fx->SetColor(Color{1, 0, 0, 1}, Color{0, 1, 0, 1});
  auto first = fx->_materials;
  fx->SetColor(Color{0, 0, 1, 1}, Color{1, 1, 0, 1});
  EXPECT_EQ(fx->_materials, first);  // the same instances, tinted again
  EXPECT_EQ(first[0]->GetColor("_TintColor"), (Color{0, 0, 1, 1}));
  auto renderer = fx->_renderer;
  EXPECT_EQ(renderer->materials(), first);
  // New materials on the renderer: the next tint takes their instances.
  auto shader = Shader::Find("Particles/Additive");
  auto a = NewAsset<Material>(shader), b = NewAsset<Material>(shader);
  renderer->set_sharedMaterials({a, b});
  fx->SetColor(Color{1, 1, 1, 1}, Color{0, 0, 0, 1});
  ASSERT_EQ(fx->_materials.size(), 2u);
  EXPECT_NE(fx->_materials[0], first[0]);
  EXPECT_EQ(renderer->sharedMaterials(), fx->_materials);
  EXPECT_EQ(fx->_materials[1]->GetColor("_TintColor"), (Color{0, 0, 0, 1}));
  EXPECT_EQ(a->GetColor("_TintColor"), (Color{0.5f, 0.5f, 0.5f, 0.5f}));  // the shared asset keeps its default
}

TEST_F(VacuumerTest, DigsWhereTheProbeHits) {
  auto sand = SandTerrain(Vector3{-16, -1, -16}, 33, Vector3{32, 2, 32}, [](float, float) { return 0.6f; });
  sand->SetBrushData(UniformBrush(2, 1.0f));
  auto v = Rig(0, 1);
  Step();
  sand->SetCurrentPlayerVacuumLv(3);  // Fast, every frame
  Step();
  ASSERT_TRUE(v->IsHit());
  // Surface at y 0.2; the probe meets it about 1.6 ahead of the nozzle.
  const float dropped = 0.6f - 0.15f;
  int changed = 0;
  for (int r = 0; r < 33; ++r)
    for (int c = 0; c < 33; ++c)
      if (sand->heightmapData(r, c) != 0.6f) {
        ++changed;
        EXPECT_FLOAT_EQ(sand->heightmapData(r, c), dropped);
        EXPECT_NEAR(static_cast<float>(r) - 16.0f, 1.4f, 1.5f);
        EXPECT_NEAR(static_cast<float>(c) - 16.0f, 0.0f, 1.1f);
      }
  EXPECT_EQ(changed, 4);  // one 2 x 2 brush
}

// A probe that starts inside the sand digs at the sand's point nearest to the nozzle.
TEST_F(VacuumerTest, StartingOverlapDigsAtTheNearestPoint) {
  auto sand = SandTerrain(Vector3{40, -1, 40}, 33, Vector3{32, 2, 32}, [](float, float) { return 0.6f; });
  sand->SetBrushData(UniformBrush(1, 1.0f));
  auto v = Rig(0, 1, 0.5f);
  v->transform()->set_position(Vector3{56.5f, 0.4f, 56.5f});  // 0.2 above the surface, radius 0.5
  Step();
  sand->SetCurrentPlayerVacuumLv(3);
  Step();
  ASSERT_TRUE(v->IsHit());
  EXPECT_EQ(v->_hits[0].distance, 0.0f);
  EXPECT_NEAR(v->_hits[0].point.x, 56.5f, 0.01f);
  EXPECT_NEAR(v->_hits[0].point.z, 56.5f, 0.01f);
  EXPECT_FLOAT_EQ(sand->heightmapData(17, 17), 0.45f);  // 16.5 units in: sample 17 (33 over 32 units)
}

}  // namespace
