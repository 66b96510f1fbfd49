// Ray and sphere casts, overlaps: hit rules, ordering, masks, trigger policy, starting
// overlaps and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/json/JsonRecord.h"
#include "engine/physics/LayerMask.h"
#include "tests/support/PhysicsScene.h"

using namespace engine;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class PhysicsQueryTest : public testing_support::PhysicsScene {
 protected:
  // TriggerPolicy ends with the global flag set to false, so it is put back here for the tests
  // that follow.
  ~PhysicsQueryTest() override { Physics::set_queriesHitTriggers(true); }
};

// Compares component by component with an absolute tolerance, so a failure names the axis that is
// off.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(PhysicsQueryTest, RaycastReportsTheClosestHitWithPointNormalAndTransform) {
  // The far box is created first, so returning the first collider made instead of the closest one
  // would fail.
  auto farBox = Box({0, 0, 10}, {2, 2, 2}, 0, "Far");
  auto nearBox = Box({0, 0, 5}, {2, 2, 2}, 0, "Near");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));  // direction need not be unit
  EXPECT_TRUE(hit.collider == nearBox);
  // Measured in world units to the face at z = 5 - 1, although the direction has length 2; a
  // distance counted in multiples of the direction would be 2.
  EXPECT_FLOAT_EQ(hit.distance, 4.0f);
  ExpectNear(hit.point, {0, 0, 4});
  ExpectNear(hit.normal, {0, 0, -1});
  EXPECT_TRUE(hit.transform == nearBox->transform());
  EXPECT_FALSE(hit.rigidbody);

  // A body's hit names the body's transform, also for a collider on a child.
  auto body = NewObject("Body")->AddComponent<Rigidbody>();
  body->set_useGravity(false);
  body->transform()->set_position({0, 5, 5});
  auto child = NewObject("Child");
  // Passing false keeps the child's local pose, so its sphere ends up at the body's position, on
  // the ray's path.
  child->transform()->SetParent(body->transform(), false);
  child->AddComponent<SphereCollider>();
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, 0, 1}, hit));
  EXPECT_TRUE(hit.transform == body->transform());
  EXPECT_TRUE(hit.rigidbody == body);
  EXPECT_TRUE(hit.collider->attachedRigidbody() == body);
  (void)farBox;
}

TEST_F(PhysicsQueryTest, MultiHitResultsAreNearestFirstWithTiesInCreationOrder) {
  // Created first but farthest away: distance has to outrank creation order in the sorting.
  auto c = Box({0, 0, 9}, {2, 2, 2}, 0, "C");
  auto a = Box({3, 0, 5}, {2, 2, 2}, 0, "A");  // same distance as b, created first
  auto b = Box({-3, 0, 5}, {2, 2, 2}, 0, "B");
  // A ray along x = 0 would miss a and b; use a sweep wide enough to meet all three.
  auto hits = Physics::SphereCastAll({0, 0, 0}, 2.5f, {0, 0, 1}, 20);
  // The boxes a and b begin 2 units off the axis, so the sphere of radius 2.5 meets their edges at
  // z = 4 after 4 - sqrt(2.5 * 2.5 - 2 * 2) = 2.5 units. It meets c's face at z = 8 after 5.5.
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_TRUE(hits[0].collider == a);
  EXPECT_TRUE(hits[1].collider == b);
  EXPECT_TRUE(hits[2].collider == c);
  EXPECT_FLOAT_EQ(hits[0].distance, hits[1].distance);

  // Runs along x = 0 through the gap between a and b, which leaves only c.
  auto rays = Physics::RaycastAll({0, 0, -5}, {0, 0, 1});
  ASSERT_EQ(rays.size(), 1u);
  EXPECT_TRUE(rays[0].collider == c);

  // A buffer smaller than the hits keeps the nearest ones.
  RaycastHit buffer[2];
  // The return value is the number of entries written, not the three colliders met, so it is a
  // valid loop bound for the buffer. An empty buffer gives 0.
  EXPECT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 2.5f, {0, 0, 1}, buffer, 20), 2);
  EXPECT_TRUE(buffer[0].collider == a);
  EXPECT_TRUE(buffer[1].collider == b);
  EXPECT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 2.5f, {0, 0, 1}, std::span<RaycastHit>(), 20), 0);
}

