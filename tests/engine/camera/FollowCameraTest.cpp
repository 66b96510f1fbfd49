/*
 * Steps a headless world with a follow camera and a player object and checks where the camera ends
 * up. The first frame with a target places the camera at once and later ones ease it toward the
 * target plus a fixed offset. The fixture leaves Follow unset, so each test decides when following
 * starts.
 */
#include <gtest/gtest.h>

#include "engine/camerarig/FollowCamera.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;
using testing_support::HeadlessWorld;

namespace {

// Moves its target in LateUpdate; created after the camera, it still runs before it.
class LateMover : public MonoBehaviour {
 public:
  Ref<Transform> target;
  Vector3 to;
  void LateUpdate() override { target->set_position(to); }
};

class FollowCameraFixture : public HeadlessWorld {
 protected:
  void SetUp() override {
    camera = NewComponent<FollowCamera>("Main Camera");
    // Pitched down so that the tests can tell a kept rotation from a reset one.
    camera->transform()->set_rotation(Quaternion::Euler(55, 0, 0));
    player = NewObject("Player");
  }
  Vector3 CameraPosition() { return camera->transform()->position(); }
  Ref<FollowCamera> camera;
  Ref<GameObject> player;
};

}  // namespace

TEST_F(FollowCameraFixture, PlacesAtOnceThenDampsWithoutOvershoot) {
  camera->transform()->set_position({50, 50, 50});
  Step();  // no target: the camera stays
  EXPECT_TRUE(CameraPosition().Equals({50, 50, 50}));

  camera->Follow = player->transform();
  Step();
  // The player stands at the origin, so this is the offset itself, not turned by the camera's 55
  // degree pitch.
  EXPECT_TRUE(CameraPosition().Equals({0, 10, -7}));

  player->transform()->set_position({10, 0, -4});
  // The player's new place plus the offset: (10, 0, -4) + (0, 10, -7).
  const Vector3 goal{10, 10, -11};
  float last = Vector3::Distance(CameraPosition(), goal);
  for (int i = 0; i < 90; ++i) {
    Step();
    Vector3 p = CameraPosition();
    float d = Vector3::Distance(p, goal);
    // The distance may never grow, which would reveal an overshoot or a swing back.
    EXPECT_LE(d, last) << "frame " << i;
    EXPECT_LE(p.x, goal.x);  // never past the goal on either moving axis
    EXPECT_GE(p.z, goal.z);
    EXPECT_FLOAT_EQ(p.y, 10.0f);
    last = d;
  }
  EXPECT_LT(last, 1e-3f);
  // A 0.15 s smoothing time: well on the way after 0.05 s, within 2 % after half a second.
  player->transform()->set_position({0, 0, 0});
  Steps(3);
  float early = Vector3::Distance(CameraPosition(), {0, 10, -7});
  EXPECT_GT(early, 1.0f);
  // The two goals lie sqrt(100 + 16) = 10.77 apart, so after 3 frames less than 9.69 remains, and
  // after 30 less than 0.215.
  EXPECT_LT(early, 0.9f * Vector3::Distance(goal, {0, 10, -7}));
  Steps(27);
  EXPECT_LT(Vector3::Distance(CameraPosition(), {0, 10, -7}), 0.02f * Vector3::Distance(goal, {0, 10, -7}));
}

TEST_F(FollowCameraFixture, RotationIsKeptUnlessALookAtTargetIsSet) {
  camera->Follow = player->transform();
  Quaternion authored = camera->transform()->rotation();
  player->transform()->set_position({3, 0, 3});
  Steps(10);
  EXPECT_TRUE(camera->transform()->rotation() == authored);

  auto marker = NewObject("Marker");
  marker->transform()->set_position({-5, 0, 20});
  camera->LookAt = marker->transform();
  Step();
  Vector3 toMarker = (marker->transform()->position() - CameraPosition()).normalized();
  // A dot product above 0.9999 allows less than one degree between the view direction and the
  // marker.
  EXPECT_GT(Vector3::Dot(camera->transform()->forward(), toMarker), 0.9999f);
}

TEST_F(FollowCameraFixture, FollowsAfterLateUpdatesOfOtherScripts) {
  // Without damping the camera sits exactly on its goal each frame, so a lag could only come from
  // the update order.
  camera->damping = 0;
  camera->Follow = player->transform();
  auto mover = NewComponent<LateMover>("Mover");
  mover->target = player->transform();
  mover->to = {4, 0, 4};
  Step();  // starts the mover
  Step();
  Vector3 p = CameraPosition();
  EXPECT_NEAR(p.x, 4, 1e-3);
  // The mover's z of 4 plus the offset's -7.
  EXPECT_NEAR(p.z, -3, 1e-3);
}
