#pragma once
// The render surface: size in pixels, density, safe area and orientation. On desktop the
// orientation is a simulated model (it does not resize anything) and the safe area is the
// whole window; tests set both.
#include "engine/math/Rect.h"

namespace engine {

enum class ScreenOrientation : int {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5,
  Landscape = 3,
};

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 60;
};

class Screen {
 public:
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;

  static int width();
  static int height();
  static float dpi() { return dpi_; }
  static void set_dpi(float value) { dpi_ = value; }

  // Pixels, y from the bottom. The whole screen unless set; a new size resets it. A rectangle
  // with a non-finite or negative value logs an error and changes nothing.
  static Rect safeArea();
  static void set_safeArea(const Rect& area);

  // The displayed orientation; setting AutoRotation keeps the current one when the
  // auto-rotation flags allow it, else turns to the first allowed one.
  static ScreenOrientation orientation();
  static void set_orientation(ScreenOrientation value);
  // True after orientation was set to AutoRotation (and until a fixed one is set).
  static bool isAutoRotating() { return autoRotation_; }
  static bool autorotateToPortrait() { return autoPortrait_; }
  static void set_autorotateToPortrait(bool v) { autoPortrait_ = v; }
  static bool autorotateToPortraitUpsideDown() { return autoPortraitUpsideDown_; }
  static void set_autorotateToPortraitUpsideDown(bool v) { autoPortraitUpsideDown_ = v; }
  static bool autorotateToLandscapeLeft() { return autoLandscapeLeft_; }
  static void set_autorotateToLandscapeLeft(bool v) { autoLandscapeLeft_ = v; }
  static bool autorotateToLandscapeRight() { return autoLandscapeRight_; }
  static void set_autorotateToLandscapeRight(bool v) { autoLandscapeRight_ = v; }

  // width and height report the new size from the next frame of the current world (at once
  // when no world runs). Sizes below 1 log an error and change nothing. Frames render at
  // this size and are scaled to the window, whose later resizes keep it.
  static void SetResolution(int width, int height, bool fullscreen = false);
  // Whether SetResolution chose the render size (rather than the window).
  static bool resolutionSet() { return resolutionSet_; }
  static bool fullScreen() { return fullScreen_; }
  static void set_fullScreen(bool value) { fullScreen_ = value; }
  // The display's mode (the monitor on desktop).
  static Resolution currentResolution() { return display_; }

  // Platform side: the window's drawable size changed (applies at once, unless
  // SetResolution chose the render size), with its size in points (0: the same as the
  // pixels); the display mode.
  static void SetWindowSize(int width, int height, int pointWidth = 0, int pointHeight = 0);
  // Tests and headless runs: this render size from now on (a SetResolution before is
  // dropped); it is also the window's size.
  static void set_size(int width, int height);
  // The window as the platform last reported it, in drawable pixels and in points; a
  // SetResolution leaves it as it is (the device keeps its size).
  static int windowWidth() { return windowWidth_; }
  static int windowHeight() { return windowHeight_; }
  static int windowPointWidth() { return windowPointWidth_; }
  static int windowPointHeight() { return windowPointHeight_; }
  static void SetDisplayResolution(const Resolution& r) { display_ = r; }
  // Back to the headless defaults (tests).
  static void ResetToDefaults();

 private:
  static void ApplyPending();
  static void Resize(int width, int height);

  static void SetWindow(int width, int height, int pointWidth, int pointHeight);

  static inline int width_ = kDefaultWidth;
  static inline int height_ = kDefaultHeight;
  static inline int windowWidth_ = kDefaultWidth;
  static inline int windowHeight_ = kDefaultHeight;
  static inline int windowPointWidth_ = kDefaultWidth;
  static inline int windowPointHeight_ = kDefaultHeight;
  static inline float dpi_ = 96.0f;
  static inline bool hasSafeArea_ = false;
  static inline Rect safeArea_{};
  static inline ScreenOrientation orientation_ = ScreenOrientation::Portrait;
  static inline bool autoRotation_ = false;
  static inline bool autoPortrait_ = true;
  static inline bool autoPortraitUpsideDown_ = true;
  static inline bool autoLandscapeLeft_ = true;
  static inline bool autoLandscapeRight_ = true;
  static inline bool fullScreen_ = false;
  static inline Resolution display_{kDefaultWidth, kDefaultHeight, 60};
  static inline bool pending_ = false;
  static inline bool resolutionSet_ = false;
  static inline int pendingWidth_ = 0;
  static inline int pendingHeight_ = 0;
  static inline const void* pendingWorld_ = nullptr;
  static inline unsigned long long pendingFrame_ = 0;
};

}  // namespace engine
