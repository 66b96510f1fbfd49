#pragma once
// A calendar instant: 100 ns ticks since 0001-01-01 00:00:00 (proleptic Gregorian),
// with a kind mark. Comparisons and differences look at the ticks only.
#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/datetime/TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
 public:
  static constexpr std::int64_t MaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t UnixEpochTicks = 621355968000000000;

  static const DateTime MinValue;
  static const DateTime MaxValue;
  static const DateTime UnixEpoch;  // 1970-01-01, UTC

  constexpr DateTime() = default;
  // Ticks outside [0, MaxTicks] throw ArgumentOutOfRangeException.
  explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // Fields out of range (year 1..9999, day within the month, hour 0..23, ...) throw
  // ArgumentOutOfRangeException.
  DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second,
           DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
           DateTimeKind kind = DateTimeKind::Unspecified);

  // The injectable clock (system UTC by default; an empty function restores it).
  static DateTime UtcNow();
  static DateTime Now();  // UtcNow in local time
  static void SetUtcNowSource(std::function<DateTime()> source);

  static bool IsLeapYear(int year);        // year 1..9999
  static int DaysInMonth(int year, int month);
  static DateTime FromUnixSeconds(std::int64_t seconds);  // UTC
  static DateTime FromUnixMilliseconds(std::int64_t milliseconds);

  constexpr std::int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
  int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
  int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
  int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
  engine::DayOfWeek DayOfWeek() const { return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }
  int DayOfYear() const;
  DateTime Date() const;
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }
  std::int64_t ToUnixSeconds() const;  // floor
  std::int64_t ToUnixMilliseconds() const;

  // A result outside [MinValue, MaxValue] throws ArgumentOutOfRangeException. The
  // double forms round to the nearest millisecond, halves away from zero; NaN throws
  // ArgumentOutOfRangeException.
  DateTime Add(TimeSpan span) const;
  DateTime AddTicks(std::int64_t ticks) const;
  DateTime AddMilliseconds(double milliseconds) const;
  template <class I>
    requires std::is_integral_v<I>
  DateTime AddMilliseconds(I milliseconds) const {
    return AddWholeMilliseconds(static_cast<std::int64_t>(milliseconds));
  }
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddHours(double hours) const;
  DateTime AddDays(double days) const;
  DateTime AddMonths(int months) const;  // the day clamps to the month's last
  DateTime AddYears(int years) const;
  TimeSpan Subtract(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
  DateTime Subtract(TimeSpan span) const;

  // Local conversions through the system's time zone; Unspecified counts as the
  // other side. Results clamp to the representable range.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;

  DateTime operator+(TimeSpan span) const { return Add(span); }
  DateTime operator-(TimeSpan span) const { return Subtract(span); }
  TimeSpan operator-(DateTime other) const { return Subtract(other); }
  DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
  DateTime& operator-=(TimeSpan span) { return *this = Subtract(span); }
  constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
  constexpr auto operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

  // Invariant culture: "MM/dd/yyyy HH:mm:ss".
  std::string ToString() const;
  // Standard formats d D f F g G m M o O r R s t T u y Y, or a custom pattern:
  // yyyy yy y MMMM MMM MM M dddd ddd dd d HH H hh h mm m ss s f..fffffff F..FFFFFFF
  // tt t K z zz zzz, ':' '/', 'quoted' or "quoted" text, \c, %c. "o" is ISO 8601:
  // 2009-06-15T13:45:30.0000000Z (Z for UTC, the offset for local, nothing when
  // unspecified). A bad format throws FormatException.
  std::string ToString(std::string_view format) const;

 private:
  struct Unchecked {};
  constexpr DateTime(std::int64_t ticks, DateTimeKind kind, Unchecked) : ticks_(ticks), kind_(kind) {}
  DateTime AddWholeMilliseconds(std::int64_t milliseconds) const;
  DateTime AddScaled(double value, std::int64_t millisecondsPerUnit) const;
  void GetDate(int& year, int& month, int& day) const;

  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{0, DateTimeKind::Unspecified, DateTime::Unchecked{}};
inline constexpr DateTime DateTime::MaxValue{DateTime::MaxTicks, DateTimeKind::Unspecified, DateTime::Unchecked{}};
inline constexpr DateTime DateTime::UnixEpoch{DateTime::UnixEpochTicks, DateTimeKind::Utc, DateTime::Unchecked{}};

}  // namespace engine
