/*
 * Reads the system's clocks in the units the engine wants, and derives a manual clock's tick count
 * from its own fields.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {
// 100 ns ticks between 0001-01-01 and 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;
}

double SystemClock::RealSeconds() {
  using namespace std::chrono;
  // Set by the first call, so times count from then and not from process start.
  static const auto start = steady_clock::now();
  return duration<double>(steady_clock::now() - start).count();
}

std::int32_t SystemClock::TickCount() {
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  // Keeps the low 32 bits, so the count wraps: 2147483648 ms becomes -2147483648. Compare two
  // counts by their difference.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms)));
}

std::int64_t SystemClock::UtcTicks() {
  using namespace std::chrono;
  auto ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  return kUnixEpochTicks + ns / 100;
}

std::int64_t SystemClock::ElapsedRealtimeMs() {
  timespec ts{};
  // This clock also advances while the device is suspended.
  clock_gettime(CLOCK_BOOTTIME, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

std::int32_t ManualClock::TickCount() {
  auto ms = tickStart + static_cast<std::int64_t>(seconds * 1000.0);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms)));
}

}  // namespace engine
