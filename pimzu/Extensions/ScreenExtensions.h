#pragma once
// Screen queries and rotation permissions: the narrow-screen test tall phones need, safe-area
// insets, the notched-phone sizes, and a portrait/landscape reduction of the device pose.
#include "engine/core/MonoBehaviour.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"

enum class ScreenRotateState : int { Free = 0, LandscapeOnly = 1, PortraitOnly = 2 };

// "Unkown" is the library's own spelling.
enum class SimpleDeviceOrientation : int { Unkown = 0, Portrait = 1, Landscape = 2 };

namespace ScreenExtensions {

// Longer side over shorter side above 1.7888889 (16:9 is not narrow, 18:9 is).
bool IsNarrowScreen();
bool HasSafeArea();
engine::Rect GetSafeArea();
// Insets in units of which the safe area's height holds 1136.
int GetSafeAreaTop();
int GetSafeAreaBottom();
// The running activity's pixel size is one of the three notched phone sizes.
bool IsiPhoneX();
void ChangeScreenRotateState(engine::MonoBehaviour& behaviour, ScreenRotateState state);
SimpleDeviceOrientation DeviceOrientationToSimpleDeviceOrientation(engine::DeviceOrientation deviceOrientation);

}  // namespace ScreenExtensions
