#pragma once
// The outcome of the clock validator's last finished check.
enum class TimeValidationResult {
  Success = 0,
  OffLine = 1,
  TimeOut = 2,
  HardwareTimeShiftFaster = 3,  // the device clock is behind network time
  HardwareTimeShiftLater = 4,   // the device clock is ahead of network time
};
