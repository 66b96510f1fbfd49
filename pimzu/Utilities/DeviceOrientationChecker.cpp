/*
 * Combines the sensor with the screen's shape into one orientation and sends events when that
 * orientation or the screen size changes. Start sets the canvas scalers on a narrow screen,
 * records the first state and sends the events once. Update compares each frame with the recorded
 * state; on a frame without change it checks the native size instead and may ask the platform to
 * turn.
 */
#include "pimzu/Utilities/DeviceOrientationChecker.h"

#include "engine/base/Debug.h"
#include "engine/math/Rect.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Camera.h"
#include "engine/screen/Screen.h"
#include "engine/text/Format.h"
#include "engine/ui/CanvasScaler.h"
#include "pimzu/Extensions/ScreenExtensions.h"
#include "pimzu/Plugins/NativeUtils.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

namespace {

using Orientation = engine::DeviceOrientation;

bool IsPortrait(Orientation o) {
  return o == Orientation::Portrait || o == Orientation::PortraitUpsideDown;
}
bool IsLandscape(Orientation o) {
  return o == Orientation::LandscapeLeft || o == Orientation::LandscapeRight;
}
Rect Viewport(const float (&v)[4]) { return Rect(v[0], v[1], v[2], v[3]); }

}  // namespace

// The shape decides between portrait and landscape, and the sensor only picks the side. With the
// sensor at LandscapeRight, 1920x1080 gives LandscapeRight but 1080x1920 gives Portrait. A square
// counts as landscape.
Orientation DeviceOrientationChecker::GetDeviceOrientation(int width, int height) const {
  const Orientation sensor = Input::deviceOrientation();
  const bool tall = width < height;
  switch (sensor) {
    // A portrait sensor does not tell which landscape side is up, so a wide screen falls back to
    // LandscapeLeft.
    case Orientation::Portrait: return tall ? Orientation::Portrait : Orientation::LandscapeLeft;
    case Orientation::PortraitUpsideDown:
      return tall ? Orientation::PortraitUpsideDown : Orientation::LandscapeLeft;
    case Orientation::LandscapeLeft: return tall ? Orientation::Portrait : Orientation::LandscapeLeft;
    case Orientation::LandscapeRight: return tall ? Orientation::Portrait : Orientation::LandscapeRight;
    case Orientation::Unknown:
    case Orientation::FaceUp:
    case Orientation::FaceDown:
      // A phone lying flat keeps its last orientation until the size changes.
      if (deviceOrientation == Orientation::Unknown || width != screenWidth || height != screenHeight)
        return tall ? Orientation::Portrait : Orientation::LandscapeLeft;
      // Example: recorded as LandscapeRight at 1920x1080, a device laid flat stays LandscapeRight;
      // if the size becomes 1080x1920, it turns to Portrait.
      return deviceOrientation;
  }
  return sensor;  // values the sensor reports beyond the known ones
}

void DeviceOrientationChecker::Start() {
  if (ScreenExtensions::IsNarrowScreen() && !canvasScalerArray.empty()) {
    if (autoMatchArray.size() < canvasScalerArray.size())
      Debug::LogWarning(Format("DeviceOrientationChecker: {0} canvas scalers but {1} match values; the rest use {2}",
                               canvasScalerArray.size(), autoMatchArray.size(), kAutoMatch));
    for (std::size_t i = 0; i < canvasScalerArray.size(); ++i) {
      const float match = i < autoMatchArray.size() ? autoMatchArray[i] : -1.0f;
      // A missing or negative entry selects kAutoMatch, while 0 is a value of its own. Three
      // scalers with the values 0.5 and -1 get 0.5, kAutoMatch and kAutoMatch.
      canvasScalerArray[i]->set_matchWidthOrHeight(match >= 0.0f ? match : kAutoMatch);
    }
  }
  screenWidth = Screen::width();
  screenHeight = Screen::height();
  deviceOrientation = GetDeviceOrientation(screenWidth, screenHeight);
  // Sent without a change, so listeners can set themselves up for the first state.
  InvokeChangeEvent();
}

void DeviceOrientationChecker::Update() {
  const int w = Screen::width(), h = Screen::height();
  // Asked before the recorded fields are replaced below, because a flat device is judged against
  // the old size and orientation.
  const Orientation o = GetDeviceOrientation(w, h);
  if (o != deviceOrientation || w != screenWidth || h != screenHeight) {
    deviceOrientation = o;
    screenWidth = w;
    screenHeight = h;
    InvokeChangeEvent();
    // The native check waits for a frame on which the screen has settled.
    return;
  }
  // Applies the same rule to the native size. With the sensor at LandscapeLeft, a 1920x1080 screen
  // gives LandscapeLeft but a native size of 1080x1920 gives Portrait, so portrait is forced: the
  // native shape wins.
  const Orientation activity = GetDeviceOrientation(NativeUtils::getWidth(), NativeUtils::getHeight());
  if (activity == o) return;
  if (IsPortrait(activity)) NativeUtils::forceOrientationPortrait();
  else NativeUtils::forceOrientationLandscape();
}

void DeviceOrientationChecker::InvokeChangeEvent() {
  const bool narrow = ScreenExtensions::IsNarrowScreen();
  if (narrow && (IsPortrait(deviceOrientation) || IsLandscape(deviceOrientation))) {
    const Rect viewport = Viewport(IsPortrait(deviceOrientation) ? kPortraitViewport : kLandscapeViewport);
    // Cameras get their viewport before the events go out, so listeners already see the new one.
    // On a screen that is not narrow their rects stay untouched.
    for (const Ref<Camera>& cam : cameraArray) cam->set_rect(viewport);
  }
  onChangeDeviceOrientation.Invoke(deviceOrientation);
  // The general event comes first, then the one for the shape; an orientation that is neither
  // portrait nor landscape sends only the general one.
  if (IsPortrait(deviceOrientation)) onChangeToDeviceOrientationPortrait.Invoke(deviceOrientation);
  else if (IsLandscape(deviceOrientation)) onChangeToDeviceOrientationLandscape.Invoke(deviceOrientation);
}

ENGINE_TYPE(DeviceOrientationChecker) {
  t.Base<MonoBehaviour>()
      .Field("canvasScalerArray", &DeviceOrientationChecker::canvasScalerArray)
      .Field("autoMatchArray", &DeviceOrientationChecker::autoMatchArray)
      .Field("cameraArray", &DeviceOrientationChecker::cameraArray)
      .Field("onChangeDeviceOrientation", &DeviceOrientationChecker::onChangeDeviceOrientation)
      .Field("onChangeToDeviceOrientationPortrait", &DeviceOrientationChecker::onChangeToDeviceOrientationPortrait)
      .Field("onChangeToDeviceOrientationLandscape", &DeviceOrientationChecker::onChangeToDeviceOrientationLandscape);
}
