/*
 * Converts text to 32-bit and 64-bit integers and to float and double, ignoring surrounding white
 * space. The integer entry points share one range-checked scanner whose status tells malformed
 * text from overflow, so the throwing versions can pick an exception and the Try versions can
 * return false. The floating entry points share one template, which checks the grammar itself
 * before std::from_chars computes the value. Out-of-range integers fail, while out-of-range
 * floating values succeed as infinity or zero.
 */
#include "engine/text/Parse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "engine/base/Exception.h"

namespace engine {
namespace {

constexpr const char* kBadNumber = "Input string was not in a correct format.";

inline bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Returns a view into the caller's characters, so it must not outlive them; blank text gives an
// empty view.
std::string_view Trim(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && IsWhite(text[b])) ++b;
  while (e > b && IsWhite(text[e - 1])) --e;
  return text.substr(b, e - b);
}

enum class Status { Ok, Format, Overflow };

// Digits of a signed integer within [min, max]; a malformed text wins over an overflow.
Status ParseInteger(std::string_view text, std::int64_t min, std::int64_t max, std::int64_t& result) {
  // Written before the first return, so callers may pass an uninitialised variable and read zero
  // after a failure.
  result = 0;
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return Status::Format;
  // Largest allowed magnitude. Adding 1 before negating keeps the smallest int64 from overflowing:
  // for min -2147483648 this gives 2147483647 + 1 = 2147483648.
  const std::uint64_t limit = negative ? static_cast<std::uint64_t>(-(min + 1)) + 1 : static_cast<std::uint64_t>(max);
  std::uint64_t value = 0;
  bool overflow = false;
  for (const char c : text) {
    if (!IsDigit(c)) return Status::Format;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tests before multiplying, so value cannot wrap. With limit 2147483647 and value 214748364,
    // digit 7 gives (2147483640) / 10 = 214748364 and passes, while digit 8 gives 214748363 and
    // overflows. The loop then goes on, to find a later non-digit.
    if (!overflow && value > (limit - digit) / 10) overflow = true;
    if (!overflow) value = value * 10 + digit;
  }
  if (overflow) return Status::Overflow;
  // Negates in unsigned arithmetic, because the magnitude 2^63 of the smallest int64 has no
  // positive signed form.
  result = negative ? static_cast<std::int64_t>(~value + 1) : static_cast<std::int64_t>(value);
  return Status::Ok;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Decimal exponent of the leading non-zero digit of a validated number body; false
// when every digit is zero. Tells an overflow from an underflow.
bool LeadingExponent(std::string_view body, long long& exponent) {
  long long index = 0, intDigits = -1, firstNonZero = -1;
  std::size_t i = 0;
  for (; i < body.size() && body[i] != 'e' && body[i] != 'E'; ++i) {
    if (body[i] == '.') {
      intDigits = index;
      continue;
    }
    if (firstNonZero < 0 && body[i] != '0') firstNonZero = index;
    ++index;
  }
  // Without a point, the whole mantissa is the integer part.
  if (intDigits < 0) intDigits = index;
  if (firstNonZero < 0) return false;
  long long exp = 0;
  if (i < body.size()) {
    ++i;
    bool negative = false;
    // Reading body[i] is in range because IsNumberBody has required a digit after the exponent
    // mark.
    if (body[i] == '+' || body[i] == '-') negative = body[i++] == '-';
    // Stops accumulating once exp reaches 10^12, so a very long exponent cannot overflow, yet its
    // sign and rough size survive.
    for (; i < body.size(); ++i)
      if (exp < 1000000000000LL) exp = exp * 10 + (body[i] - '0');
    if (negative) exp = -exp;
  }
  // For "0.00123e5", intDigits is 1, firstNonZero is 3 and exp is 5, giving 1 - 1 - 3 + 5 = 2,
  // since the value is 1.23e2.
  exponent = intDigits - 1 - firstNonZero + exp;
  return true;
}

// Validates [digits][.digits][(e|E)[sign]digits] with at least one mantissa digit.
bool IsNumberBody(std::string_view s) {
  std::size_t i = 0;
  std::size_t mantissaDigits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
  }
  // Accepts "5." and ".5" but rejects a lone "." and ".e5".
  if (mantissaDigits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t start = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    if (i == start) return false;
  }
  return i == s.size();
}

template <class F>
bool ParseFloating(std::string_view text, F& result) {
  result = 0;
  text = Trim(text);
  bool negative = false;
  std::string_view body = text;
  // The sign is taken off here because std::from_chars does not accept a leading plus.
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  if (EqualsIgnoreCase(body, "Infinity")) {
    result = negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
    return true;
  }
  // A sign before NaN is accepted and dropped.
  if (EqualsIgnoreCase(body, "NaN")) {
    result = std::numeric_limits<F>::quiet_NaN();
    return true;
  }
  if (!IsNumberBody(body)) return false;
  F value = 0;
  const auto parsed = std::from_chars(body.data(), body.data() + body.size(), value);
  if (parsed.ptr != body.data() + body.size()) return false;
  // from_chars leaves value unchanged here and reports one error for both directions, so the
  // decimal exponent decides: "1e400" becomes infinity and "1e-400" becomes zero.
  if (parsed.ec == std::errc::result_out_of_range) {
    long long exponent = 0;
    const bool large = LeadingExponent(body, exponent) && exponent > 0;
    value = large ? std::numeric_limits<F>::infinity() : F(0);
  } else if (parsed.ec != std::errc()) {
    return false;
  }
  // Negating last also covers the replaced values: "-1e400" gives negative infinity and "-1e-400"
  // gives negative zero.
  result = negative ? -value : value;
  return true;
}

}  // namespace

int ParseInt(std::string_view text) {
  std::int64_t value;
  switch (ParseInteger(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value)) {
    case Status::Ok:
      return static_cast<int>(value);
    case Status::Overflow:
      throw OverflowException("Value was either too large or too small for an Int32.");
    default:
      throw FormatException(kBadNumber);
  }
}

std::int64_t ParseLong(std::string_view text) {
  std::int64_t value;
  switch (ParseInteger(text, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                       value)) {
    case Status::Ok:
      return value;
    case Status::Overflow:
      throw OverflowException("Value was either too large or too small for an Int64.");
    default:
      throw FormatException(kBadNumber);
  }
}

bool TryParseInt(std::string_view text, int& result) {
  std::int64_t value;
  const bool ok =
      ParseInteger(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value) == Status::Ok;
  result = ok ? static_cast<int>(value) : 0;
  return ok;
}

bool TryParseLong(std::string_view text, std::int64_t& result) {
  // No reset is needed on failure, since ParseInteger has already zeroed result.
  return ParseInteger(text, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                      result) == Status::Ok;
}

float ParseFloat(std::string_view text) {
  float value;
  if (!ParseFloating(text, value)) throw FormatException(kBadNumber);
  return value;
}

double ParseDouble(std::string_view text) {
  double value;
  if (!ParseFloating(text, value)) throw FormatException(kBadNumber);
  return value;
}

// True also for a value too large for the type, which arrives as infinity; false means malformed
// text, with result left at zero.
bool TryParseFloat(std::string_view text, float& result) { return ParseFloating(text, result); }
bool TryParseDouble(std::string_view text, double& result) { return ParseFloating(text, result); }

}  // namespace engine