TEST_F(PhysicsQueryTest, LayerMasksAndTheIgnoreRaycastLayer) {
  auto onDefault = Box({0, 0, 5}, {2, 2, 2}, 0);
  // Nearest of the three with its front at z = 2.5, so any query whose mask admits layer 2 must
  // report it first.
  auto ignored = Box({0, 0, 3}, {1, 1, 1}, 2);  // "Ignore Raycast"
  auto onEight = Box({0, 0, 8}, {2, 2, 2}, 8);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_TRUE(hit.collider == onDefault);  // the default mask skips layer 2
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, kInf, Physics::AllLayers));
  EXPECT_TRUE(hit.collider == ignored);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, kInf, 1 << 8));
  EXPECT_TRUE(hit.collider == onEight);
  // A mask of 0 admits no layer, and the sweep and the overlap below must treat it the same way.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, kInf, 0));
  EXPECT_EQ(Physics::SphereCastAll({0, 0, 0}, 1, {0, 0, 1}, kInf, 0).size(), 0u);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 10, 0).size(), 0u);
  // Changing an object's layer is seen by the next query.
  onDefault->gameObject()->set_layer(2);
  // With two boxes now on layer 2, the default mask reaches past both to the one on layer 8.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_TRUE(hit.collider == onEight);
}

TEST_F(PhysicsQueryTest, TriggerPolicy) {
  auto trigger = Box({0, 0, 3}, {1, 1, 1});
  trigger->set_isTrigger(true);
  auto solid = Box({0, 0, 6}, {1, 1, 1});
  // UseGlobal follows the static flag, while Ignore and Collide override it; each override is
  // paired with the opposite flag value to prove that.
  struct Case {
    bool global;
    QueryTriggerInteraction q;
    bool hitsTrigger;
  } cases[] = {
      {true, QueryTriggerInteraction::UseGlobal, true},   {false, QueryTriggerInteraction::UseGlobal, false},
      {true, QueryTriggerInteraction::Ignore, false},     {false, QueryTriggerInteraction::Collide, true},
  };
  for (const Case& c : cases) {
    Physics::set_queriesHitTriggers(c.global);
    RaycastHit hit;
    // The mask -5 has every bit set except bit 2, the same value as DefaultRaycastLayers.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, kInf, -5, c.q));
    EXPECT_TRUE(hit.collider == (c.hitsTrigger ? Ref<Collider>(trigger) : Ref<Collider>(solid)))
        << c.global << " " << static_cast<int>(c.q);
    // The small sphere sits at the trigger's centre, far from the solid box that begins at z =
    // 5.5, so the count depends on the trigger alone.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 3}, 0.2f, -1, c.q).size(), c.hitsTrigger ? 1u : 0u);
  }
}

