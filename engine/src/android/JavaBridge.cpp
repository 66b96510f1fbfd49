/*
 * Holds the process's current bridge, with the shared desktop bridge as fallback.
 */
#include "engine/android/JavaBridge.h"

#include "engine/android/DesktopJavaBridge.h"

namespace engine {

namespace {
std::shared_ptr<JavaBridge>& Installed() {
  static std::shared_ptr<JavaBridge> bridge;
  return bridge;
}
}  // namespace

JavaBridge& JavaBridge::Current() {
  auto& b = Installed();
  if (!b) b = DesktopJavaBridge::Shared();
  return *b;
}

// Returns the previous bridge so it can be restored; installing null makes the next Current()
// choose the desktop one.
std::shared_ptr<JavaBridge> JavaBridge::Install(std::shared_ptr<JavaBridge> bridge) {
  auto previous = std::move(Installed());
  Installed() = std::move(bridge);
  return previous;
}

}  // namespace engine
