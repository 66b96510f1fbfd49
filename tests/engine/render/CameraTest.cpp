// Camera data: the main camera, the camera list, and screen/viewport/world conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/screen/Screen.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

// Screen is static state shared by every test in the process, so the fixture resets it both before
// and after each test. A size set in one test therefore can't leak into the next.
class CameraTest : public testing_support::HeadlessWorld {
 protected:
  CameraTest() { Screen::ResetToDefaults(); }
  ~CameraTest() override { Screen::ResetToDefaults(); }
  // Builds an object with its tag and pose in place before the Camera component is added. The
  // default tag is "Untagged", so a camera made this way can be the main one only when the caller
  // passes "MainCamera".
  Ref<Camera> NewCamera(const std::string& name, const Vector3& at = {0, 0, 0},
                        const Quaternion& rot = Quaternion::identity, const char* tag = "Untagged") {
    auto go = NewObject(name);
    go->set_tag(tag);
    go->transform()->SetPositionAndRotation(at, rot);
    return go->AddComponent<Camera>();
  }
};

// Compares axis by axis with EXPECT rather than ASSERT, so one failure reports all the axes that
// are off.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_FALSE(Camera::main());
  auto side = NewCamera("Side");
  auto first = NewCamera("First", {}, Quaternion::identity, "MainCamera");
  auto second = NewCamera("Second", {}, Quaternion::identity, "MainCamera");
  EXPECT_TRUE(Camera::main() == first);
  first->set_enabled(false);
  EXPECT_TRUE(Camera::main() == second);
  second->gameObject()->SetActive(false);
  EXPECT_FALSE(Camera::main());
  // Only side is left: first has its component disabled and second sits on an inactive object, and
  // either state takes a camera out of the list.
  EXPECT_EQ(Camera::allCamerasCount(), 1);
  first->set_enabled(true);
  auto all = Camera::allCameras();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_TRUE(all[0] == side);
  EXPECT_TRUE(all[1] == first);
}

TEST_F(CameraTest, ScreenAndViewportRectangles) {
  Screen::set_size(800, 400);
  auto cam = NewCamera("Cam");
  EXPECT_EQ(cam->pixelRect(), Rect(0, 0, 800, 400));
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  // In pixels the rectangle would run from 0.5 * 800 = 400 to 1.25 * 800 = 1000. It is cut at 800,
  // which leaves a width of 400 and a height of 0.5 * 400 = 200.
  cam->set_rect(Rect(0.5f, 0, 0.75f, 0.5f));  // clipped to the screen where pixels are made
  EXPECT_EQ(cam->pixelRect(), Rect(400, 0, 400, 200));
  EXPECT_EQ(cam->pixelWidth(), 400);
  // Going the other way, pixels are divided by the screen size: 200 / 800 = 0.25 and 400 / 400 =
  // 1. The aspect follows the camera's own pixels, 200 / 400, not the screen's.
  cam->set_pixelRect(Rect(0, 0, 200, 400));
  EXPECT_EQ(cam->rect(), Rect(0, 0, 0.25f, 1));
  EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
  cam->set_fieldOfView(500);
  EXPECT_FLOAT_EQ(cam->fieldOfView(), 179.0f);
  // NaN compares false with every number, so a plain range clamp could let it through. The field
  // of view must still read 179 afterwards.
  cam->set_fieldOfView(std::nanf(""));
  EXPECT_FLOAT_EQ(cam->fieldOfView(), 179.0f);
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlaneThroughThePixel) {
  Screen::set_size(400, 400);
  // Looking along +X (yaw 90), 90-degree field of view, square screen.
  auto cam = NewCamera("Cam", {1, 2, 3}, Quaternion::Euler(0, 90, 0));
  cam->set_fieldOfView(90);
  cam->set_nearClipPlane(0.5f);
  Ray centre = cam->ScreenPointToRay({200, 200, 123});  // z ignored
  ExpectNear(centre.origin(), {1.5f, 2, 3});
  ExpectNear(centre.direction(), {1, 0, 0});
  // The top-right corner: 45 degrees up and 45 degrees right (right of +X is -Z).
  Ray corner = cam->ScreenPointToRay({400, 400, 0});
  ExpectNear(corner.direction(), Vector3(1, 1, -1).normalized());
  // At 90 degrees the half height of the view equals the distance, so on the near plane at 0.5 the
  // corner lies 0.5 forward, 0.5 up and 0.5 right of the camera, at (1.5, 2.5, 2.5).
  ExpectNear(corner.origin(), Vector3(1, 2, 3) + Vector3(1, 1, -1) * 0.5f);
  cam->set_orthographic(true);
  cam->set_orthographicSize(2);
  // An orthographic size of 2 is half the view height, so 4 units span 400 pixels. This pixel is
  // 100 right of and 100 below the centre: one unit towards -Z and one down, from the near plane
  // at x = 1.5.
  Ray ortho = cam->ScreenPointToRay({300, 100, 0});
  ExpectNear(ortho.direction(), {1, 0, 0});
  ExpectNear(ortho.origin(), {1.5f, 1, 2});
}

