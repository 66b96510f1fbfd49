#pragma once
// Runs a booted world in a window: window events become input, focus loss and minimising
// pause the application, each frame is drawn by the render system and shown; screenshots
// are written at their frame numbers, and the run ends after the last.
#include <atomic>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class RenderDevice;
class Runtime;
class Window;

struct WindowRunOptions {
  long frames = -1;           // stop after this many frames (-1: until quit)
  bool exactFrames = false;   // steps of exactly 1/60 s, unpaced (offscreen runs)
  // Frame numbers (Time::frameCount) and the PNG paths their pictures go to.
  std::vector<std::pair<long, std::string>> screenshots;
};

class WindowRunner {
 public:
  static void Run(Runtime& runtime, Window& window, RenderDevice& device, const WindowRunOptions& options,
                  const std::atomic<bool>& stop);
};

}  // namespace engine
