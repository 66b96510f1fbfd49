/*
 * Hands out one shared event object, built on first use.
 */
#include "engine/core/GUIEvent.h"

namespace engine {

GUIEvent& GUIEvent::current() {
  static GUIEvent event;
  return event;
}

}  // namespace engine
