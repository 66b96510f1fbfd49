#pragma once
// What one round of drawing is for; each round is collected into the draw list and drawn
// before the next. A camera draws two: the ground first (terrains: it covers most of the
// screen and fills the depth buffer early), then the scene (renderers and blob shadows,
// then camera and world canvases over them). After every camera come the screen rounds:
// screen canvases, then the immediate-mode GUI.
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/src/render/Frustum.h"

namespace engine {

class Camera;
class DrawCollectorSet;

struct DrawPass {
  enum class Kind { Ground, Scene, Screen, GUI };

  Kind kind = Kind::Scene;
  // Camera rounds only: the camera, its place in depth order, and its view.
  const Camera* camera = nullptr;
  int cameraIndex = 0;
  Matrix4x4 viewProjection = Matrix4x4::identity;
  Frustum frustum{Matrix4x4::identity};
  Vector3 position, right, up, forward;
  int cullingMask = -1;
  // The screen's size in pixels (the device's).
  int width = 0;
  int height = 0;
  // Every collector of the render system (for the ground under blob shadows).
  const DrawCollectorSet* collectors = nullptr;

  bool InMask(int layer) const { return (cullingMask & (1 << (layer & 31))) != 0; }
  // Distance from the camera along its forward axis (the sort key of scene items).
  float Depth(const Vector3& at) const {
    const Vector3 d = at - position;
    return d.x * forward.x + d.y * forward.y + d.z * forward.z;
  }
};

}  // namespace engine
