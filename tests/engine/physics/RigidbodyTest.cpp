// Rigid bodies: gravity and contacts, moves at the next step, transform sync both ways,
// constraints, the collision matrix and child colliders.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "tests/support/PhysicsScene.h"

using namespace engine;

namespace {

class RigidbodyTest : public testing_support::PhysicsScene {
 protected:
  ~RigidbodyTest() override { Physics::IgnoreLayerCollision(6, 8, false); }
};

TEST_F(RigidbodyTest, FallsUnderGravityAndRestsOnTheFloor) {
  Box({0, -0.5f, 0}, {10, 1, 10}, 0, "Floor");
  auto body = BoxBody({0, 3, 0}, {1, 1, 1});
  FixedSteps(10);
  // Free fall for 0.2 s: about g t^2 / 2 = 0.196 (semi-implicit steps fall a little more).
  EXPECT_NEAR(body->transform()->position().y, 3 - 0.216f, 0.03f);
  EXPECT_LT(body->velocity().y, -1.8f);
  FixedSteps(150);
  EXPECT_NEAR(body->transform()->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(body->velocity().magnitude(), 0.0f, 0.05f);

  auto floating = BoxBody({5, 3, 5}, {1, 1, 1});
  floating->set_useGravity(false);
  FixedSteps(20);
  EXPECT_FLOAT_EQ(floating->transform()->position().y, 3.0f);
  Physics::set_gravity({0, 0, 0});
  auto weightless = BoxBody({-5, 3, 5}, {1, 1, 1});
  FixedSteps(5);
  EXPECT_FLOAT_EQ(weightless->transform()->position().y, 3.0f);
  Physics::set_gravity({0, -9.81f, 0});
}

TEST_F(RigidbodyTest, MovePositionAppliesAtTheNextStepAndKeepsVelocity) {
  auto body = BoxBody({0, 0, 0}, {1, 1, 1});
  body->set_useGravity(false);
  body->set_velocity({1, 0, 0});
  body->MovePosition({0, 0, 5});
  EXPECT_FLOAT_EQ(body->transform()->position().z, 0.0f);  // not before the step
  FixedSteps(1);
  EXPECT_NEAR(body->transform()->position().z, 5.0f, 1e-5f);
  EXPECT_NEAR(body->transform()->position().x, 0.02f, 1e-5f);  // the velocity acted from there
  EXPECT_NEAR(body->velocity().x, 1.0f, 1e-5f);
  body->MoveRotation(Quaternion::Euler(0, 90, 0));
  FixedSteps(1);
  EXPECT_NEAR(Quaternion::Angle(body->transform()->rotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 0.01f);
}

TEST_F(RigidbodyTest, TransformWritesMoveTheBodyBothWays) {
  Box({0, -0.5f, 0}, {10, 1, 10}, 0, "Floor");
  auto body = BoxBody({0, 0.5f, 0}, {1, 1, 1});
  FixedSteps(5);
  body->transform()->set_position({3, 4, 0});  // teleport by code
  FixedSteps(1);
  EXPECT_NEAR(body->transform()->position().x, 3.0f, 1e-4f);
  EXPECT_LT(body->transform()->position().y, 4.0f);  // from there it falls
  EXPECT_GT(body->transform()->position().y, 3.9f);

  // A kinematic body follows its transform and pushes the dynamic one.
  auto pusher = BoxBody({-3, 0.5f, 0}, {1, 1, 1}, 0, "Pusher");
  pusher->set_isKinematic(true);
  FixedSteps(100);
  for (int i = 0; i < 100; ++i) {
    pusher->transform()->set_position({-3 + 0.05f * static_cast<float>(i), 0.5f, 0});
    FixedSteps(1);
  }
  EXPECT_NEAR(pusher->transform()->position().x, 1.95f, 1e-4f);
  EXPECT_GT(body->transform()->position().x, 2.4f);
}

TEST_F(RigidbodyTest, FrozenRotationAndFrozenAxes) {
  Box({0, -0.5f, 0}, {10, 1, 10}, 0, "Floor");
  // Dropped on its edge, a free box tips over; a frozen one keeps its rotation.
  auto freeBox = BoxBody({-2, 2, 0}, {1, 1, 1});
  freeBox->transform()->set_rotation(Quaternion::Euler(0, 0, 30));
  auto frozen = BoxBody({2, 2, 0}, {1, 1, 1});
  frozen->transform()->set_rotation(Quaternion::Euler(0, 0, 30));
  frozen->set_freezeRotation(true);
  EXPECT_TRUE(frozen->freezeRotation());
  FixedSteps(150);
  EXPECT_GT(Quaternion::Angle(freeBox->transform()->rotation(), Quaternion::Euler(0, 0, 30)), 10.0f);
  EXPECT_NEAR(Quaternion::Angle(frozen->transform()->rotation(), Quaternion::Euler(0, 0, 30)), 0.0f, 0.01f);
  auto pinned = BoxBody({5, 3, 0}, {1, 1, 1});
  pinned->set_constraints(RigidbodyConstraints::FreezePositionY);
  pinned->set_velocity({1, 0, 0});
  FixedSteps(10);
  EXPECT_FLOAT_EQ(pinned->transform()->position().y, 3.0f);
  EXPECT_NEAR(pinned->transform()->position().x, 5.2f, 1e-3f);
}

TEST_F(RigidbodyTest, TheCollisionMatrixDecidesContacts) {
  Box({0, -0.5f, 0}, {10, 1, 10}, 6, "Floor");
  auto body = BoxBody({0, 1, 0}, {1, 1, 1}, 8);
  Physics::IgnoreLayerCollision(6, 8);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 6));
  FixedSteps(60);
  EXPECT_LT(body->transform()->position().y, -2.0f);  // fell through
  Physics::IgnoreLayerCollision(6, 8, false);
  body->transform()->set_position({0, 1, 0});
  body->set_velocity({0, 0, 0});
  FixedSteps(100);
  EXPECT_NEAR(body->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, ChildCollidersJoinTheNearestBodyAndLeaveWithIt) {
  Box({0, -0.5f, 0}, {10, 1, 10}, 0, "Floor");
  auto root = NewObject("Root");
  root->transform()->set_position({0, 3, 0});
  auto body = root->AddComponent<Rigidbody>();
  auto foot = NewObject("Foot");
  foot->transform()->SetParent(root->transform(), false);
  foot->transform()->set_localPosition({0, -1, 0});
  auto footBox = foot->AddComponent<BoxCollider>();
  EXPECT_TRUE(footBox->attachedRigidbody() == body);
  FixedSteps(150);
  // The body rests on its child's box: the root stays one unit above the box's centre.
  EXPECT_NEAR(root->transform()->position().y, 1.5f, 0.03f);
  EXPECT_NEAR(foot->transform()->position().y, 0.5f, 0.03f);
  // Without the body the box is static where it stands.
  Object::DestroyImmediate(body);
  EXPECT_FALSE(footBox->attachedRigidbody());
  FixedSteps(5);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_TRUE(hit.collider == footBox);
  EXPECT_NEAR(hit.point.y, 1.0f, 0.03f);
}

TEST_F(RigidbodyTest, PushingIntoAWallAddsNoLastingVelocity) {
  Box({0, -0.5f, 0}, {20, 1, 20}, 0, "Floor");
  Box({2, 1, 0}, {1, 2, 6}, 0, "Wall");
  auto body = NewObject("Walker");
  body->transform()->set_position({0, 0.5f, 0});
  body->AddComponent<CapsuleCollider>()->set_height(1);
  auto rb = body->AddComponent<Rigidbody>();
  rb->set_freezeRotation(true);
  FixedSteps(20);
  // Walk into the wall by moves, as the character controller does, then stop.
  for (int i = 0; i < 50; ++i) {
    rb->MovePosition(body->transform()->position() + Vector3(0.1f, 0, 0));
    FixedSteps(1);
  }
  EXPECT_LT(body->transform()->position().x, 1.05f);  // the wall at x = 1.5 holds it
  FixedSteps(10);
  EXPECT_LT(std::fabs(rb->velocity().x), 0.05f);
  const float x = body->transform()->position().x;
  FixedSteps(30);
  EXPECT_NEAR(body->transform()->position().x, x, 0.01f);
}

}  // namespace
