/*
 * Checks how pooled effects move between a waiting queue and active use, first on a bare Pool and
 * then through FxManager. Get hands out the instance that has waited longest, or clones the
 * template when none waits. SetFx starts the lifetime, and expiry deactivates the object and
 * queues it again. Time advances only through Step and Steps, so expiry is counted in frames of
 * 1/60 s.
 */
#include "game/Pool.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "game/FxManager.h"
#include "game/FxObj.h"
#include "tests/game/GameFixture.h"

using namespace engine;
using game_testing::GameFixture;

namespace {

using PoolTest = GameFixture;

TEST_F(PoolTest, ReusesExpiredEffectsOldestFirstAndGrowsOnDemand) {
  auto parent = NewObject("Fx")->transform();
  parent->set_position(Vector3{100, 0, 0});
  auto prefab = FxTemplate("fx", 1.0f);
  prefab->transform()->set_position(Vector3{1, 2, 3});
  Pool<FxObj> pool(parent, prefab);
  EXPECT_TRUE(pool.objList.empty());

  auto a = pool.Get();
  a->SetFx();
  EXPECT_EQ(a->transform()->parent(), parent);
  EXPECT_EQ(a->transform()->position(), (Vector3{1, 2, 3}));  // the template's pose, as a world pose
  // Half of a's one-second lifetime: it is still active, so the next Get finds an empty queue.
  Steps(30);
  auto b = pool.Get();  // none waits: a second instance
  b->SetFx();
  ASSERT_TRUE(a && b);
  EXPECT_FALSE(a == b);
  EXPECT_EQ(pool.objList.size(), 2u);
  EXPECT_EQ(pool.ActiveCount(), 2);
  // a expires after its second (strictly below zero), b half a second later.
  Steps(31);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_TRUE(a->triggered());
  EXPECT_TRUE(b->gameObject()->activeSelf());
  Steps(30);
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_EQ(pool.QueuedCount(), 2);
  EXPECT_EQ(pool.ActiveCount(), 0);
  EXPECT_TRUE(std::ranges::empty(pool.ActiveList()));

  EXPECT_EQ(pool.Get(), a);  // oldest first
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_EQ(pool.Get(), b);
  EXPECT_EQ(pool.objList.size(), 2u);
  auto active = pool.ActiveList();
  EXPECT_EQ(std::ranges::distance(active), 2);
}

TEST_F(PoolTest, InitialInstancesAndPushAll) {
  auto prefab = FxTemplate("fx", 1.0f);
  Pool<FxObj> pool(NewObject("Fx")->transform(), prefab, 3);
  // objList holds queued and active instances alike, in creation order, so its size does not
  // change when one is taken.
  EXPECT_EQ(pool.objList.size(), 3u);
  EXPECT_EQ(pool.QueuedCount(), 3);
  EXPECT_EQ(pool.ActiveCount(), 0);
  auto first = pool.Get();
  EXPECT_EQ(first, pool.objList[0]);
  pool.Get();
  // Two of the three are out, so only objList[2] is waiting. If PushAll just appended the others
  // behind it, the next Get would return objList[2]; expecting objList[0] pins the restored
  // creation order.
  pool.PushAll();
  EXPECT_EQ(pool.QueuedCount(), 3);
  EXPECT_EQ(pool.ActiveCount(), 0);
  EXPECT_EQ(pool.Get(), pool.objList[0]);
  // Growing past the first room keeps the order.
  Pool<FxObj> big(NewObject("Big")->transform(), prefab, 150);
  EXPECT_EQ(big.QueuedCount(), 150);
  EXPECT_EQ(big.Get(), big.objList[0]);
  EXPECT_EQ(big.Get(), big.objList[1]);
}

TEST_F(PoolTest, EffectWithoutParticlesStillReturnsAndColoursAreTwoColourBlends) {
  auto prefab = FxTemplate("bare", 0.05f, false);
  Pool<FxObj> pool(NewObject("Fx")->transform(), prefab);
  auto fx = pool.Get();
  fx->SetFxColor(Color{1, 0, 0, 1}, Color{0, 0, 1, 1});  // nothing to colour
  fx->SetFx();
  // Four frames are about 0.067 s, just past the 0.05 s lifetime. With no particle system present,
  // the return has to come from the effect's own countdown.
  Steps(4);
  EXPECT_FALSE(fx->gameObject()->activeSelf());
  EXPECT_EQ(pool.QueuedCount(), 1);

  Pool<FxObj> dust(NewObject("Dust")->transform(), FxTemplate("dust", 1.0f));
  auto puff = dust.Get();
  puff->SetFxColor(Color{1, 0, 0, 1}, Color{0, 0, 1, 1});
  const auto& start = puff->_ps->main().startColor;
  EXPECT_EQ(start.mode, ParticleSystemGradientMode::TwoColors);
  EXPECT_EQ(start.colorMin, (Color{1, 0, 0, 1}));
  EXPECT_EQ(start.colorMax, (Color{0, 0, 1, 1}));
}

TEST_F(PoolTest, ReturningAQueuedInstanceIsCaughtInDebugBuilds) {
  auto prefab = FxTemplate("fx", 1.0f);
  Pool<FxObj> pool(NewObject("Fx")->transform(), prefab);
  auto fx = pool.Get();
  fx->ReturnToPool();
  // In a debug build the second return runs in a child process that must die with this message;
  // with NDEBUG the macro merely executes the call and expects no death.
  EXPECT_DEBUG_DEATH(fx->ReturnToPool(), "returned to its pool twice");
}

TEST_F(PoolTest, ManagerPlacesAndArmsEffects) {
  auto fx = Effects();
  Step();
  ASSERT_TRUE(fx->dustFxPool && fx->reinforceFxPool);
  fx->CreateDustFx(Vector3{1, 0, 2}, Color{1, 1, 0, 1}, Color{0, 1, 1, 1});
  fx->CreateReinforceFx(Vector3{3, 0, 4});
  ASSERT_EQ(fx->dustFxPool->objList.size(), 1u);
  auto puff = fx->dustFxPool->objList[0];
  EXPECT_EQ(puff->transform()->position(), (Vector3{1, 0, 2}));
  EXPECT_EQ(puff->transform()->parent(), fx->transform());
  EXPECT_FLOAT_EQ(puff->remaining(), 1.0f);
  EXPECT_EQ(puff->_ps->main().startColor.colorMin, (Color{1, 1, 0, 1}));
  auto flash = fx->reinforceFxPool->objList[0];
  EXPECT_FLOAT_EQ(flash->remaining(), 1.5f);
  // 61 frames are about 1.017 s: past the dust's 1 s but short of the flash's 1.5 s, so only the
  // dust instance is free for reuse.
  Steps(61);
  EXPECT_FALSE(puff->gameObject()->activeSelf());
  EXPECT_TRUE(flash->gameObject()->activeSelf());
  fx->CreateDustFx(Vector3{5, 0, 5}, Color{}, Color{});
  EXPECT_EQ(fx->dustFxPool->objList.size(), 1u);  // reused
  EXPECT_TRUE(puff->gameObject()->activeSelf());
  EXPECT_EQ(puff->transform()->position(), (Vector3{5, 0, 5}));
}

}  // namespace
