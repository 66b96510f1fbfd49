#include "engine/datetime/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

#include "engine/base/Exception.h"
#include "engine/text/Utf16.h"

namespace engine {
namespace {

constexpr std::int64_t kTicksPerDay = TimeSpan::TicksPerDay;
constexpr int kDaysPerYear = 365;
constexpr int kDaysPer4Years = kDaysPerYear * 4 + 1;
constexpr int kDaysPer100Years = kDaysPer4Years * 25 - 1;
constexpr int kDaysPer400Years = kDaysPer100Years * 4 + 1;
constexpr std::int64_t kMaxMillis = std::int64_t{3652059} * 86400000;  // days to year 10000

constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

constexpr const char* kUnrepresentable = "The added or subtracted value results in an un-representable DateTime.";
constexpr const char* kBadDateFormat = "Input string was not in a correct format.";

constexpr const char* kDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kDayAbbreviations[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kMonthAbbreviations[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool Leap(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

std::int64_t DateToTicks(int year, int month, int day) {
  if (year >= 1 && year <= 9999 && month >= 1 && month <= 12) {
    const int* days = Leap(year) ? kDaysToMonth366 : kDaysToMonth365;
    if (day >= 1 && day <= days[month] - days[month - 1]) {
      const std::int64_t y = year - 1;
      const std::int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
      return n * kTicksPerDay;
    }
  }
  throw ArgumentOutOfRangeException("Year, Month, and Day parameters describe an un-representable DateTime.");
}

std::int64_t TimeToTicks(int hour, int minute, int second) {
  if (hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60)
    return (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * TimeSpan::TicksPerSecond;
  throw ArgumentOutOfRangeException("Hour, Minute, and Second parameters describe an un-representable DateTime.");
}

std::int64_t ClampTicks(std::int64_t ticks) { return ticks < 0 ? 0 : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks; }

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

std::mutex gClockMutex;
std::function<DateTime()> gUtcNowSource;

DateTime SystemUtcNow() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(since);
  return DateTime(ClampTicks(DateTime::UnixEpochTicks + ticks.count()), DateTimeKind::Utc);
}

// Seconds east of UTC of the system zone at a UTC instant.
std::int64_t OffsetAtUtc(std::int64_t utcTicks) {
  const std::time_t t = static_cast<std::time_t>(FloorDiv(utcTicks - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond));
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return 0;
  return tm.tm_gmtoff;
}

// Seconds east of UTC of the system zone for a local wall-clock time.
std::int64_t OffsetAtLocal(const DateTime& local) {
  std::tm tm{};
  tm.tm_year = local.Year() - 1900;
  tm.tm_mon = local.Month() - 1;
  tm.tm_mday = local.Day();
  tm.tm_hour = local.Hour();
  tm.tm_min = local.Minute();
  tm.tm_sec = local.Second();
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  const std::int64_t wall = FloorDiv(local.Ticks() - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond);
  return wall - static_cast<std::int64_t>(t);
}

void AppendDigits(std::string& out, std::int64_t value, int minDigits) {
  const std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < minDigits) out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
  out += digits;
}

// Repeats of format[i].
int TokenLength(std::string_view format, std::size_t i) {
  std::size_t j = i + 1;
  while (j < format.size() && format[j] == format[i]) ++j;
  return static_cast<int>(j - i);
}

std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

void AppendOffset(std::string& out, std::int64_t offsetSeconds, int tokenLength) {
  out += offsetSeconds < 0 ? '-' : '+';
  const std::int64_t magnitude = offsetSeconds < 0 ? -offsetSeconds : offsetSeconds;
  const std::int64_t hours = magnitude / 3600, minutes = magnitude / 60 % 60;
  if (tokenLength <= 1) {
    AppendDigits(out, hours, 1);
  } else {
    AppendDigits(out, hours, 2);
    if (tokenLength >= 3) {
      out += ':';
      AppendDigits(out, minutes, 2);
    }
  }
}

std::int64_t LocalOffsetSeconds(const DateTime& value) {
  if (value.Kind() == DateTimeKind::Utc) return 0;
  return OffsetAtLocal(value);
}

void FormatCustom(std::string& out, const DateTime& value, std::string_view format) {
  std::size_t i = 0;
  while (i < format.size()) {
    const char ch = format[i];
    int length = 1;
    switch (ch) {
      case 'g':
        length = TokenLength(format, i);
        out += "A.D.";
        break;
      case 'h': {
        length = TokenLength(format, i);
        const int hour = value.Hour() % 12;
        AppendDigits(out, hour == 0 ? 12 : hour, length < 2 ? length : 2);
        break;
      }
      case 'H':
        length = TokenLength(format, i);
        AppendDigits(out, value.Hour(), length < 2 ? length : 2);
        break;
      case 'm':
        length = TokenLength(format, i);
        AppendDigits(out, value.Minute(), length < 2 ? length : 2);
        break;
      case 's':
        length = TokenLength(format, i);
        AppendDigits(out, value.Second(), length < 2 ? length : 2);
        break;
      case 'f':
      case 'F': {
        length = TokenLength(format, i);
        if (length > 7) throw FormatException(kBadDateFormat);
        std::int64_t fraction = value.Ticks() % TimeSpan::TicksPerSecond;
        for (int k = length; k < 7; ++k) fraction /= 10;
        if (ch == 'f') {
          AppendDigits(out, fraction, length);
        } else {
          int digits = length;
          while (digits > 0 && fraction % 10 == 0) {
            fraction /= 10;
            --digits;
          }
          if (digits > 0)
            AppendDigits(out, fraction, digits);
          else if (!out.empty() && out.back() == '.')
            out.pop_back();  // "ss.FFF" of a whole second is "ss"
        }
        break;
      }
      case 't':
        length = TokenLength(format, i);
        out += length == 1 ? (value.Hour() < 12 ? "A" : "P") : (value.Hour() < 12 ? "AM" : "PM");
        break;
      case 'd':
        length = TokenLength(format, i);
        if (length <= 2)
          AppendDigits(out, value.Day(), length);
        else
          out += (length == 3 ? kDayAbbreviations : kDayNames)[static_cast<int>(value.DayOfWeek())];
        break;
      case 'M':
        length = TokenLength(format, i);
        if (length <= 2)
          AppendDigits(out, value.Month(), length);
        else
          out += (length == 3 ? kMonthAbbreviations : kMonthNames)[value.Month() - 1];
        break;
      case 'y':
        length = TokenLength(format, i);
        AppendDigits(out, length <= 2 ? value.Year() % 100 : value.Year(), length);
        break;
      case 'z':
        length = TokenLength(format, i);
        AppendOffset(out, LocalOffsetSeconds(value), length);
        break;
      case 'K':
        if (value.Kind() == DateTimeKind::Utc)
          out += 'Z';
        else if (value.Kind() == DateTimeKind::Local)
          AppendOffset(out, OffsetAtLocal(value), 3);
        break;
      case ':':
      case '/':
        out += ch;
        break;
      case '\'':
      case '"': {
        std::size_t j = i + 1;
        bool closed = false;
        while (j < format.size()) {
          if (format[j] == ch) {
            closed = true;
            break;
          }
          if (format[j] == '\\' && j + 1 < format.size()) ++j;
          out += format[j++];
        }
        if (!closed)
          throw FormatException(std::string("Cannot find a matching quote character for the character '") + ch + "'.");
        length = static_cast<int>(j + 1 - i);
        break;
      }
      case '%':
        if (i + 1 < format.size() && format[i + 1] != '%') {
          FormatCustom(out, value, format.substr(i + 1, SequenceLength(static_cast<unsigned char>(format[i + 1]))));
          length = 1 + static_cast<int>(SequenceLength(static_cast<unsigned char>(format[i + 1])));
          break;
        }
        throw FormatException(kBadDateFormat);
      case '\\':
        if (i + 1 >= format.size()) throw FormatException(kBadDateFormat);
        length = 1 + static_cast<int>(SequenceLength(static_cast<unsigned char>(format[i + 1])));
        out.append(format.substr(i + 1, static_cast<std::size_t>(length - 1)));
        break;
      default:
        out += ch;
        break;
    }
    i += static_cast<std::size_t>(length);
  }
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  if (ticks < 0 || ticks > MaxTicks)
    throw ArgumentOutOfRangeException("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : ticks_(0), kind_(kind) {
  if (millisecond < 0 || millisecond >= 1000)
    throw ArgumentOutOfRangeException("Valid values are between 0 and 999, inclusive.");
  ticks_ = DateToTicks(year, month, day) + TimeToTicks(hour, minute, second) + millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
  std::function<DateTime()> source;
  {
    std::lock_guard<std::mutex> lock(gClockMutex);
    source = gUtcNowSource;
  }
  return source ? source() : SystemUtcNow();
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

void DateTime::SetUtcNowSource(std::function<DateTime()> source) {
  std::lock_guard<std::mutex> lock(gClockMutex);
  gUtcNowSource = std::move(source);
}

bool DateTime::IsLeapYear(int year) {
  if (year < 1 || year > 9999) throw ArgumentOutOfRangeException("Year must be between 1 and 9999.");
  return Leap(year);
}

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) throw ArgumentOutOfRangeException("Month must be between one and twelve.");
  const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  return days[month] - days[month - 1];
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
  constexpr std::int64_t kMin = -UnixEpochTicks / TimeSpan::TicksPerSecond;
  constexpr std::int64_t kMax = MaxTicks / TimeSpan::TicksPerSecond - UnixEpochTicks / TimeSpan::TicksPerSecond;
  if (seconds < kMin || seconds > kMax)
    throw ArgumentOutOfRangeException("Valid values are between -62135596800 and 253402300799, inclusive.");
  return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
  constexpr std::int64_t kMin = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
  constexpr std::int64_t kMax = MaxTicks / TimeSpan::TicksPerMillisecond - UnixEpochTicks / TimeSpan::TicksPerMillisecond;
  if (milliseconds < kMin || milliseconds > kMax)
    throw ArgumentOutOfRangeException("Valid values are between -62135596800000 and 253402300799999, inclusive.");
  return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

std::int64_t DateTime::ToUnixSeconds() const { return FloorDiv(ticks_ - UnixEpochTicks, TimeSpan::TicksPerSecond); }
std::int64_t DateTime::ToUnixMilliseconds() const {
  return FloorDiv(ticks_ - UnixEpochTicks, TimeSpan::TicksPerMillisecond);
}

void DateTime::GetDate(int& year, int& month, int& day) const {
  int n = static_cast<int>(ticks_ / kTicksPerDay);
  const int y400 = n / kDaysPer400Years;
  n -= y400 * kDaysPer400Years;
  int y100 = n / kDaysPer100Years;
  if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
  n -= y100 * kDaysPer100Years;
  const int y4 = n / kDaysPer4Years;
  n -= y4 * kDaysPer4Years;
  int y1 = n / kDaysPerYear;
  if (y1 == 4) y1 = 3;  // the last day of a leap cycle
  year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
  n -= y1 * kDaysPerYear;
  const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
  const int* days = leap ? kDaysToMonth366 : kDaysToMonth365;
  int m = (n >> 5) + 1;
  while (n >= days[m]) ++m;
  month = m;
  day = n - days[m - 1] + 1;
}

int DateTime::Year() const {
  int y, m, d;
  GetDate(y, m, d);
  return y;
}

int DateTime::Month() const {
  int y, m, d;
  GetDate(y, m, d);
  return m;
}

int DateTime::Day() const {
  int y, m, d;
  GetDate(y, m, d);
  return d;
}

int DateTime::DayOfYear() const {
  int y, m, d;
  GetDate(y, m, d);
  return (Leap(y) ? kDaysToMonth366 : kDaysToMonth365)[m - 1] + d;
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_, Unchecked{}); }

DateTime DateTime::AddTicks(std::int64_t ticks) const {
  if (ticks > MaxTicks - ticks_ || ticks < -ticks_) throw ArgumentOutOfRangeException(kUnrepresentable);
  return DateTime(ticks_ + ticks, kind_, Unchecked{});
}

DateTime DateTime::Add(TimeSpan span) const { return AddTicks(span.Ticks()); }

DateTime DateTime::Subtract(TimeSpan span) const {
  if (span.Ticks() == INT64_MIN) throw ArgumentOutOfRangeException(kUnrepresentable);
  return AddTicks(-span.Ticks());
}

DateTime DateTime::AddWholeMilliseconds(std::int64_t milliseconds) const {
  if (milliseconds >= kMaxMillis || milliseconds <= -kMaxMillis)
    throw ArgumentOutOfRangeException("Value to add was out of range.");
  return AddTicks(milliseconds * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddScaled(double value, std::int64_t millisecondsPerUnit) const {
  const double milliseconds = value * static_cast<double>(millisecondsPerUnit) + (value >= 0 ? 0.5 : -0.5);
  // Also refuses NaN; within the range the conversion below is exact truncation.
  if (!(milliseconds > -static_cast<double>(kMaxMillis) && milliseconds < static_cast<double>(kMaxMillis)))
    throw ArgumentOutOfRangeException("Value to add was out of range.");
  return AddTicks(static_cast<std::int64_t>(milliseconds) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const { return AddScaled(milliseconds, 1); }
DateTime DateTime::AddSeconds(double seconds) const { return AddScaled(seconds, 1000); }
DateTime DateTime::AddMinutes(double minutes) const { return AddScaled(minutes, 60000); }
DateTime DateTime::AddHours(double hours) const { return AddScaled(hours, 3600000); }
DateTime DateTime::AddDays(double days) const { return AddScaled(days, 86400000); }

DateTime DateTime::AddMonths(int months) const {
  if (months < -120000 || months > 120000) throw ArgumentOutOfRangeException("Months value must be between +/-120000.");
  int y, m, d;
  GetDate(y, m, d);
  const int i = m - 1 + months;
  if (i >= 0) {
    m = i % 12 + 1;
    y += i / 12;
  } else {
    m = 12 + (i + 1) % 12;
    y += (i - 11) / 12;
  }
  if (y < 1 || y > 9999) throw ArgumentOutOfRangeException(kUnrepresentable);
  const int days = DaysInMonth(y, m);
  if (d > days) d = days;
  return DateTime(DateToTicks(y, m, d) + ticks_ % kTicksPerDay, kind_, Unchecked{});
}

DateTime DateTime::AddYears(int years) const {
  if (years < -10000 || years > 10000) throw ArgumentOutOfRangeException(kUnrepresentable);
  return AddMonths(years * 12);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  return DateTime(ClampTicks(ticks_ - OffsetAtLocal(*this) * TimeSpan::TicksPerSecond), DateTimeKind::Utc, Unchecked{});
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return DateTime(ClampTicks(ticks_ + OffsetAtUtc(ticks_) * TimeSpan::TicksPerSecond), DateTimeKind::Local,
                  Unchecked{});
}

std::string DateTime::ToString() const { return ToString("G"); }

std::string DateTime::ToString(std::string_view format) const {
  std::string out;
  if (Utf16::Length(format) <= 1) {  // a one-character format is a standard one
    const char c = format.empty() ? 'G' : format[0];
    const DateTime* subject = this;
    DateTime universal;
    std::string_view pattern;
    switch (c) {
      case 'd': pattern = "MM/dd/yyyy"; break;
      case 'D': pattern = "dddd, dd MMMM yyyy"; break;
      case 'f': pattern = "dddd, dd MMMM yyyy HH:mm"; break;
      case 'F': pattern = "dddd, dd MMMM yyyy HH:mm:ss"; break;
      case 'g': pattern = "MM/dd/yyyy HH:mm"; break;
      case 'G': pattern = "MM/dd/yyyy HH:mm:ss"; break;
      case 'm':
      case 'M': pattern = "MMMM dd"; break;
      case 'o':
      case 'O': pattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK"; break;
      case 's': pattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss"; break;
      case 't': pattern = "HH:mm"; break;
      case 'T': pattern = "HH:mm:ss"; break;
      case 'y':
      case 'Y': pattern = "yyyy MMMM"; break;
      case 'r':
      case 'R':
      case 'u':
      case 'U':
        // These show universal time; only a local value is converted.
        if (kind_ == DateTimeKind::Local) {
          universal = ToUniversalTime();
          subject = &universal;
        }
        pattern = c == 'u'   ? "yyyy'-'MM'-'dd HH':'mm':'ss'Z'"
                  : c == 'U' ? "dddd, dd MMMM yyyy HH:mm:ss"
                             : "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        break;
      default:
        throw FormatException(kBadDateFormat);
    }
    FormatCustom(out, *subject, pattern);
    return out;
  }
  FormatCustom(out, *this, format);
  return out;
}

}  // namespace engine
