#include "game/Player.h"

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/Vacuumer.h"
#include "tests/game/GameFixture.h"

using namespace engine;
using game_testing::GameFixture;

namespace {

// Gives the character a stick direction in every physics step, as the player manager does.
class Stick : public MonoBehaviour {
 public:
  Ref<Player> player;
  float x = 0, y = 0;
  void FixedUpdate() override {
    if (player) player->SetInputDir(x, y);
  }
};

class PlayerTest : public GameFixture {
 protected:
  Ref<Player> Ready(const game_testing::PlayerShape& shape = {}, Vector3 cameraEuler = {55, 0, 0}) {
    MainCamera(cameraEuler);
    Floor();
    player = SpawnPlayer(shape);
    stick = NewComponent<Stick>("Stick");
    stick->player = player;
    Step(0.02);
    return player;
  }
  float Yaw() { return player->_body->eulerAngles().y; }
  Vector3 Pos() { return player->_trn->position(); }

  Ref<Player> player;
  Ref<Stick> stick;
};

TEST_F(PlayerTest, CameraForwardIsFlattenedOnCreation) {
  MainCamera({55, 90, 0});
  auto p = SpawnPlayer();
  EXPECT_NEAR(p->cameraForward.x, 1, 1e-5f);
  EXPECT_NEAR(p->cameraForward.y, 0, 1e-6f);
  EXPECT_NEAR(p->cameraForward.z, 0, 1e-5f);
  auto cam = Camera::main();
  cam->transform()->set_rotation(Quaternion::Euler(90, 0, 0));  // straight down: nothing to walk along
  auto q = SpawnPlayer();
  EXPECT_EQ(q->cameraForward, Vector3::zero);
  EXPECT_NEAR(p->cameraForward.x, 1, 1e-5f);  // kept from creation
}

TEST_F(PlayerTest, TurnsTowardTheDirectionWithCriticallyDampedYaw) {
  Ready();
  stick->x = 1;  // +X: yaw 90
  std::vector<float> yaws;
  for (int i = 0; i < 3; ++i) {
    Step(0.02);
    yaws.push_back(Yaw());
  }
  EXPECT_NEAR(yaws[0], 5.541f, 0.002f);
  EXPECT_NEAR(yaws[1], 17.210f, 0.002f);
  EXPECT_NEAR(yaws[2], 30.365f, 0.002f);
  float last = yaws[2];
  for (int i = 0; i < 50; ++i) {
    Step(0.02);
    ASSERT_GE(Yaw(), last - 1e-3f);
    ASSERT_LE(Yaw(), 90.001f);
    last = Yaw();
  }
  EXPECT_NEAR(last, 90, 0.01f);

  stick->x = 0;
  stick->y = -1;  // -Z: yaw 180
  Steps(60, 0.02);
  EXPECT_NEAR(Yaw(), 180, 0.05f);
}

TEST_F(PlayerTest, TurnsThroughZeroFrom350To10) {
  Ready();
  player->_body->set_rotation(Quaternion::Euler(0, 350, 0));
  stick->x = std::sin(10 * Mathf::Deg2Rad);
  stick->y = std::cos(10 * Mathf::Deg2Rad);
  float previous = 350;
  bool crossedZero = false;
  for (int i = 0; i < 60; ++i) {
    Step(0.02);
    const float yaw = Yaw();
    const float turn = Mathf::DeltaAngle(previous, yaw);
    ASSERT_GE(turn, -1e-3f) << i;  // always the short way, clockwise seen from above
    ASSERT_LT(turn, 5.0f) << i;
    if (yaw < 180 && previous > 180) crossedZero = true;
    previous = yaw;
  }
  EXPECT_TRUE(crossedZero);
  EXPECT_NEAR(previous, 10, 0.05f);
}

TEST_F(PlayerTest, MovesCameraRelativeAtFullSpeedWhateverTheDeflection) {
  Ready({}, {55, 90, 0});  // camera looks along +X; its right is -Z
  const Vector3 start = Pos();
  stick->y = 0.3f;  // a light push up
  Steps(50, 0.02);
  EXPECT_NEAR(Pos().x - start.x, 2.0f, 0.03f);
  EXPECT_NEAR(Pos().z - start.z, 0.0f, 0.01f);
  const Vector3 mid = Pos();
  stick->x = 0.2f;
  stick->y = 0;
  Steps(25, 0.02);
  EXPECT_NEAR(Pos().z - mid.z, -1.0f, 0.03f);
  EXPECT_NEAR(Pos().x - mid.x, 0.0f, 0.01f);

  // Released: moved to where it stands, no drift and no turn.
  stick->x = 0;
  const Vector3 still = Pos();
  Steps(5, 0.02);
  const float yaw = Yaw();
  Steps(20, 0.02);
  EXPECT_NEAR((Pos() - still).magnitude(), 0.0f, 0.01f);
  EXPECT_FLOAT_EQ(Yaw(), yaw);

  // Axes so small they normalise to nothing do not move it (they turn it toward yaw 90).
  stick->x = 1e-6f;
  Steps(20, 0.02);
  EXPECT_NEAR((Pos() - still).magnitude(), 0.0f, 0.01f);
  EXPECT_EQ(player->moveDirForward, Vector3::zero);
}

TEST_F(PlayerTest, AnimatorStatesAreRequestedOnlyOnChange) {
  Ready();
  auto animator = player->_animator;
  EXPECT_EQ(player->lastAnimRequested(), PlayerAnimType::Idle);
  stick->y = 1;
  Steps(50, 0.02);  // one second of walking: Walk keeps its time, it is not restarted
  EXPECT_EQ(player->lastAnimRequested(), PlayerAnimType::Walk);
  auto walk = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(walk.IsName("Walk"));
  EXPECT_NEAR(walk.normalizedTime, 1.0f, 0.03f);

  stick->y = 0;  // no sand in reach: Idle over 0.1 s
  Step(0.02);
  EXPECT_EQ(player->lastAnimRequested(), PlayerAnimType::Idle);
  EXPECT_TRUE(animator->IsInTransition(0));
  Steps(6, 0.02);  // the fade completes although the stop is passed in every step
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(PlayerTest, StoppingWhileTheVacuumDigsFadesToIdleVacuum) {
  Ready();
  SandTerrain(Vector3{-16, 0, -16}, 33, Vector3{32, 2, 32}, [](float, float) { return 0.0f; });
  stick->y = 1;
  Steps(5, 0.02);
  stick->y = 0;
  Steps(2, 0.02);
  EXPECT_TRUE(player->_vacuumer->IsHit());
  EXPECT_EQ(player->lastAnimRequested(), PlayerAnimType::Idle_vacuum);
  Steps(10, 0.02);
  EXPECT_TRUE(player->_animator->GetCurrentAnimatorStateInfo(0).IsName("Idle_vacuum"));
}

TEST_F(PlayerTest, DriverOnlyEverDrives) {
  game_testing::PlayerShape truck;
  truck.isDriver = true;
  Ready(truck);
  EXPECT_EQ(player->lastAnimRequested(), PlayerAnimType::Driving);
  stick->x = 1;
  Steps(10, 0.02);
  stick->x = 0;
  Steps(10, 0.02);
  EXPECT_EQ(player->lastAnimRequested(), PlayerAnimType::Driving);
  EXPECT_TRUE(player->_animator->GetCurrentAnimatorStateInfo(0).IsName("Driving"));
}

TEST_F(PlayerTest, HandsItsSuctionSettingsToTheVacuum) {
  game_testing::PlayerShape shape;
  shape.angle = 75;
  shape.distance = 5;
  shape.castCount = 11;
  MainCamera();
  auto p = SpawnPlayer(shape);
  p->_vacuumer->angle = 1;  // the character's values replace the vacuum's before its first frame
  Step(0.02);
  EXPECT_FLOAT_EQ(p->_vacuumer->angle, 75);
  EXPECT_FLOAT_EQ(p->_vacuumer->distance, 5);
  EXPECT_EQ(p->_vacuumer->castCount, 11);
}

}  // namespace
