#pragma once
// Float helpers: easing of a linear progress, clock and unit texts for a number of seconds,
// rounding down to a number of decimals.
#include <cstdint>
#include <string>

namespace FloatExtentions {

// One step above 2^-23.
extern const float Epsilon;

// Penner's easing equations from 0 to 1 over a duration of 1; t is not clamped.
float EaseInQuadratic(float t);
float EaseOutQuadratic(float t);
float EaseInOutQuadratic(float t);
float EaseInCubic(float t);
float EaseOutCubic(float t);
float EaseInOutCubic(float t);
float EaseInQuartic(float t);
float EaseOutQuartic(float t);
float EaseInOutQuartic(float t);
float EaseInQuintic(float t);
float EaseOutQuintic(float t);
float EaseInOutQuintic(float t);
float EaseInSinusoidal(float t);
float EaseOutSinusoidal(float t);
float EaseInOutSinusoidal(float t);
// Defined inside [0, 1] only.
float EaseInCircular(float t);
float EaseOutCircular(float t);
float EaseInOutCircular(float t);

// mm'ss"fff, with hh: in front when there are hours. Throws ArgumentException for NaN and
// OverflowException past the time-span range.
std::string ToTimeString(float f);
// Units from the largest; an empty unit text folds that unit into the next smaller one.
std::string ToTimeString(float f, const std::string& secondsStr, const std::string& minutesStr = "",
                         const std::string& hoursStr = "", const std::string& daysStr = "", bool isFull = false);
// ss, mm:ss or hh:mm:ss.
std::string ToTimerString(float f);
// Countdown: rounds up by showing one more of the smallest unit shown.
std::string ToTimerString(float f, const std::string& secondsStr, const std::string& minutesStr = "",
                          const std::string& hoursStr = "", const std::string& daysStr = "", bool isFull = true);
std::string ToTimeStringJ(float f, bool isFull = false);
std::string ToTimerStringJ(float f);

// f cut toward minus infinity to i decimals, in single precision.
float Floor(float f, std::uint32_t i);

}  // namespace FloatExtentions
