/*
 * Drives a world from a window: poll events, wait for the frame's time, step, present, swap. Input
 * goes through WindowInput, and losing focus or being minimised pauses the world until the window
 * is back. The loop ends on a quit event, the stop flag, the world's own quit request, the last
 * scheduled screenshot or the frame limit.
 */
#include "engine/platform/WindowRunner.h"

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowInput.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/screen/Screen.h"

namespace engine {

void WindowRunner::Run(Runtime& runtime, Window& window, RenderDevice& device, const WindowRunOptions& options,
                       const std::atomic<bool>& stop) {
  World& world = runtime.world();
  world.MakeCurrent();  // the game's static calls act on the world the window runs
  RenderSystem& renderer = world.GetSystem<RenderSystem>();
  Screen::SetWindowSize(window.drawableWidth(), window.drawableHeight(), window.width(), window.height());
  Screen::set_dpi(window.dpi());
  WindowInput::Reset();
  for (const auto& [frame, path] : options.screenshots)
    if (frame > 0) renderer.ScheduleScreenshot(static_cast<unsigned long long>(frame), path);
  // Remembered up front, because a count of zero later means finished only if there was something
  // to take.
  const bool shooting = renderer.scheduledScreenshots() > 0;
  std::vector<PlatformEvent> events;
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  auto next = last;
  long stepped = 0;
  bool quit = false;
  while (!quit && !stop && !world.quitRequested()) {
    events.clear();
    window.PollEvents(events);
    for (const PlatformEvent& e : events) {
      switch (e.type) {
        case PlatformEventType::Quit: quit = true; break;
        case PlatformEventType::FocusLost:
        case PlatformEventType::Minimized:
          // Releases that happen while away never arrive: let go of everything now.
          WindowInput::ReleaseAll(world);
          world.SetPaused(true);
          break;
        case PlatformEventType::FocusGained:
        case PlatformEventType::Restored:
          // Focus can come back while the window is still minimised; the world then stays paused.
          if (!window.minimized()) world.SetPaused(false);
          break;
        case PlatformEventType::Resized:
          Screen::SetWindowSize(e.width, e.height, window.width(), window.height());
          break;
        default: WindowInput::Deliver(world, e, window.drawableWidth(), window.drawableHeight()); break;
      }
    }
    if (quit) break;
    if (world.paused()) {
      // Nothing steps while paused; keep the window alive and the last picture shown.
      device.Present(window.drawableWidth(), window.drawableHeight());
      window.Swap();
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      // Restarts the clock, so the time spent paused does not reach dt.
      last = next = clock::now();
      continue;
    }
    double dt = 1.0 / 60.0;
    if (!options.exactFrames) {
      const int fps = Application::targetFrameRate();
      const auto period = std::chrono::duration<double>(fps > 0 ? 1.0 / fps : 1.0 / 60.0);
      // Deadlines advance by a period from the previous one, so small oversleeps do not add up. A
      // late frame moves the deadline to now instead of rushing to catch up: at 60 fps, a 50 ms
      // frame is followed by a normal wait of up to 16.7 ms.
      next += std::chrono::duration_cast<clock::duration>(period);
      auto now = clock::now();
      if (next > now) std::this_thread::sleep_until(next);
      else next = now;
      // Read again so that dt includes the sleep.
      now = clock::now();
      dt = std::chrono::duration<double>(now - last).count();
      last = now;
    }
    world.Step(dt);
    ++stepped;
    device.Present(window.drawableWidth(), window.drawableHeight());
    window.Swap();
    if (shooting && renderer.scheduledScreenshots() == 0) break;
    // A negative limit means none; the test follows the step, so zero still runs one frame.
    if (options.frames >= 0 && stepped >= options.frames) break;
  }
}

}  // namespace engine
