#include "tests/support/GpuContext.h"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/platform/Window.h"

namespace testing_support {

engine::RenderDevice* SharedGpuDevice() {
  struct Holder {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::RenderDevice> device;
    Holder() {
      engine::WindowOptions o;
      o.offscreen = true;
      o.width = 64;
      o.height = 64;
      std::string error;
      window = engine::Window::Open(o, error);
      if (window) device = engine::CreateGLRenderDevice(error);
      if (!device) std::fprintf(stderr, "render tests: %s\n", error.c_str());
    }
  };
  // Kept for the whole process: closing the window unloads the GL driver, and the leak
  // checker then reports the driver's own allocations against a module it can no longer name.
  static Holder* holder = new Holder();
  return holder->device.get();
}

}  // namespace testing_support