TEST_F(PhysicsQueryTest, RaysStartingInsideMissThatColliderAndRespectTheirLength) {
  auto box = Box({0, 0, 0}, {2, 2, 2});
  auto behind = Box({0, 0, 5}, {2, 2, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_TRUE(hit.collider == behind);
  // The box behind has its front face at z = 4: a ray of 3.9 stops short, and one of exactly 4.0
  // still hits because the limit is inclusive.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 3.9f));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.0f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, -1.0f));
  // An unlimited ray far from everything still finds a distant collider exactly.
  auto far = Box({0, 0, 5000}, {2, 2, 2});
  // Starts beyond the box that ends at z = 6, leaving only the distant one, whose face is 4999 -
  // 10 = 4989 away. The tolerance is wider because floats are coarser at this size.
  ASSERT_TRUE(Physics::Raycast({0, 0, 10}, {0, 0, 1}, hit));
  EXPECT_TRUE(hit.collider == far);
  EXPECT_NEAR(hit.distance, 4989.0f, 1e-2f);
  (void)box;
}

TEST_F(PhysicsQueryTest, CollidersLeaveQueriesAtOnceWhenDisabledOrInactiveAndFollowTheirTransform) {
  auto box = Box({0, 0, 5}, {2, 2, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  // No simulation step runs anywhere in this test, so each change must reach the query directly.
  box->set_enabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  box->set_enabled(true);
  box->gameObject()->SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  box->gameObject()->SetActive(true);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  // Moved, rotated and scaled by code: the next query sees the new pose.
  box->transform()->set_position({0, 0, 10});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
  // Tripling z makes the half depth 3, so the front face moves to 10 - 3 = 7.
  box->transform()->set_localScale({1, 1, 3});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 7.0f, 1e-4f);
  box->transform()->set_rotation(Quaternion::Euler(0, 90, 0));  // the long side now lies along x
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
  // The local z size of 4 times the scale of 3 gives 12, but after the rotation that length lies
  // along x. The depth along the ray is still 2, so the distance stays 9.
  box->set_size({2, 2, 4});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
  ASSERT_TRUE(Physics::Raycast({5.5f, 0, 0}, {0, 0, 1}, hit));  // x within 12 / 2 of the centre
  EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
  Object::DestroyImmediate(box->gameObject());
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

TEST_F(PhysicsQueryTest, SphereCastHitsOnceEachWithTheContactPoint) {
  auto box = Box({0, 0, 5}, {2, 2, 2});
  auto ball = Sphere({3, 0, 10}, 1);
  auto hits = Physics::SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}, 20);
  ASSERT_EQ(hits.size(), 1u);  // the ball lies 3 units off the path: out of reach
  EXPECT_TRUE(hits[0].collider == box);
  // The sphere's centre stops one radius before the face: 4 - 0.5 = 3.5. The contact point below
  // lies on the face itself.
  EXPECT_NEAR(hits[0].distance, 3.5f, 1e-3f);
  ExpectNear(hits[0].point, {0, 0, 4}, 1e-3f);
  ExpectNear(hits[0].normal, {0, 0, -1}, 1e-3f);

  // Sphere against sphere: contact when the centres are 1.5 apart.
  hits = Physics::SphereCastAll({3, 0, 0}, 0.5f, {0, 0, 1}, 20);
  // The path at x = 3 passes the box, which ends at x = 1, with room to spare. The ball is met at
  // 10 - 1.5 = 8.5, and the point is on its surface at z = 9.
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_TRUE(hits[0].collider == ball);
  EXPECT_NEAR(hits[0].distance, 8.5f, 1e-3f);
  ExpectNear(hits[0].point, {3, 0, 9}, 1e-3f);

  // Radius 0 behaves as a ray.
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0, {0, 0, 1}, hit));
  EXPECT_FLOAT_EQ(hit.distance, 4.0f);
}

