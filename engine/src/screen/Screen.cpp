/*
 * Holds the one shared screen state: pixel size, window size, safe area and orientation. A size
 * asked for through SetResolution while a world is running waits as pending, and the size and safe
 * area accessors call ApplyPending first, so the change happens on the first access in a later
 * frame. Once SetResolution has been used, window resizes no longer change the pixel size until
 * set_size or ResetToDefaults clears that.
 */
#include "engine/screen/Screen.h"

#include <cmath>
#include <string>

#include "engine/base/Debug.h"
#include "engine/core/World.h"

namespace engine {

void Screen::ApplyPending() {
  if (!pending_) return;
  World* w = World::Find(nullptr);  // a size set with no world running is applied at once
  // A size set in frame 10 stays pending for reads in frame 10 and is applied by the first read at
  // frame 11. If another world is current by then, it is applied without waiting.
  if (w && w == pendingWorld_ && w->time().frameCount <= pendingFrame_) return;
  pending_ = false;
  Resize(pendingWidth_, pendingHeight_);
}

void Screen::Resize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  // A safe area is given in pixels of the old size, so a real change of size drops it and
  // safeArea() falls back to the full screen.
  hasSafeArea_ = false;
}

int Screen::width() {
  ApplyPending();
  return width_;
}

int Screen::height() {
  ApplyPending();
  return height_;
}

Rect Screen::safeArea() {
  ApplyPending();
  if (hasSafeArea_) return safeArea_;
  return Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_));
}

void Screen::set_safeArea(const Rect& area) {
  ApplyPending();
  if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) || !std::isfinite(area.height) ||
      area.width < 0 || area.height < 0) {
    Debug::LogError("Screen.safeArea: not a rectangle of pixels; the safe area stays as it was");
    return;
  }
  safeArea_ = area;
  hasSafeArea_ = true;
}

ScreenOrientation Screen::orientation() { return orientation_; }

void Screen::set_orientation(ScreenOrientation value) {
  int v = static_cast<int>(value);
  // An enum can carry any number cast to it, so the range is checked before the value is stored.
  if (v < 1 || v > 5) {
    Debug::LogError("Screen.orientation: " + std::to_string(v) + " is not a screen orientation");
    return;
  }
  if (value != ScreenOrientation::AutoRotation) {
    orientation_ = value;
    autoRotation_ = false;
    return;
  }
  // orientation_ keeps a concrete direction during auto-rotation. It changes only if the present
  // one is not allowed, and then to the first allowed in the order of the loop below; if none is
  // allowed, it stays.
  autoRotation_ = true;
  auto allowed = [](ScreenOrientation o) {
    switch (o) {
      case ScreenOrientation::Portrait: return autoPortrait_;
      case ScreenOrientation::PortraitUpsideDown: return autoPortraitUpsideDown_;
      case ScreenOrientation::LandscapeLeft: return autoLandscapeLeft_;
      case ScreenOrientation::LandscapeRight: return autoLandscapeRight_;
      default: return false;
    }
  };
  if (allowed(orientation_)) return;
  for (ScreenOrientation o : {ScreenOrientation::Portrait, ScreenOrientation::PortraitUpsideDown,
                              ScreenOrientation::LandscapeLeft, ScreenOrientation::LandscapeRight})
    if (allowed(o)) {
      orientation_ = o;
      return;
    }
}

void Screen::SetResolution(int width, int height, bool fullscreen) {
  if (width < 1 || height < 1) {
    Debug::LogError("Screen.SetResolution: " + std::to_string(width) + " x " + std::to_string(height) +
                    " is not a valid size");
    return;
  }
  // The fullscreen flag changes at once, even when the size has to wait for the next frame.
  fullScreen_ = fullscreen;
  resolutionSet_ = true;
  World* w = World::Find(nullptr);  // none running: the size applies at once
  if (!w) {
    pending_ = false;
    Resize(width, height);
    return;
  }
  pending_ = true;
  pendingWidth_ = width;
  pendingHeight_ = height;
  pendingWorld_ = w;
  pendingFrame_ = w->time().frameCount;
}

void Screen::SetWindow(int width, int height, int pointWidth, int pointHeight) {
  windowWidth_ = width;
  windowHeight_ = height;
  // Without a point size, one point counts as one pixel.
  windowPointWidth_ = pointWidth > 0 ? pointWidth : width;
  windowPointHeight_ = pointHeight > 0 ? pointHeight : height;
}

void Screen::SetWindowSize(int width, int height, int pointWidth, int pointHeight) {
  if (width < 1 || height < 1) return;
  SetWindow(width, height, pointWidth, pointHeight);
  // The window's own measurements are recorded above in either case; only the pixel size is left
  // to SetResolution.
  if (resolutionSet_) return;
  pending_ = false;
  Resize(width, height);
}

void Screen::set_size(int width, int height) {
  if (width < 1 || height < 1) return;
  SetWindow(width, height, 0, 0);
  resolutionSet_ = false;
  pending_ = false;
  Resize(width, height);
}

void Screen::ResetToDefaults() {
  width_ = kDefaultWidth;
  height_ = kDefaultHeight;
  SetWindow(kDefaultWidth, kDefaultHeight, 0, 0);
  dpi_ = 96.0f;
  hasSafeArea_ = false;
  orientation_ = ScreenOrientation::Portrait;
  autoRotation_ = false;
  autoPortrait_ = autoPortraitUpsideDown_ = autoLandscapeLeft_ = autoLandscapeRight_ = true;
  fullScreen_ = false;
  display_ = Resolution{kDefaultWidth, kDefaultHeight, 60};
  pending_ = false;
  resolutionSet_ = false;
}

}  // namespace engine
