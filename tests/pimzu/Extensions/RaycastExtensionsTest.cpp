#include "pimzu/Extensions/RaycastExtensions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "tests/support/PhysicsScene.h"

using namespace engine;

namespace {

class ConeCastTest : public testing_support::PhysicsScene {};

TEST_F(ConeCastTest, KeepsHitsStrictlyInsideTheConeAngle) {
  auto ahead = Box({0, 0, 6}, {1, 1, 1}, 0, "Ahead");
  auto aside = Box({1.8f, 0, 6}, {1, 1, 1}, 0, "Aside");
  auto hits = RaycastExtensions::ConeCastAll({0, 0, 0}, {0, 0, 1}, 30, 2);
  ASSERT_EQ(hits.size(), 2u);
  // The exact angle of the side box's hit decides: at that angle dropped, just above kept.
  const RaycastHit& sideHit = hits[0].collider == aside ? hits[0] : hits[1];
  const float angle = Vector3::Angle(Vector3(0, 0, 1), sideHit.point);
  EXPECT_EQ(RaycastExtensions::ConeCastAll({0, 0, 0}, {0, 0, 1}, angle, 2).size(), 1u);
  EXPECT_EQ(RaycastExtensions::ConeCastAll({0, 0, 0}, {0, 0, 1}, std::nextafter(angle, 90.0f), 2).size(), 2u);
  // A cone of 0 degrees or less keeps nothing, not even the hit straight ahead.
  EXPECT_TRUE(RaycastExtensions::ConeCastAll({0, 0, 0}, {0, 0, 1}, 0, 0.4f).empty());
  EXPECT_TRUE(RaycastExtensions::ConeCastAll({0, 0, 0}, {0, 0, 1}, -5, 0.4f).empty());
  EXPECT_EQ(RaycastExtensions::ConeCastAll({0, 0, 0}, {0, 0, 1}, 1, 0.4f).size(), 1u);
  // A mask without the boxes' layer: none, as a new empty list.
  EXPECT_TRUE(RaycastExtensions::ConeCastAll({0, 0, 0}, {0, 0, 1}, 90, 2, Mathf::Infinity, 1 << 5).empty());
  (void)ahead;
}

TEST_F(ConeCastTest, TheSweepStartsTheRadiusBehindAlongWorldMinusZ) {
  // Along +Z: the sphere starts 1 behind the origin, so it meets the box face at z = 4 after
  // 4 units (3 from the origin + 1), its centre then at z = 3.
  Box({0, 0, 4.5f}, {1, 1, 1});
  auto hits = RaycastExtensions::ConeCastAll({0, 0, 0}, {0, 0, 1}, 10, 1);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].distance, 4.0f, 1e-3f);
  // Along +X: the path runs 1 towards -Z of the origin and meets a box that a sweep from the
  // origin itself would pass by.
  auto low = Box({6, 0, -1.8f}, {1, 1, 0.2f}, 0, "Low");
  hits = RaycastExtensions::ConeCastAll({0, 0, 0}, {1, 0, 0}, 45, 1);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_TRUE(hits[0].collider == low);
  EXPECT_TRUE(Physics::SphereCastAll({0, 0, 0}, 1, {1, 0, 0}, Mathf::Infinity).empty());
}

TEST_F(ConeCastTest, AHitAtTheOriginAndAZeroDirectionHaveAngleZero) {
  // The sphere starts touching the box's face at the origin: its nearest point is the origin.
  auto box = Box({0, 0, 0.5f}, {2, 2, 1});
  auto hits = RaycastExtensions::ConeCastAll({0, 0, 0}, {0, 1, 0}, 0.001f, 0.5f);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_TRUE(hits[0].collider == box);
  EXPECT_EQ(hits[0].point, Vector3(0, 0, 0));
  // With no direction every hit (here the starting overlaps) passes.
  Box({0.3f, 0, -0.9f}, {0.2f, 0.2f, 0.2f}, 0, "Behind");
  hits = RaycastExtensions::ConeCastAll({0, 0, 0}, {0, 0, 0}, 0.001f, 0.5f);
  EXPECT_EQ(hits.size(), 2u);
}

}  // namespace
