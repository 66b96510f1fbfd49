#pragma once
// The application window and its GL context (SDL2). Portrait 540 x 960 by default,
// resizable and high-DPI aware; with offscreen set it uses SDL's offscreen driver (EGL),
// which needs no display. Headless logic runs never open one.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PlatformEvent.h"

namespace engine {

struct WindowOptions {
  std::string title = "sandgame";
  int width = 540;
  int height = 960;
  bool resizable = true;
  bool highDpi = true;
  bool vsync = true;
  bool offscreen = false;
};

class Window {
 public:
  // Null when no window or GL 3.3 context can be made; error says why in one line.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  // Whether a desktop display is there to open a visible window on.
  static bool DisplayPresent();
  // The one open window, or null.
  static Window* current();

  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Size in points and in drawable pixels.
  int width() const;
  int height() const;
  int drawableWidth() const;
  int drawableHeight() const;
  float dpi() const { return dpi_; }
  bool offscreen() const { return offscreen_; }
  bool minimized() const;
  const std::string& glVersion() const { return glVersion_; }

  void SetTitle(const std::string& title);
  void SetVsync(bool on);
  void Swap();
  // Appends what happened since the last call.
  void PollEvents(std::vector<PlatformEvent>& out);

  // GL entry point lookup of this window's context.
  static void* ProcAddress(const char* name);

 private:
  struct Impl;
  Window();
  std::unique_ptr<Impl> impl_;
  float dpi_ = 96;
  bool offscreen_ = false;
  std::string glVersion_;
};

}  // namespace engine
