/*
 * Represents a signed duration as a single 64-bit tick count, 10,000 ticks to the millisecond.
 * Integer constructors sum their parts exactly, while the From factories go through a double and
 * keep whole milliseconds only. Arithmetic leaves its operands alone and returns a new value,
 * throwing where the exact result would not fit in 64 bits. Scaling by a double rounds to whole
 * ticks and shares one range check for both multiplication and division.
 */
#include "engine/datetime/TimeSpan.h"

#include <cmath>

#include "engine/base/Exception.h"

namespace engine {
namespace {

constexpr const char* kTooLong = "TimeSpan overflowed because the duration is too long.";
constexpr std::int64_t kMaxMilliseconds = INT64_MAX / TimeSpan::TicksPerMillisecond;  // 922337203685477
constexpr std::int64_t kMinMilliseconds = INT64_MIN / TimeSpan::TicksPerMillisecond;  // -922337203685477
// Division truncates toward zero, so a total within these bounds can be multiplied back by
// TicksPerSecond without overflow.
constexpr std::int64_t kMaxSeconds = INT64_MAX / TimeSpan::TicksPerSecond;
constexpr std::int64_t kMinSeconds = INT64_MIN / TimeSpan::TicksPerSecond;

// value × scale milliseconds, rounded half away from zero (add a half, truncate).
// Refused when the whole milliseconds pass 922337203685477 either way; the test runs
// on the double, so the conversion below is always in range.
TimeSpan Interval(double value, double scale) {
  // NaN needs its own test because it compares false with everything and would pass the range
  // check below. Infinities are caught by that check.
  if (std::isnan(value)) throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
  // 1.5 ms becomes 2.0 and yields 2 ms, or 20000 ticks; -1.5 yields -2 ms. FromSeconds(0.0004)
  // gives 0.4 + 0.5 = 0.9, which truncates to zero.
  const double milliseconds = value * scale + (value >= 0 ? 0.5 : -0.5);
  constexpr double kBeyond = static_cast<double>(kMaxMilliseconds + 1);  // exact in a double
  if (milliseconds >= kBeyond || milliseconds <= -kBeyond) throw OverflowException(kTooLong);
  return TimeSpan(static_cast<std::int64_t>(milliseconds) * TimeSpan::TicksPerMillisecond);
}

TimeSpan FromDoubleTicks(double ticks) {
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (std::isnan(ticks) || ticks > kLimit || ticks < -kLimit) throw OverflowException(kTooLong);
  // INT64_MAX has no exact double and rounds up to 2^63, so MaxValue * 1.0 arrives here as 2^63.
  // Casting that would be undefined, hence the direct return. -2^63 is exactly INT64_MIN and
  // converts normally.
  if (ticks == kLimit) return TimeSpan::MaxValue;
  return TimeSpan(static_cast<std::int64_t>(ticks));
}

// Needs v in 0..99: 7 gives "07", while a negative or larger value would give characters that are
// not digits.
void AppendTwo(std::string& out, std::int64_t v) {
  out += static_cast<char>('0' + v / 10);
  out += static_cast<char>('0' + v % 10);
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) {
  // Widening before multiplying keeps the sum exact for any int arguments. Parts may exceed their
  // usual range or differ in sign: (1, -30, 0) is 1800 seconds.
  const std::int64_t total = static_cast<std::int64_t>(hours) * 3600 + static_cast<std::int64_t>(minutes) * 60 + seconds;
  if (total > kMaxSeconds || total < kMinSeconds) throw ArgumentOutOfRangeException(kTooLong);
  ticks_ = total * TicksPerSecond;
}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
  const std::int64_t total = (static_cast<std::int64_t>(days) * 86400 + static_cast<std::int64_t>(hours) * 3600 +
                              static_cast<std::int64_t>(minutes) * 60 + seconds) *
                                 1000 +
                             milliseconds;
  // The check must precede the multiplication by ticks, which could otherwise overflow.
  // Out-of-range parts raise ArgumentOutOfRangeException here, whereas the From factories raise
  // OverflowException.
  if (total > kMaxMilliseconds || total < kMinMilliseconds) throw ArgumentOutOfRangeException(kTooLong);
  ticks_ = total * TicksPerMillisecond;
}

TimeSpan TimeSpan::FromMilliseconds(double value) { return Interval(value, 1); }
TimeSpan TimeSpan::FromSeconds(double value) { return Interval(value, 1000); }
TimeSpan TimeSpan::FromMinutes(double value) { return Interval(value, 60000); }
TimeSpan TimeSpan::FromHours(double value) { return Interval(value, 3600000); }
TimeSpan TimeSpan::FromDays(double value) { return Interval(value, 86400000); }

// Totals multiply by the unit's reciprocal instead of dividing by the unit; their last bits
// follow from that.
double TimeSpan::TotalDays() const { return static_cast<double>(ticks_) * (1.0 / TicksPerDay); }
double TimeSpan::TotalHours() const { return static_cast<double>(ticks_) * (1.0 / TicksPerHour); }
double TimeSpan::TotalMinutes() const { return static_cast<double>(ticks_) * (1.0 / TicksPerMinute); }
double TimeSpan::TotalSeconds() const { return static_cast<double>(ticks_) * (1.0 / TicksPerSecond); }
double TimeSpan::TotalMilliseconds() const {
  const double value = static_cast<double>(ticks_) * (1.0 / TicksPerMillisecond);
  // MaxValue is about 922337203685477.58 ms. Clamping to the whole-millisecond limit keeps the
  // result within what FromMilliseconds accepts.
  if (value > static_cast<double>(kMaxMilliseconds)) return static_cast<double>(kMaxMilliseconds);
  if (value < static_cast<double>(kMinMilliseconds)) return static_cast<double>(kMinMilliseconds);
  return value;
}

TimeSpan TimeSpan::Add(TimeSpan other) const {
  std::int64_t result;
  if (__builtin_add_overflow(ticks_, other.ticks_, &result)) throw OverflowException(kTooLong);
  return TimeSpan(result);
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
  std::int64_t result;
  // Subtracts directly instead of adding other.Negate(), which would throw for MinValue even when
  // the difference fits: -1 tick minus MinValue is exactly MaxValue.
  if (__builtin_sub_overflow(ticks_, other.ticks_, &result)) throw OverflowException(kTooLong);
  return TimeSpan(result);
}

TimeSpan TimeSpan::Negate() const {
  // INT64_MIN has no positive counterpart in 64 bits, so negating it would be signed overflow.
  if (ticks_ == INT64_MIN) throw OverflowException("Negating the minimum value of a twos complement number is invalid.");
  return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::Duration() const {
  if (ticks_ == INT64_MIN) throw OverflowException("The duration cannot be returned for TimeSpan.MinValue because the absolute value of TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
  return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

TimeSpan TimeSpan::operator*(double factor) const {
  if (std::isnan(factor)) throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
  // In the default rounding mode ties go to the even tick: 5 ticks * 0.5 = 2.5 gives 2, and 7 *
  // 0.5 = 3.5 gives 4. Counts beyond 2^53 ticks may lose low bits in the conversion to double.
  return FromDoubleTicks(std::nearbyint(static_cast<double>(ticks_) * factor));
}

TimeSpan TimeSpan::operator/(double divisor) const {
  if (std::isnan(divisor)) throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
  // Dividing by zero needs no separate test: a nonzero span gives an infinity and a zero span
  // gives NaN, and FromDoubleTicks rejects both with OverflowException.
  return FromDoubleTicks(std::nearbyint(static_cast<double>(ticks_) / divisor));
}

// Writes [-][days.]hh:mm:ss[.fffffff], leaving out days and fraction when they are zero. Minus 1
// day, 2 h, 3 min, 4.5 s prints as "-1.02:03:04.5000000".
std::string TimeSpan::ToString() const {
  // Split first so that MinValue negates safely.
  std::int64_t days = ticks_ / TicksPerDay;
  std::int64_t time = ticks_ % TicksPerDay;
  std::string out;
  if (ticks_ < 0) {
    out += '-';
    days = -days;
    time = -time;
  }
  if (days != 0) {
    out += std::to_string(days);
    out += '.';
  }
  AppendTwo(out, time / TicksPerHour % 24);
  out += ':';
  AppendTwo(out, time / TicksPerMinute % 60);
  out += ':';
  AppendTwo(out, time / TicksPerSecond % 60);
  std::int64_t fraction = time % TicksPerSecond;
  if (fraction != 0) {
    out += '.';
    std::string digits = std::to_string(fraction);
    // The fraction is below 10,000,000, so it has at most 7 digits and the padding count cannot
    // wrap. 12 ticks become "0000012".
    out.append(7 - digits.size(), '0');
    out += digits;
  }
  return out;
}

}  // namespace engine
