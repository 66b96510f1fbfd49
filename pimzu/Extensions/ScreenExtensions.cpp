/*
 * Answers layout questions from the values Screen and NativeUtils give at the moment of the call,
 * keeping no state of its own. ChangeScreenRotateState is the one function that writes to Screen:
 * it sets the four autorotate flags, and if the current orientation is no longer allowed it forces
 * an allowed one and returns to autorotation through a coroutine on the given behaviour.
 */
#include "pimzu/Extensions/ScreenExtensions.h"

#include "engine/base/Numeric.h"
#include "engine/screen/Screen.h"
#include "pimzu/Extensions/MonoBehaviourExtensions.h"
#include "pimzu/Plugins/NativeUtils.h"

using engine::DeviceOrientation;
using engine::Screen;
using engine::ScreenOrientation;

namespace ScreenExtensions {

namespace {
constexpr float kNarrowThreshold = 1.7888889f;
constexpr float kSafeAreaReferenceHeight = 1136.0f;
}  // namespace

bool IsNarrowScreen() {
  auto h = static_cast<float>(Screen::height());
  auto w = static_cast<float>(Screen::width());
  // Longer over shorter makes the answer independent of rotation: 1080 × 2160 and 2160 × 1080 both
  // give 2.
  float ratio = h > w ? h / w : w / h;
  return ratio > kNarrowThreshold;
}

bool HasSafeArea() {
  engine::Rect safe = Screen::safeArea();
  // Only the longer axis is compared, so an inset along the shorter side alone gives false. A
  // square screen takes the width test.
  if (static_cast<float>(Screen::height()) > static_cast<float>(Screen::width()))
    return Screen::height() != engine::SaturatingCast<int>(safe.height);
  return Screen::width() != engine::SaturatingCast<int>(safe.width);
}

engine::Rect GetSafeArea() { return Screen::safeArea(); }

int GetSafeAreaTop() {
  engine::Rect safe = Screen::safeArea();
  // What remains of the height above the safe area, rescaled. Screen height 2436 with a safe area
  // at y 102 and height 2202 leaves 132, and 132 / 2202 × 1136 gives 68.
  float top = ((static_cast<float>(Screen::height()) - safe.height) - safe.y) / safe.height * kSafeAreaReferenceHeight;
  return engine::SaturatingCast<int>(top);
}

int GetSafeAreaBottom() {
  engine::Rect safe = Screen::safeArea();
  return engine::SaturatingCast<int>(safe.y / safe.height * kSafeAreaReferenceHeight);
}

bool IsiPhoneX() {
  // Each comparison asks the activity again, as the bridge answers live values.
  static constexpr int kSizes[][2] = {{1125, 2436}, {2436, 1125}, {828, 1792}, {1792, 828}, {1242, 2688}, {2688, 1242}};
  // Width and height are compared in place, not sorted, so each size is listed in both rotations.
  for (const auto& size : kSizes)
    if (NativeUtils::getWidth() == size[0] && NativeUtils::getHeight() == size[1]) return true;
  return false;
}

void ChangeScreenRotateState(engine::MonoBehaviour& behaviour, ScreenRotateState state) {
  bool landscape, portrait;
  ScreenOrientation forced;
  bool force;
  ScreenOrientation current = Screen::orientation();
  switch (state) {
    case ScreenRotateState::Free:
      landscape = portrait = true;
      force = false;
      forced = current;
      break;
    case ScreenRotateState::LandscapeOnly:
      landscape = true;
      portrait = false;
      // A screen already in either landscape keeps its side; only a portrait one is turned.
      force = current == ScreenOrientation::Portrait || current == ScreenOrientation::PortraitUpsideDown;
      forced = ScreenOrientation::LandscapeLeft;
      break;
    case ScreenRotateState::PortraitOnly:
      landscape = false;
      portrait = true;
      force = current == ScreenOrientation::LandscapeLeft || current == ScreenOrientation::LandscapeRight;
      forced = ScreenOrientation::Portrait;
      break;
    default:
      return;
  }
  Screen::set_autorotateToLandscapeLeft(landscape);
  Screen::set_autorotateToLandscapeRight(landscape);
  Screen::set_autorotateToPortrait(portrait);
  Screen::set_autorotateToPortraitUpsideDown(portrait);
  if (!force) return;
  Screen::set_orientation(forced);
  // Until this callback runs the screen stays fixed at the forced orientation; afterwards it
  // follows the device within the flags set above.
  MonoBehaviourExtensions::CallWaitForOneFrame(behaviour,
                                               [] { Screen::set_orientation(ScreenOrientation::AutoRotation); });
}

SimpleDeviceOrientation DeviceOrientationToSimpleDeviceOrientation(DeviceOrientation o) {
  switch (o) {
    case DeviceOrientation::Portrait:
    case DeviceOrientation::PortraitUpsideDown:
      return SimpleDeviceOrientation::Portrait;
    case DeviceOrientation::LandscapeLeft:
    case DeviceOrientation::LandscapeRight:
      return SimpleDeviceOrientation::Landscape;
    // Poses that are neither portrait nor landscape fall back to the screen's shape; a square
    // screen counts as landscape.
    default:
      return Screen::width() < Screen::height() ? SimpleDeviceOrientation::Portrait : SimpleDeviceOrientation::Landscape;
  }
}

}  // namespace ScreenExtensions