TEST_F(PhysicsQueryTest, StartingOverlapReportsDistanceZeroAndTheNearestPoint) {
  auto box = Box({0, 0, 5}, {2, 2, 2});
  auto far = Box({0, 0, 12}, {2, 2, 2});
  // The sphere at the origin reaches into the box: distance 0, normal -dir, point on the box.
  auto hits = Physics::SphereCastAll({0.5f, 0.25f, 3.6f}, 0.5f, {0, 0, 1}, 20);
  // The sphere starts at z = 3.6 and reaches 4.1, already past the face at 4. The reported point
  // is its centre projected onto that face, which is why x and y stay 0.5 and 0.25.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_TRUE(hits[0].collider == box);
  EXPECT_EQ(hits[0].distance, 0.0f);
  ExpectNear(hits[0].normal, {0, 0, -1});
  ExpectNear(hits[0].point, {0.5f, 0.25f, 4});
  EXPECT_TRUE(hits[1].collider == far);
  EXPECT_GT(hits[1].distance, 0.0f);
  // Starting inside: the point is the origin itself, which lies in the collider.
  RaycastHit hit;
  // The cast goes along x here, so the expected normal of (-1, 0, 0) comes from the direction and
  // not from the box face nearest the origin.
  ASSERT_TRUE(Physics::SphereCast({0.2f, 0, 5}, 0.5f, {1, 0, 0}, hit));
  EXPECT_TRUE(hit.collider == box);
  EXPECT_EQ(hit.distance, 0.0f);
  ExpectNear(hit.point, {0.2f, 0, 5});
  ExpectNear(hit.normal, {-1, 0, 0});
  // A zero direction reports only what the sphere already touches.
  hits = Physics::SphereCastAll({0, 0, 3.8f}, 0.5f, {0, 0, 0}, 20);
  // The sphere reaches z = 4.3 and touches the near box. Without a direction there is no sweep
  // towards the far one, whatever the maximum distance.
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_TRUE(hits[0].collider == box);
  ExpectNear(hits[0].point, {0, 0, 4});
}

TEST_F(PhysicsQueryTest, OverlapSphereFindsTouchingCollidersInCreationOrder) {
  auto a = Box({2, 0, 0}, {1, 1, 1});
  auto b = Sphere({-2, 0, 0}, 0.5f);
  auto c = Capsule({0, 0, 3}, 0.5f, 3);
  Box({10, 0, 0}, {1, 1, 1});
  // Both a and b come within 1.5 of the origin, inside the radius of 1.6; the capsule begins 2.5
  // away and the last box 9.5.
  auto found = Physics::OverlapSphere({0, 0, 0}, 1.6f);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_TRUE(found[0] == a);
  EXPECT_TRUE(found[1] == b);
  // With height 3 and radius 0.5 the lower cap is centred at y = -1. Contact needs centres at most
  // 0.5 + 0.5 = 1 apart, so -1.9 touches and -2.1 does not.
  EXPECT_TRUE(Physics::CheckSphere({0, -1.9f, 3}, 0.5f));  // the capsule's lower cap
  EXPECT_FALSE(Physics::CheckSphere({0, -2.1f, 3}, 0.5f));
  Ref<Collider> buffer[1];
  // A buffer of one keeps the collider created first, in line with the order of the full list.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 1.6f, buffer), 1);
  EXPECT_TRUE(buffer[0] == a);
  (void)c;
}

