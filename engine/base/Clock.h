#pragma once
// Injectable clocks: real time, the millisecond tick and the UTC clock. Tests drive a
// ManualClock; the application uses the system clocks.
#include <cstdint>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double RealSeconds() = 0;       // monotonic, since some start
  virtual std::int32_t TickCount() = 0;   // signed 32-bit milliseconds; wraps
  virtual std::int64_t UtcTicks() = 0;    // 100 ns ticks since 0001-01-01 UTC
  virtual std::int64_t ElapsedRealtimeMs() = 0;  // boot-time clock
};

class SystemClock : public Clock {
 public:
  double RealSeconds() override;
  std::int32_t TickCount() override;
  std::int64_t UtcTicks() override;
  std::int64_t ElapsedRealtimeMs() override;
};

// Advances only when told; the headless world moves it by each step's delta.
class ManualClock : public Clock {
 public:
  double RealSeconds() override { return seconds; }
  std::int32_t TickCount() override;
  std::int64_t UtcTicks() override { return utcStartTicks + static_cast<std::int64_t>(seconds * 1e7); }
  std::int64_t ElapsedRealtimeMs() override { return static_cast<std::int64_t>(seconds * 1000.0); }
  void Advance(double s) { seconds += s; }
  double seconds = 0;
  std::int64_t tickStart = 0;
  std::int64_t utcStartTicks = 638712864000000000;  // 2025-01-01T00:00:00Z
};

}  // namespace engine
