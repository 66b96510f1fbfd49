#pragma once
// Tracks whether the game shows in portrait or landscape and adapts tall (narrow) screens.
// Before its first frame it sets the canvas scalers' width-or-height match on a narrow
// screen; then, on every change of orientation or screen size, it letterboxes the cameras on
// a narrow screen and invokes its events (also once before the first frame). In a frame
// without a change it compares the orientation the running activity's pixel size implies
// with its own and asks the activity to force its orientation when they disagree.
//
// Nothing restores a full viewport after the screen stops being narrow. An autoMatchArray
// shorter than canvasScalerArray gives the missing scalers the built-in match (one warning).
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/input/Input.h"

namespace engine {
class Camera;
class CanvasScaler;
}  // namespace engine

// Carries one device orientation; wired in the scene.
using ChangeDeviceOrientationEvent = engine::Event<engine::DeviceOrientation>;

class DeviceOrientationChecker : public engine::MonoBehaviour {
 public:
  // The match of a negative autoMatchArray entry (the float nearest 23/28).
  static constexpr float kAutoMatch = 0.8214286f;
  // Viewports on a narrow screen: x, y, width, height.
  static constexpr float kPortraitViewport[4] = {0.0f, 0.041871905f, 1.0f, 0.9039409f};
  static constexpr float kLandscapeViewport[4] = {0.078817725f, 0.0f, 0.84236455f, 1.0f};

  std::vector<engine::Ref<engine::CanvasScaler>> canvasScalerArray;
  std::vector<float> autoMatchArray{-1.0f, 0.0f};
  std::vector<engine::Ref<engine::Camera>> cameraArray;
  ChangeDeviceOrientationEvent onChangeDeviceOrientation;
  ChangeDeviceOrientationEvent onChangeToDeviceOrientationPortrait;
  ChangeDeviceOrientationEvent onChangeToDeviceOrientationLandscape;

  ChangeDeviceOrientationEvent& OnChangeDeviceOrientation() { return onChangeDeviceOrientation; }
  ChangeDeviceOrientationEvent& OnChangeToDeviceOrientationPortrait() { return onChangeToDeviceOrientationPortrait; }
  ChangeDeviceOrientationEvent& OnChangeToDeviceOrientationLandscape() { return onChangeToDeviceOrientationLandscape; }
  engine::DeviceOrientation DeviceOrientation() const { return deviceOrientation; }

  void Start() override;
  void Update() override;

 private:
  engine::DeviceOrientation GetDeviceOrientation(int width, int height) const;
  void InvokeChangeEvent();

  engine::DeviceOrientation deviceOrientation = engine::DeviceOrientation::Unknown;
  int screenWidth = 0;
  int screenHeight = 0;
};