TEST_F(CameraTest, WorldScreenAndViewportPointsRoundTrip) {
  Screen::set_size(540, 960);
  auto cam = NewCamera("Cam", {0, 10, -7}, Quaternion::Euler(55, 0, 0));
  cam->set_fieldOfView(40);
  for (bool ortho : {false, true}) {
    cam->set_orthographic(ortho);
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(3, 1, 4), Vector3(-2, 0.5f, 8)}) {
      // The z of a screen or viewport point carries the depth, without which the conversion back
      // to a world point could not be undone.
      const Vector3 s = cam->WorldToScreenPoint(p);
      ExpectNear(cam->ScreenToWorldPoint(s), p, 1e-3f);
      const Vector3 v = cam->WorldToViewportPoint(p);
      ExpectNear(cam->ViewportToWorldPoint(v), p, 1e-3f);
      ExpectNear(cam->ViewportToScreenPoint(v), s, 1e-2f);
      EXPECT_GT(s.z, 0.0f);  // in front of the camera
    }
  }
  // The loop ends with the camera orthographic, so perspective is restored for the checks below.
  cam->set_orthographic(false);
  // The screen centre at distance d lies d along the camera's forward.
  ExpectNear(cam->ScreenToWorldPoint({270, 480, 5}), cam->transform()->position() + cam->transform()->forward() * 5,
             1e-4f);
  // The projection maps a point on the view axis to the clip-space centre.
  const Vector3 ahead = cam->transform()->position() + cam->transform()->forward() * 3;
  // The view matrix has to be applied before the projection. Perspective leaves w different from
  // 1, hence the division before comparing with the centre.
  const Vector4 clip = cam->projectionMatrix() * (cam->worldToCameraMatrix() * Vector4(ahead.x, ahead.y, ahead.z, 1));
  EXPECT_NEAR(clip.x / clip.w, 0.0f, 1e-5f);
  EXPECT_NEAR(clip.y / clip.w, 0.0f, 1e-5f);
}

TEST_F(CameraTest, CopyFromTakesSettingsAndPoseButNotEnabled) {
  auto a = NewCamera("A", {1, 2, 3}, Quaternion::Euler(10, 20, 0));
  a->set_fieldOfView(33);
  a->set_cullingMask(1 << 5);
  a->set_clearFlags(CameraClearFlags::SolidColor);
  a->set_depth(4);
  auto b = NewCamera("B");
  // The two cameras must differ in their enabled state here, or the last check could not tell a
  // copied flag from an untouched one.
  b->set_enabled(false);
  b->CopyFrom(a);
  EXPECT_FLOAT_EQ(b->fieldOfView(), 33.0f);
  EXPECT_EQ(b->cullingMask(), 1 << 5);
  // The value was set as SolidColor and is read as Color, so this also requires the two
  // enumerators to be equal.
  EXPECT_EQ(b->clearFlags(), CameraClearFlags::Color);
  EXPECT_FLOAT_EQ(b->depth(), 4.0f);
  EXPECT_EQ(b->transform()->position(), Vector3(1, 2, 3));
  EXPECT_FALSE(b->enabled());
}

}  // namespace
