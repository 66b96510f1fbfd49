/*
 * Counts vibration requests in an atomic, without driving any device.
 */
#include "engine/android/Handheld.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int> count{0};
}

void Handheld::Vibrate() { ++count; }

int Handheld::vibrateCount() { return count; }

}  // namespace engine
