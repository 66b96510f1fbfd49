#pragma once
// Runs a booted world in a window: window events become input, focus loss and minimising
// pause the application, each frame is drawn by the render system and shown; an optional
// screenshot is written at a frame number, after which the run ends.
#include <atomic>
#include <string>

namespace engine {

class RenderDevice;
class Runtime;
class Window;

struct WindowRunOptions {
  long frames = -1;           // stop after this many frames (-1: until quit)
  bool exactFrames = false;   // steps of exactly 1/60 s, unpaced (offscreen runs)
  long screenshotFrame = -1;  // frame number whose picture goes to screenshotPath
  std::string screenshotPath;
};

class WindowRunner {
 public:
  static void Run(Runtime& runtime, Window& window, RenderDevice& device, const WindowRunOptions& options,
                  const std::atomic<bool>& stop);
};

}  // namespace engine
