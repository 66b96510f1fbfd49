/*
 * Checks the three screen-point ray casts against two boxes in line before the camera: the nearest
 * hit, all hits, and hits written to the caller's buffer. Distance, layer mask and trigger policy
 * are varied to select one box, both or none.
 */
#include "pimzu/Extensions/CameraExtensions.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/screen/Screen.h"
#include "tests/support/PhysicsScene.h"

using namespace engine;

namespace {

// The square 400 x 400 screen puts its centre at (200, 200), where the ray meets both boxes. The
// near box spans z 4 to 6 on layer 0, the far one z 8 to 10 on layer 8. The screen size is global,
// so the destructor resets it for later tests.
class CameraExtensionsTest : public testing_support::PhysicsScene {
 protected:
  CameraExtensionsTest() {
    Screen::set_size(400, 400);
    auto go = NewObject("Camera");
    camera = go->AddComponent<Camera>();
    near = Box({0, 0, 5}, {2, 2, 2}, 0, "Near");
    far = Box({0, 0, 9}, {2, 2, 2}, 8, "Far");
  }
  ~CameraExtensionsTest() override { Screen::ResetToDefaults(); }
  Ref<Camera> camera;
  Ref<BoxCollider> near, far;
};

TEST_F(CameraExtensionsTest, CastsThroughTheScreenPointWithTheGivenLimits) {
  RaycastHit hit;
  ASSERT_TRUE(CameraExtensions::ScreenPointToRaycast(camera, {200, 200, 0}, hit));
  EXPECT_TRUE(hit.collider == near);
  EXPECT_NEAR(hit.distance, 4.0f - camera->nearClipPlane(), 1e-4f);  // from the near plane
  EXPECT_FALSE(CameraExtensions::ScreenPointToRaycast(camera, {0, 0, 0}, hit));  // corner: past the boxes
  EXPECT_FALSE(CameraExtensions::ScreenPointToRaycast(camera, {200, 200, 0}, hit, 3.0f));
  // The mask holds layer 8 alone, so the ray passes the near box and reports the far one.
  ASSERT_TRUE(CameraExtensions::ScreenPointToRaycast(camera, {200, 200, 0}, hit, 100, 1 << 8));
  EXPECT_TRUE(hit.collider == far);

  auto all = CameraExtensions::ScreenPointToRaycastAll(camera, {200, 200, 0});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_TRUE(all[0].collider == near);
  // Room for one hit while two boxes lie on the ray: the count stops at the buffer's size.
  RaycastHit one[1];
  EXPECT_EQ(CameraExtensions::ScreenPointToRaycastNonAlloc(camera, {200, 200, 0}, one), 1);
  EXPECT_TRUE(one[0].collider == near);

  // Trigger policy 0 follows the global setting; 1 ignores triggers.
  near->set_isTrigger(true);
  // -5 has every bit set but bit 2, so layer 0 with the near box still counts.
  ASSERT_TRUE(CameraExtensions::ScreenPointToRaycast(camera, {200, 200, 0}, hit, 100, -5, 0));
  EXPECT_TRUE(hit.collider == near);
  ASSERT_TRUE(CameraExtensions::ScreenPointToRaycast(camera, {200, 200, 0}, hit, 100, -1, 1));
  EXPECT_TRUE(hit.collider == far);
}

// Zero is taken as an empty mask, not as a request for the default layers.
TEST_F(CameraExtensionsTest, AMaskOfZeroHitsNothing) {
  RaycastHit hit;
  RaycastHit buffer[4];
  EXPECT_FALSE(CameraExtensions::ScreenPointToRaycast(camera, {200, 200, 0}, hit, Mathf::Infinity, 0));
  EXPECT_TRUE(CameraExtensions::ScreenPointToRaycastAll(camera, {200, 200, 0}, Mathf::Infinity, 0).empty());
  EXPECT_EQ(CameraExtensions::ScreenPointToRaycastNonAlloc(camera, {200, 200, 0}, buffer, Mathf::Infinity, 0), 0);
}

TEST_F(CameraExtensionsTest, AMissingCameraIsTheCallersError) {
  RaycastHit hit;
  EXPECT_THROW(CameraExtensions::ScreenPointToRaycast(Ref<Camera>(), {0, 0, 0}, hit), NullReferenceException);
}

}  // namespace
