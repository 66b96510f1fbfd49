#include "engine/core/GUIEvent.h"

namespace engine {

namespace {
std::vector<GUIEvent>& Pending() {
  static std::vector<GUIEvent> pending;
  return pending;
}
}  // namespace

GUIEvent& GUIEvent::current() {
  static GUIEvent event;
  return event;
}

void GUIEvent::Queue(const GUIEvent& event) { Pending().push_back(event); }

std::vector<GUIEvent> GUIEvent::TakeQueued() {
  std::vector<GUIEvent> out;
  out.swap(Pending());
  return out;
}

}  // namespace engine
