#include "engine/platform/WindowInput.h"

#include "engine/core/GUIEvent.h"
#include "engine/screen/Screen.h"

namespace engine {

namespace {
std::vector<PlatformEvent>& pending() {
  static std::vector<PlatformEvent> events;
  return events;
}
}  // namespace

void WindowInput::Deliver(const PlatformEvent& e) {
  switch (e.type) {
    case PlatformEventType::MouseDown:
    case PlatformEventType::MouseMove:
    case PlatformEventType::MouseUp:
    case PlatformEventType::FingerDown:
    case PlatformEventType::FingerMove:
    case PlatformEventType::FingerUp:
      // The immediate-mode GUI measures from the top-left.
      GUIEvent::current().mousePosition = Vector2(e.position.x, static_cast<float>(Screen::height()) - e.position.y);
      break;
    default: break;
  }
  // Bounded: a run that never reads them keeps only the latest.
  auto& q = pending();
  if (q.size() >= 1024) q.erase(q.begin(), q.begin() + 512);
  q.push_back(e);
}

std::vector<PlatformEvent> WindowInput::Take() {
  std::vector<PlatformEvent> out;
  out.swap(pending());
  return out;
}

}  // namespace engine
