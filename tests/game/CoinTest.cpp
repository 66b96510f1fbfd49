#include "game/Coin.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "game/CoinPicker.h"
#include "game/Player.h"
#include "game/PlayerManager.h"
#include "tests/game/GameFixture.h"

using namespace engine;
using game_testing::GameFixture;

namespace {

class CoinTest : public GameFixture {
 protected:
  void SetUp() override {
    MainCamera();
    Floor();
    pm = NewComponent<PlayerManager>("Managers");
    pm->radius_init = 1.5f;
    pm->radius_diff = 0.5f;
    player = SpawnPlayer();
    pm->_player = player;
    player->SetMagnet(1);
  }
  Ref<PlayerManager> pm;
  Ref<Player> player;
};

TEST_F(CoinTest, CoveredCoinIsTakenOnceOnTheFirstStepAfterItIsDugOut) {
  // A small patch of sand (world top 0.9) over a coin at 0.15, inside the magnet.
  auto sand = SandTerrain(Vector3{-4, -1.5f, -4}, 33, Vector3{8, 4, 8}, [](float u, float v) {
    const float x = -4 + 8 * u, z = -4 + 8 * v;
    return (z > 0.6f && z < 1.6f && x > -0.6f && x < 0.6f) ? 0.6f : 0.0f;
  });
  auto coin = CoinAt(Vector3{0, 0.15f, 1.1f});
  Steps(10, 0.02);
  EXPECT_FALSE(coin->CanPickUp());
  EXPECT_TRUE(coin->enabled());
  EXPECT_EQ(pm->coinCount, 0);
  EXPECT_NEAR(coin->testOrigin().y, 3.15f, 1e-5f);

  // Clear the sand over the coin; the digger writes it back in this frame's update.
  sand->SetBrushData(UniformBrush(12, 1.0f));
  sand->DigWithBrush(16, 20, 12, 1.0f, 0.35f);
  Step(0.02);
  EXPECT_EQ(pm->coinCount, 0);  // this frame's physics step came before the write-back
  Step(0.02);
  EXPECT_EQ(pm->coinCount, 1);
  EXPECT_FALSE(coin->enabled());
  EXPECT_FALSE(coin->_collider->enabled());
  ASSERT_EQ(player->coinObjs.size(), 1u);
  EXPECT_EQ(player->coinObjs[0], coin);
  EXPECT_EQ(coin->transform()->parent(), player->_coinContainers[0]);
  Steps(20, 0.02);
  EXPECT_EQ(pm->coinCount, 1);
  EXPECT_EQ(player->coinObjs.size(), 1u);
}

TEST_F(CoinTest, StacksInThreeColumnsByTheCoinThickness) {
  std::vector<Ref<Coin>> coins;
  for (int i = 0; i < 7; ++i) {
    coins.push_back(CoinAt(Vector3{10.0f + i, 0.15f, 10}));
    player->StackCoin(coins.back(), i >= 5);  // the last two jump there
  }
  Steps(20);  // the jumps (0.2 s) end
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    auto t = coins[i]->transform();
    EXPECT_EQ(t->parent(), player->_coinContainers[i % 3]);
    EXPECT_NEAR(t->localPosition().y, 0.115f * static_cast<float>(i / 3), 1e-5f);
    EXPECT_NEAR(t->localPosition().x, 0.0f, 1e-5f);
    EXPECT_EQ(t->localRotation(), Quaternion::identity);
  }
  EXPECT_NEAR(coins[3]->transform()->localPosition().y, 0.115f, 1e-6f);
  EXPECT_NEAR(coins[6]->transform()->localPosition().y, 0.23f, 1e-6f);
}

TEST_F(CoinTest, PickHookAddsTheValueButOneCoinToTheStackAndMagnetRadiusFollowsTheLevel) {
  auto five = CoinAt(Vector3{10, 0.15f, 10}, 5);
  Step();
  Player::OnCoinPick(five);
  EXPECT_EQ(pm->coinCount, 5);
  EXPECT_EQ(player->coinObjs.size(), 1u);
  EXPECT_FLOAT_EQ(player->_coinPicker->_collider->radius(), 1.5f);
  player->SetMagnet(3);
  EXPECT_FLOAT_EQ(player->_coinPicker->_collider->radius(), 2.5f);
}

TEST_F(CoinTest, SpendingFliesTheTopCoinsOneByOneThenHidesThemTogether) {
  // Only the tweens may move coins here: the character's body stays where it is.
  player->GetComponent<Rigidbody>()->set_isKinematic(true);
  std::vector<Ref<Coin>> coins;
  for (int i = 0; i < 12; ++i) {
    coins.push_back(CoinAt(Vector3{10, 0.15f, 10.0f + i}));
    player->StackCoin(coins.back(), false);
  }
  std::vector<Vector3> start;
  for (auto& c : coins) start.push_back(c->transform()->position());
  const double dt = 1.0 / 64;
  player->ReflectCoins(7, Vector3{-8, 1, -4}, 0);
  EXPECT_EQ(player->coinObjs.size(), 7u);
  std::vector<int> firstMove(12, -1);
  int hiddenAt = -1;
  for (int f = 1; f <= 40; ++f) {
    Step(dt);
    for (int i = 0; i < 12; ++i)
      if (firstMove[i] < 0 && (coins[i]->transform()->position() - start[i]).magnitude() > 1e-4f) firstMove[i] = f;
    if (hiddenAt < 0 && !coins[7]->gameObject()->activeSelf()) hiddenAt = f;
  }
  for (int i = 0; i < 7; ++i) EXPECT_EQ(firstMove[i], -1) << i;
  // 11 first, then 10, 9, 8, 7, each about 0.1 s (6.4 frames) after the one before.
  for (int i = 11; i > 7; --i) {
    const int gap = firstMove[i - 1] - firstMove[i];
    EXPECT_GE(gap, 6) << i;
    EXPECT_LE(gap, 8) << i;
  }
  // All five disappear together about 0.5 s after the first jump began.
  EXPECT_NEAR(hiddenAt - firstMove[11], 32, 3);
  for (int i = 7; i < 12; ++i) EXPECT_FALSE(coins[i]->gameObject()->activeSelf()) << i;
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(coins[i]->gameObject()->activeSelf()) << i;

  // A count at or above the stack spends every stacked coin; an empty stack ends at once.
  player->ReflectCoins(9, Vector3{-8, 1, -4}, 0);
  EXPECT_TRUE(player->coinObjs.empty());
  EXPECT_FALSE(player->ReflectCoins(0, Vector3{}, 0).IsRunning());
}

}  // namespace