TEST_F(PhysicsQueryTest, InvalidInputGivesNoHitAndAWarningAndLeavesTheWorldSound) {
  Box({0, 0, 5}, {2, 2, 2});
  RaycastHit hit;
  RaycastHit buffer[4];
  struct Case {
    const char* name;
    Vector3 origin, dir;
    float radius, maxDistance;
  } cases[] = {
      {"NaN origin", {kNaN, 0, 0}, {0, 0, 1}, 0.5f, kInf},
      {"infinite origin", {0, -kInf, 0}, {0, 0, 1}, 0.5f, kInf},
      {"NaN direction", {0, 0, 0}, {0, kNaN, 1}, 0.5f, kInf},
      {"infinite direction", {0, 0, 0}, {0, 0, kInf}, 0.5f, kInf},
      {"NaN distance", {0, 0, 0}, {0, 0, 1}, 0.5f, kNaN},
      {"NaN radius", {0, 0, 0}, {0, 0, 1}, kNaN, kInf},
      {"infinite radius", {0, 0, 0}, {0, 0, 1}, kInf, kInf},
      {"negative radius", {0, 0, 0}, {0, 0, 1}, -1, kInf},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so the warning counted below cannot stem from an earlier one.
    log().Clear();
    // Rays take no radius. For the cases with a bad radius the same origin and direction form a
    // valid ray that would hit the box, so the ray queries are left out.
    const bool rayCase = std::isfinite(c.radius) && c.radius >= 0;
    if (rayCase) {
      EXPECT_FALSE(Physics::Raycast(c.origin, c.dir, hit, c.maxDistance)) << c.name;
      EXPECT_TRUE(Physics::RaycastAll(c.origin, c.dir, c.maxDistance).empty()) << c.name;
      EXPECT_EQ(Physics::RaycastNonAlloc(c.origin, c.dir, buffer, c.maxDistance), 0) << c.name;
    }
    EXPECT_FALSE(Physics::SphereCast(c.origin, c.radius, c.dir, hit, c.maxDistance)) << c.name;
    EXPECT_EQ(Physics::SphereCastNonAlloc(c.origin, c.radius, c.dir, buffer, c.maxDistance), 0) << c.name;
    EXPECT_TRUE(Physics::OverlapSphere(c.origin, c.radius).empty() || std::isfinite(c.origin.x)) << c.name;
    EXPECT_GE(log().Count(LogLevel::Warning), 1) << c.name;
    // The same hit object serves all cases and starts empty, so this also shows that a failed
    // query does not fill it.
    EXPECT_TRUE(hit.collider == nullptr) << c.name;
  }
  // Nothing was poisoned: ordinary queries still work.
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
  // Bad input is reported as a warning only; an error in the log fails the test.
  EXPECT_TRUE(Errors().empty());
}

TEST(LayerMaskTest, NamesAndMasks) {
  // Captures the errors that the out-of-range calls near the end log on purpose, so that they can
  // be counted.
  ScopedLogCapture log;
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);  // unnamed layers are not found by an empty name
  EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  EXPECT_EQ(LayerMask::LayerToName(-1), "");
  LayerMask::SetLayerName(7, "Sand");
  LayerMask::SetLayerName(31, "Top");
  EXPECT_EQ(LayerMask::NameToLayer("Sand"), 7);
  // An unknown name adds no bit and does not spoil the rest: 1 + 128 = 129.
  EXPECT_EQ(LayerMask::GetMask("Default", "Sand", "Nope"), 1 | (1 << 7));
  // Layer 31 uses the sign bit of the int, so its mask is negative; code must test masks against 0
  // with != and not with >.
  EXPECT_EQ(LayerMask::GetMask("Top"), std::numeric_limits<int>::min());  // bit 31
  EXPECT_EQ(LayerMask::GetMask(), 0);
  EXPECT_EQ(Physics::DefaultRaycastLayers, -5);
  EXPECT_EQ(static_cast<int>(LayerMask(1 << 3)), 8);
  // In content a mask is a number or a list of layer names.
  detail::RecordReadContext ctx;
  LayerMask read;
  FieldCodec<LayerMask>::Read(Json::parse(R"(["Sand", "Default"])"), read, ctx);
  EXPECT_EQ(read.value, 1 | (1 << 7));
  FieldCodec<LayerMask>::Read(Json(-5), read, ctx);
  EXPECT_EQ(read.value, -5);
  // Content is stricter than GetMask: an unknown name throws here instead of being skipped.
  EXPECT_THROW(FieldCodec<LayerMask>::Read(Json::parse(R"(["Nope"])"), read, ctx), ContentError);
  LayerMask::SetLayerName(32, "Bad");
  Physics::IgnoreLayerCollision(0, 40);
  // One error each for layer 32 and layer 40, both outside 0 to 31. The exact count also shows
  // that the failed lookups above log no error.
  EXPECT_EQ(log->Count(LogLevel::Error), 2);
  // Layer names are static, so both are cleared to keep them from leaking into other tests.
  LayerMask::SetLayerName(7, "");
  LayerMask::SetLayerName(31, "");
}

}  // namespace
