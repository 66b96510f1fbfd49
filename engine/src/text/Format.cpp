/*
 * Writes numbers as text from standard specifiers such as "F2" or custom patterns such as
 * "#,##0.00", and expands composite strings with "{0}" items. Most paths first turn the value into
 * a Number, a decimal digit string with a scale, then round it and lay the digits out. Rounding
 * must come before the sign is written, because a value that rounds to zero loses its sign. Plain
 * and hexadecimal integers skip the Number. The public ToString overloads and the composite items'
 * callbacks are the ways in.
 */
#include "engine/text/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/base/Exception.h"

namespace engine {
namespace {

constexpr const char* kBadSpecifier = "Format specifier was invalid.";
constexpr const char* kBadComposite = "Input string was not in a correct format.";
constexpr std::string_view kPerMille = "\xE2\x80\xB0";  // U+2030
constexpr std::string_view kCurrency = "\xC2\xA4";      // U+00A4, the invariant currency sign

// Significant digits used before a float or double meets its format.
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;
// The shortest form stays in fixed notation up to this many integer digits.
constexpr int kFloatRoundTripDigits = 9;
constexpr int kDoubleRoundTripDigits = 17;
// Significand bits, counting the implicit leading one. ExactDigits derives from them how many
// decimals a value can need.
constexpr int kFloatBits = 24;
constexpr int kDoubleBits = 53;
// Enough digits to write any double exactly (at most 767 are significant).
constexpr int kMaxExactDigits = 800;

// A decimal number 0.digits × 10^scale.
struct Number {
  // 1234.5 is "12345" with scale 4, and 0.0012 is "12" with scale -2. Scale is thus the number of
  // integer digits when positive, and minus the zeros after the point when negative.
  std::string digits;  // no leading or trailing zeros; empty for zero
  int scale = 0;
  bool negative = false;

  char At(std::size_t i) const { return i < digits.size() ? digits[i] : '\0'; }
};

// Scale stays as it is because the digits are a fraction: "1200" with scale 4 and "12" with scale
// 4 are the same number.
void TrimTrailingZeros(Number& n) {
  std::size_t i = n.digits.size();
  while (i > 0 && n.digits[i - 1] == '0') --i;
  n.digits.resize(i);
  if (n.digits.empty()) n.scale = 0;
}

// Keeps pos significant digits, rounding half away from zero on the next digit.
// A result of zero loses its sign.
void RoundNumber(Number& n, int pos) {
  // pos may be zero or negative. With pos 0, 0.6 still rounds up to 1 through the first digit;
  // with a negative pos the whole number lies below the last kept place and becomes zero.
  const int size = static_cast<int>(n.digits.size());
  int i = 0;
  while (i < pos && i < size) ++i;
  // A carry drops the nines it passes instead of writing zeros: "1996" at pos 3 becomes "2" with
  // the scale unchanged, which is 2000.
  if (i == pos && i < size && n.digits[static_cast<std::size_t>(i)] >= '5') {
    while (i > 0 && n.digits[static_cast<std::size_t>(i - 1)] == '9') --i;
    if (i > 0) {
      ++n.digits[static_cast<std::size_t>(i - 1)];
    } else {
      // All kept digits were nines, so the number gains a place: "999" at pos 2 becomes "1" with
      // scale one higher.
      ++n.scale;
      n.digits.assign(1, '1');
      i = 1;
    }
  } else {
    while (i > 0 && n.digits[static_cast<std::size_t>(i - 1)] == '0') --i;
  }
  n.digits.resize(static_cast<std::size_t>(i));
  if (i == 0) {
    n.scale = 0;
    n.negative = false;
  }
}

// Reads std::to_chars scientific output "d[.ddd]e±x" into n.
void ReadScientific(std::string_view text, Number& n) {
  n.digits.clear();
  std::size_t i = 0;
  for (; i < text.size() && text[i] != 'e'; ++i)
    if (text[i] != '.') n.digits += text[i];
  int exponent = 0;
  // std::from_chars does not accept a leading plus, so it is stepped over; a minus is left for it
  // to read.
  std::from_chars(text.data() + i + 1 + (text[i + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
  // The text has one digit before its point and Number has none, hence the one: "1.25e+02" becomes
  // "125" with scale 3.
  n.scale = exponent + 1;
  TrimTrailingZeros(n);
}

// The shortest digits that read back to value (finite).
template <class F>
Number ShortestNumber(F value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  Number n;
  ReadScientific(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), n);
  // Reading the sign bit keeps negative zero, so the shortest form of -0.0 is written "-0".
  n.negative = std::signbit(value);
  return n;
}

// Significant digits that write value (finite, non-zero) exactly, with some to spare:
// value = m × 2^k with an integer m of `bits` bits has at most -k decimals.
int ExactDigits(double value, int bits) {
  int e;
  std::frexp(value, &e);  // |value| < 2^e
  const int k = e - bits;
  const int leadingExponent = e * 30103 / 100000 + 1;  // at least ceil(e × log10 2)
  return leadingExponent + 2 + (k < 0 ? -k : 0);
}

// value (finite) rounded half away from zero to `significant` digits, from its exact
// binary value. `bits` is the precision of the type value came from.
Number RoundedNumber(double value, int significant, int bits) {
  Number n;
  // Both zeros return as an unsigned zero, unlike in ShortestNumber, and frexp is not asked for
  // the exponent of zero.
  if (value == 0) return n;
  // At least one digit beyond those wanted is produced, so RoundNumber has a next digit to decide
  // on. Asking for the exact digits keeps to_chars from rounding first and turning a value just
  // under a half into a half.
  const int digits = std::clamp(ExactDigits(value, bits), significant + 1, kMaxExactDigits);
  char buffer[kMaxExactDigits + 16];
  // The precision of scientific notation counts digits after the point, one fewer than the total.
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, digits - 1);
  ReadScientific(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), n);
  n.negative = value < 0;
  RoundNumber(n, significant);
  return n;
}

// Widening a float to double is exact, so both types share one routine and differ in the digits
// kept and the bit count.
Number FloatNumber(float value) { return RoundedNumber(value, kFloatDigits, kFloatBits); }
Number DoubleNumber(double value) { return RoundedNumber(value, kDoubleDigits, kDoubleBits); }

// 1200 becomes "12" with scale 4: the scale is taken before the zeros are trimmed.
Number IntegerNumber(std::uint64_t magnitude, bool negative) {
  Number n;
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
  n.digits.assign(buffer, result.ptr);
  n.scale = static_cast<int>(n.digits.size());
  n.negative = negative;
  TrimTrailingZeros(n);
  if (n.digits.empty()) n.negative = false;
  return n;
}

// Standard specifier: a letter and up to nine digits. '\0' marks a custom format.
char ParseSpecifier(std::string_view format, int& precision) {
  // -1 means no precision was given, which the formats tell apart from an explicit 0: "F" writes
  // two decimals, "F0" none.
  precision = -1;
  if (format.empty()) return 'G';
  const char c = format[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return '\0';
  int n = 0;
  std::size_t i = 1;
  while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
    // Checked before the multiplication, so n stays at or below 999999999 and the int cannot
    // overflow.
    if (n >= 100000000) throw FormatException(kBadSpecifier);
    n = n * 10 + (format[i++] - '0');
  }
  // Anything after the digits makes the whole string a custom pattern, so "F2x" is not a fixed
  // format.
  if (i < format.size()) return '\0';
  if (format.size() > 1) precision = n;
  return c;
}

// A minDigits of -1, the mark for no precision, adds nothing.
void AppendPadded(std::string& out, std::string_view digits, int minDigits) {
  if (minDigits > static_cast<int>(digits.size())) out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
  out += digits;
}

// Value 5 with 'E', three digits and positiveSign gives "E+005". The padding counts digits only,
// not the sign.
void FormatExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
  out += expChar;
  if (value < 0) {
    out += '-';
    value = -value;
  } else if (positiveSign) {
    out += '+';
  }
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  AppendPadded(out, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), minDigits);
}

void FormatGeneral(std::string& out, const Number& n, int maxDigits, char expChar) {
  int digPos = n.scale;
  bool scientific = false;
  // Fixed notation covers scales from -3 to maxDigits. 0.0001 has scale -3 and is written out;
  // 0.00001 has scale -4 and becomes "1E-05".
  if (digPos > maxDigits || digPos < -3) {
    digPos = 1;
    scientific = true;
  }
  std::size_t d = 0;
  if (digPos > 0) {
    do {
      // Zeros stand in once the digits run out, which restores those trimmed from numbers like
      // 1200.
      out += d < n.digits.size() ? n.digits[d++] : '0';
    } while (--digPos > 0);
  } else {
    out += '0';
  }
  if (d < n.digits.size() || digPos < 0) {
    out += '.';
    for (; digPos < 0; ++digPos) out += '0';
    out.append(n.digits, d);
  }
  if (scientific) FormatExponent(out, n.scale - 1, expChar, 2, true);
}

// Expects n already rounded to the requested decimals, since digits past them are simply not
// written.
void FormatFixed(std::string& out, const Number& n, int decimals, bool grouped) {
  int digPos = n.scale;
  std::size_t d = 0;
  if (digPos > 0) {
    const std::size_t start = out.size();
    for (int k = 0; k < digPos; ++k) out += d < n.digits.size() ? n.digits[d++] : '0';
    if (grouped) {
      // Working from the right keeps the positions still to come valid: 1234567 becomes
      // "1234,567", then "1,234,567".
      for (int k = digPos - 3; k > 0; k -= 3) out.insert(start + static_cast<std::size_t>(k), 1, ',');
    }
    digPos = 0;
  } else {
    out += '0';
  }
  if (decimals > 0) {
    out += '.';
    if (digPos < 0) {
      // Zeros between the point and the first digit use up decimals: 0.001 with four decimals has
      // scale -2, so two zeros, then "1" and a filling "0" give 0.0010.
      const int zeros = std::min(-digPos, decimals);
      out.append(static_cast<std::size_t>(zeros), '0');
      decimals -= zeros;
    }
    for (; decimals > 0; --decimals) out += d < n.digits.size() ? n.digits[d++] : '0';
  }
}

// maxDigits counts the digit before the point too. 1234.5 rounded to 3 digits gives "1.23E+003".
void FormatScientific(std::string& out, const Number& n, int maxDigits, char expChar) {
  std::size_t d = 0;
  out += d < n.digits.size() ? n.digits[d++] : '0';
  if (maxDigits != 1) out += '.';
  while (--maxDigits > 0) out += d < n.digits.size() ? n.digits[d++] : '0';
  FormatExponent(out, n.digits.empty() ? 0 : n.scale - 1, expChar, 3, true);
}

// The standard formats shared by integers and floating point values.
void NumberToString(std::string& out, Number& n, char fmt, int precision) {
  switch (fmt) {
    case 'C':
    case 'c': {
      if (precision < 0) precision = 2;
      // The digits to keep are those before the point plus the decimals. -1234.5 has scale 4, so 6
      // may stay, and the result is "(¤1,234.50)".
      RoundNumber(n, n.scale + precision);
      if (n.negative) out += '(';
      out += kCurrency;
      FormatFixed(out, n, precision, true);
      if (n.negative) out += ')';
      return;
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
      if (precision < 0) precision = 2;
      RoundNumber(n, n.scale + precision);
      // Tested after RoundNumber, so -0.001 with two decimals is written "0.00", without a minus.
      if (n.negative) out += '-';
      FormatFixed(out, n, precision, fmt == 'N' || fmt == 'n');
      return;
    }
    case 'E':
    case 'e': {
      if (precision < 0) precision = 6;
      // The specifier counts decimals, while rounding and FormatScientific count all significant
      // digits, one more.
      ++precision;
      RoundNumber(n, precision);
      if (n.negative) out += '-';
      FormatScientific(out, n, precision, fmt);
      return;
    }
    case 'G':
    case 'g': {
      if (precision < 1) precision = static_cast<int>(n.digits.size());
      // The precision also limits fixed notation: 12345 with "G3" rounds to "123", and its scale 5
      // exceeds 3, so it is written "1.23E+04".
      RoundNumber(n, precision);
      if (n.negative) out += '-';
      FormatGeneral(out, n, precision, fmt == 'g' ? 'e' : 'E');
      return;
    }
    case 'P':
    case 'p': {
      if (precision < 0) precision = 2;
      // Multiplies by 100 through the scale, so no binary error enters: 0.1234 becomes "12.34 %".
      // Zero has no digits and must keep scale 0.
      if (!n.digits.empty()) n.scale += 2;
      RoundNumber(n, n.scale + precision);
      if (n.negative) out += '-';
      FormatFixed(out, n, precision, true);
      out += " %";
      return;
    }
    default:
      throw FormatException(kBadSpecifier);
  }
}

// Start of custom section `section` (0, 1 or 2); 0 when it is absent or empty.
std::size_t FindSection(std::string_view format, int section) {
  // The result 0 both names the first section and stands for one that is not there, so a pattern
  // without its own negative or zero part falls back to the first.
  if (section == 0) return 0;
  std::size_t src = 0;
  while (src < format.size()) {
    const char ch = format[src++];
    switch (ch) {
      case '\'':
      case '"':
        // Quoted text is passed over so that a ';' inside it does not end a section.
        while (src < format.size() && format[src] != '\0' && format[src++] != ch) {
        }
        break;
      case '\\':
        if (src < format.size() && format[src] != '\0') ++src;
        break;
      case ';':
        if (--section != 0) break;
        // A section with nothing before the next ';' counts as absent, as the second one in
        // "0;;zero".
        if (src < format.size() && format[src] != '\0' && format[src] != ';') return src;
        return 0;
      case '\0':
        return 0;
      default:
        break;
    }
  }
  return 0;
}

// The sign takes three bytes in UTF-8, so it is compared as a whole before the callers switch on
// single characters.
bool IsPerMille(std::string_view format, std::size_t at) { return format.substr(at, kPerMille.size()) == kPerMille; }

// Bytes of the UTF-8 sequence that starts with lead.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

// What one section of a custom pattern asks for, read before anything is written.
struct Picture {
  std::size_t section = 0;  // where the section starts in the format
  int digitCount = 0;       // digit placeholders, '#' and '0'
  int decimalPos = -1;      // placeholders before the point
  int firstDigit = 0x7FFFFFFF;  // placeholders before the first '0'; the maximum when none
  int lastDigit = 0;        // placeholders up to and including the last '0'
  int scaleAdjust = 0;      // powers of ten from '%', per mille and scaling commas
  bool scientific = false;  // an exponent ("E0", "e+00", ...) follows the digits
  // A comma stands among the integer placeholders, as in "#,##0".
  bool thousandSeps = false;
};

// Scan: the placeholders, point, separators, scaling and exponent of the section at start.
Picture ScanSection(std::string_view format, std::size_t start) {
  // For "#,##0.00" the scan ends with digitCount 6, decimalPos 4, firstDigit 3 and lastDigit 6.
  Picture p;
  p.section = start;
  int thousandPos = -1, thousandCount = 0;
  std::size_t src = start;
  while (src < format.size()) {
    const char ch = format[src];
    if (ch == '\0' || ch == ';') break;
    if (IsPerMille(format, src)) {
      p.scaleAdjust += 3;
      src += kPerMille.size();
      continue;
    }
    ++src;
    switch (ch) {
      case '#':
        ++p.digitCount;
        break;
      case '0':
        if (p.firstDigit == 0x7FFFFFFF) p.firstDigit = p.digitCount;
        ++p.digitCount;
        p.lastDigit = p.digitCount;
        break;
      case '.':
        if (p.decimalPos < 0) p.decimalPos = p.digitCount;
        break;
      case ',':
        // Commas before the first placeholder or after the point have no effect.
        if (p.digitCount > 0 && p.decimalPos < 0) {
          if (thousandPos >= 0) {
            // Adjacent commas are counted together, because whether they scale depends on where
            // the point turns out to be. In "0,," both touch the end of the integer part, so the
            // number is divided by a million.
            if (thousandPos == p.digitCount) {
              ++thousandCount;
              break;
            }
            // Placeholders followed the earlier comma, so that one was a group separator; the new
            // one may still be a scaling comma.
            p.thousandSeps = true;
          }
          thousandPos = p.digitCount;
          thousandCount = 1;
        }
        break;
      case '%':
        p.scaleAdjust += 2;
        break;
      case '\'':
      case '"':
        while (src < format.size() && format[src] != '\0' && format[src++] != ch) {
        }
        break;
      case '\\':
        if (src < format.size() && format[src] != '\0') ++src;
        break;
      case 'E':
      case 'e':
        // The letter is an exponent only when a zero follows, directly or after a sign; otherwise
        // it is literal text.
        if ((src < format.size() && format[src] == '0') ||
            (src + 1 < format.size() && (format[src] == '+' || format[src] == '-') && format[src + 1] == '0')) {
          while (++src < format.size() && format[src] == '0') {
          }
          p.scientific = true;
        }
        break;
      default:
        break;
    }
  }
  if (p.decimalPos < 0) p.decimalPos = p.digitCount;
  if (thousandPos >= 0) {
    if (thousandPos == p.decimalPos)
      p.scaleAdjust -= thousandCount * 3;  // "0," divides by a thousand
    else
      p.thousandSeps = true;
  }
  return p;
}

// Scan: picks the section for n's sign and scales and rounds n to it. A number that
// rounds to zero moves to the zero section when the format has one.
Picture ScanPicture(std::string_view format, Number& n) {
  // Zero looks for the third section, a negative number for the second and a positive one for the
  // first.
  std::size_t section = FindSection(format, n.digits.empty() ? 2 : n.negative ? 1 : 0);
  for (;;) {
    Picture p = ScanSection(format, section);
    // Reached for a zero value, or on the second pass after rounding to zero. Returning here means
    // the loop runs at most twice.
    if (n.digits.empty()) {
      n.negative = false;
      n.scale = 0;
      return p;
    }
    n.scale += p.scaleAdjust;
    // Rounding follows the scaling. 0.256 with "0%" first gets scale 2, so two digits are kept and
    // it shows as "26%". In a scientific picture all placeholders together give the significant
    // digits.
    RoundNumber(n, p.scientific ? p.digitCount : n.scale + p.digitCount - p.decimalPos);
    if (n.digits.empty()) {
      const std::size_t zeroSection = FindSection(format, 2);
      // Without a zero section this yields the first section, so a negative number that rounds to
      // zero also leaves the negative section.
      if (zeroSection != section) {
        section = zeroSection;
        continue;
      }
    }
    return p;
  }
}

// Emit: the exponent of a scientific picture, for the 'E' or 'e' at format[src - 1]; src
// moves past its sign and zeros. A letter without them is written as it is, and false
// returned: the exponent is still to come.
bool EmitExponent(std::string& out, std::string_view format, std::size_t& src, char ch, int exponent) {
  bool positiveSign = false;
  int zeros = 0;
  // With '0' directly after the letter, or with '-', only negative exponents show a sign; '+'
  // shows it for both.
  if (src < format.size() && format[src] == '0') {
    ++zeros;
  } else if (src + 1 < format.size() && format[src] == '+' && format[src + 1] == '0') {
    positiveSign = true;
  } else if (src + 1 < format.size() && format[src] == '-' && format[src + 1] == '0') {
  } else {
    out += ch;
    return false;
  }
  while (++src < format.size() && format[src] == '0') ++zeros;
  // The zeros give the least number of exponent digits, held to ten.
  zeros = std::min(zeros, 10);
  FormatExponent(out, exponent, ch, zeros, positiveSign);
  return true;
}

// Emit: writes n (already scaled and rounded) into the picture's placeholders, with the
// sign, point, group separators, exponent and literal text of its section.
void EmitPicture(std::string& out, const Number& n, std::string_view format, const Picture& p) {
  // From here positions count down toward the point: 1 is the units digit, 0 the first decimal, -1
  // the second. "#,##0.00" gives firstDigit 1 and lastDigit -2, the bounds within which zeros are
  // forced.
  const int firstDigit = p.firstDigit < p.decimalPos ? p.decimalPos - p.firstDigit : 0;
  const int lastDigit = p.lastDigit > p.decimalPos ? p.decimalPos - p.lastDigit : 0;
  int digPos, adjust;
  if (p.scientific) {
    digPos = p.decimalPos;
    adjust = 0;
  } else {
    // adjust is how many integer digits exceed the placeholders, or when negative how many
    // placeholders have no digit. With "#,##0", 1234567 gives 3 and 5 gives -3.
    digPos = std::max(n.scale, p.decimalPos);
    adjust = n.scale - p.decimalPos;
  }

  // Where group separators go, counted in digits left of the point.
  std::vector<int> separators;
  if (p.thousandSeps) {
    const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
    // Forced leading zeros are grouped like real digits, so the larger count decides. Seven digits
    // give separators at 3 and 6, used from the largest down.
    const int numDigits = std::max(firstDigit, totalDigits);
    for (int total = 3; numDigits > total; total += 3) separators.push_back(total);
  }
  int separator = static_cast<int>(separators.size()) - 1;
  auto maybeSeparator = [&] {
    if (p.thousandSeps && digPos > 1 && separator >= 0 &&
        digPos == separators[static_cast<std::size_t>(separator)] + 1) {
      out += ',';
      --separator;
    }
  };

  // The second section carries its own marking for negative numbers, so the minus is added only
  // when the first section is in use.
  if (n.negative && p.section == 0) out += '-';

  bool scientific = p.scientific;  // only the first exponent of the section is one
  bool decimalWritten = false;
  std::size_t cur = 0;
  std::size_t src = p.section;
  while (src < format.size()) {
    const char ch = format[src];
    if (ch == '\0' || ch == ';') break;
    if (IsPerMille(format, src)) {
      out += kPerMille;
      src += kPerMille.size();
      continue;
    }
    ++src;
    // The point is included for patterns such as ".00" that have no integer placeholder: 12 must
    // be out before the point of 12.30.
    if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
      // Integer digits beyond the pattern's placeholders come out at the first one.
      while (adjust > 0) {
        out += cur < n.digits.size() ? n.digits[cur++] : '0';
        maybeSeparator();
        --digPos;
        --adjust;
      }
    }
    switch (ch) {
      case '#':
      case '0': {
        char c;
        if (adjust < 0) {
          ++adjust;
          // A placeholder left of the number's first digit writes a zero only from the first '0'
          // of the pattern on: 5 with "000" gives "005", with "##0" just "5".
          c = digPos <= firstDigit ? '0' : '\0';
        } else {
          // Once the digits run out, zeros continue up to the last '0' placeholder: 1.5 with
          // "0.00#" gives "1.50".
          c = cur < n.digits.size() ? n.digits[cur++] : (digPos > lastDigit ? '0' : '\0');
        }
        if (c != '\0') {
          out += c;
          maybeSeparator();
        }
        --digPos;
        break;
      }
      case '.':
        // Only the first point reached at the end of the integer part counts; later ones write
        // nothing.
        if (digPos != 0 || decimalWritten) break;
        // The point needs a forced decimal or a digit still to write, so 3 with "0.##" is "3", not
        // "3.".
        if (lastDigit < 0 || (p.decimalPos < p.digitCount && cur < n.digits.size())) {
          out += '.';
          decimalWritten = true;
        }
        break;
      case '%':
        out += '%';
        break;
      case ',':
        break;
      case '\'':
      case '"':
        while (src < format.size() && format[src] != '\0' && format[src] != ch) out += format[src++];
        if (src < format.size() && format[src] != '\0') ++src;
        break;
      case '\\':
        if (src < format.size() && format[src] != '\0') {
          // An escaped character of several bytes is copied whole; the minimum stops at the end of
          // a pattern that is cut off inside one.
          const std::size_t len = std::min(SequenceLength(static_cast<unsigned char>(format[src])), format.size() - src);
          out.append(format.substr(src, len));
          src += len;
        }
        break;
      case 'E':
      case 'e':
        if (!scientific) {
          out += ch;
          if (src < format.size()) {
            if (format[src] == '+' || format[src] == '-') out += format[src++];
            while (src < format.size() && format[src] == '0') out += format[src++];
          }
          break;
        }
        // The digits before the point take decimalPos places, so the exponent covers the rest:
        // 12345 with "0.00E+00" has scale 5 and decimalPos 1, giving "1.23E+04".
        if (EmitExponent(out, format, src, ch, n.digits.empty() ? 0 : n.scale - p.decimalPos)) scientific = false;
        break;
      default:
        out += ch;
        break;
    }
  }
}

// Custom patterns: up to three sections (positive; negative; zero) of placeholders and
// literal text, scanned first, then written.
void NumberToStringFormat(std::string& out, Number& n, std::string_view format) {
  // The order matters: ScanPicture scales and rounds n in place, and EmitPicture relies on that
  // and on the section it chose.
  const Picture picture = ScanPicture(format, n);
  EmitPicture(out, n, format, picture);
}

void AppendInteger(std::string& out, std::uint64_t magnitude, bool negative, std::uint64_t bits,
                   std::string_view format) {
  int precision;
  const char fmt = ParseSpecifier(format, precision);
  char buffer[24];
  switch (fmt) {
    case 'G':
    case 'g':
      // A precision of 1 or more may need rounding or an exponent, so it takes the Number path;
      // plain "G" is written like "D".
      if (precision >= 1) break;
      [[fallthrough]];
    case 'D':
    case 'd': {
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
      if (negative) out += '-';
      // The sign is not counted in the padding: -42 with "D5" gives "-00042".
      AppendPadded(out, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), precision);
      return;
    }
    case 'X':
    case 'x': {
      // Hexadecimal writes the bit pattern instead of a sign, so a one-byte -1 comes out as "FF".
      // to_chars gives lower case, which 'X' then raises.
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
      if (fmt == 'X')
        for (char* p = buffer; p != result.ptr; ++p)
          if (*p >= 'a') *p = static_cast<char>(*p - 'a' + 'A');
      AppendPadded(out, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), precision);
      return;
    }
    default:
      break;
  }
  Number n = IntegerNumber(magnitude, negative);
  if (fmt == '\0')
    NumberToStringFormat(out, n, format);
  else
    NumberToString(out, n, fmt, precision);
}

template <class F>
void AppendFloating(std::string& out, F value, std::string_view format) {
  constexpr bool kIsFloat = sizeof(F) == 4;
  // NaN and the infinities have no digits, so they are written before the format is parsed and
  // ignore it entirely.
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
    return;
  }
  int precision;
  const char fmt = ParseSpecifier(format, precision);
  const int customDigits = kIsFloat ? kFloatDigits : kDoubleDigits;
  auto rounded = [&] {
    if constexpr (kIsFloat)
      return FloatNumber(value);
    else
      return DoubleNumber(value);
  };
  switch (fmt) {
    case '\0': {
      Number n = rounded();
      NumberToStringFormat(out, n, format);
      return;
    }
    case 'R':
    case 'r':
    case 'G':
    case 'g': {
      const char expChar = (fmt == 'r' || fmt == 'g') ? 'e' : 'E';
      if (fmt == 'R' || fmt == 'r' || precision <= 0) {
        Number n = ShortestNumber(value);
        if (n.negative) out += '-';
        const int roundTrip = kIsFloat ? kFloatRoundTripDigits : kDoubleRoundTripDigits;
        // The limit is at least 9 or 17 digits, however few the number has: the double 1e16 is
        // written in full, and 1e17 becomes "1E+17".
        FormatGeneral(out, n, std::max(static_cast<int>(n.digits.size()), roundTrip), expChar);
        return;
      }
      // Up to 7 or 15 digits the usual rounding is enough. Beyond that the digits come from the
      // exact binary value, so 0.1 with "G17" shows 0.10000000000000001.
      Number n = precision <= customDigits
                     ? rounded()
                     : RoundedNumber(value, precision, kIsFloat ? kFloatBits : kDoubleBits);
      RoundNumber(n, precision);
      if (n.negative) out += '-';
      FormatGeneral(out, n, precision, expChar);
      return;
    }
    case 'C':
    case 'c':
    case 'E':
    case 'e':
    case 'F':
    case 'f':
    case 'N':
    case 'n':
    case 'P':
    case 'p': {
      // The value is rounded twice, first to 7 or 15 digits. The double nearest 2.675 lies just
      // below it, but the first step gives 2.675 and "F2" then writes 2.68.
      Number n = rounded();
      NumberToString(out, n, fmt, precision);
      return;
    }
    default:
      throw FormatException(kBadSpecifier);
  }
}

[[noreturn]] void ThrowComposite() { throw FormatException(kBadComposite); }

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

namespace detail {

void AppendSigned(std::string& out, std::int64_t value, int bytes, std::string_view format) {
  const bool negative = value < 0;
  // Negating in unsigned arithmetic also works for the smallest 64-bit value, whose magnitude does
  // not fit the signed type.
  const std::uint64_t magnitude =
      negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
  std::uint64_t bits = static_cast<std::uint64_t>(value);
  // Cuts the sign extension back to the original width for hexadecimal. Eight bytes are left out
  // because shifting by 64 is undefined.
  if (bytes < 8) bits &= (std::uint64_t{1} << (bytes * 8)) - 1;
  AppendInteger(out, magnitude, negative, bits, format);
}

void AppendUnsigned(std::string& out, std::uint64_t value, int, std::string_view format) {
  AppendInteger(out, value, false, value, format);
}

void AppendFloat(std::string& out, float value, std::string_view format) { AppendFloating(out, value, format); }
void AppendDouble(std::string& out, double value, std::string_view format) { AppendFloating(out, value, format); }

// Alternates between copying literal text and expanding one item of the form {index,width:format},
// where width and format are optional. When it throws, out keeps what was appended before.
void AppendComposite(std::string& out, std::string_view format, const FormatArgument* args, std::size_t count) {
  constexpr std::size_t kLimit = 1000000;
  const std::size_t len = format.size();
  std::size_t pos = 0;
  while (true) {
    while (pos < len) {
      const char ch = format[pos];
      if (ch == '}') {
        // A closing brace in literal text must be doubled; a single one is an error.
        if (pos + 1 < len && format[pos + 1] == '}') {
          out += '}';
          pos += 2;
          continue;
        }
        ThrowComposite();
      }
      if (ch == '{') {
        if (pos + 1 < len && format[pos + 1] == '{') {
          out += '{';
          pos += 2;
          continue;
        }
        break;
      }
      // Copy the literal run up to the next brace.
      const std::size_t next = format.find_first_of("{}", pos);
      const std::size_t end = next == std::string_view::npos ? len : next;
      out.append(format.substr(pos, end - pos));
      pos = end;
    }
    if (pos == len) return;

    ++pos;  // past '{'
    // The index must follow the brace at once: "{0 }" is accepted, "{ 0}" is not.
    if (pos == len || !IsDigit(format[pos])) ThrowComposite();
    std::size_t index = 0;
    do {
      index = index * 10 + static_cast<std::size_t>(format[pos++] - '0');
      // Testing after each digit keeps the value below a million, far from overflow, however long
      // the digit run is.
      if (index >= kLimit) ThrowComposite();
    } while (pos < len && IsDigit(format[pos]));
    while (pos < len && format[pos] == ' ') ++pos;

    std::size_t width = 0;
    bool leftAlign = false;
    if (pos < len && format[pos] == ',') {
      ++pos;
      while (pos < len && format[pos] == ' ') ++pos;
      if (pos < len && format[pos] == '-') {
        leftAlign = true;
        ++pos;
      }
      if (pos == len || !IsDigit(format[pos])) ThrowComposite();
      do {
        width = width * 10 + static_cast<std::size_t>(format[pos++] - '0');
        if (width >= kLimit) ThrowComposite();
      } while (pos < len && IsDigit(format[pos]));
      while (pos < len && format[pos] == ' ') ++pos;
    }

    std::string_view itemFormat;
    if (pos < len && format[pos] == ':') {
      const std::size_t start = ++pos;
      // The item format ends at the first '}' and may not contain '{', so braces cannot appear in
      // it even when doubled.
      while (pos < len && format[pos] != '}') {
        if (format[pos] == '{') ThrowComposite();
        ++pos;
      }
      itemFormat = format.substr(start, pos - start);
    }
    if (pos == len || format[pos] != '}') ThrowComposite();
    ++pos;

    if (index >= count)
      throw FormatException(
          "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
    const std::size_t before = out.size();
    // The argument writes straight into out, and its text is found again from the length noted
    // before the call.
    args[index].append(out, args[index].value, itemFormat);
    if (width > 0) {
      // Width counts UTF-16 units, not bytes, so "é" fills one column although it takes two bytes
      // in UTF-8. Longer text is not cut; 42 with "{0,5}" gets three spaces before it, with
      // "{0,-5}" after it.
      const std::size_t units = static_cast<std::size_t>(Utf16::Length(std::string_view(out).substr(before)));
      if (units < width) {
        if (leftAlign)
          out.append(width - units, ' ');
        else
          out.insert(before, width - units, ' ');
      }
    }
  }
}

}  // namespace detail

// The empty format means "G" without precision, which gives the shortest digits that read back to
// the same value.
std::string ToString(float value) { return ToString(value, {}); }
std::string ToString(double value) { return ToString(value, {}); }

std::string ToString(float value, std::string_view format) {
  std::string out;
  detail::AppendFloat(out, value, format);
  return out;
}

std::string ToString(double value, std::string_view format) {
  std::string out;
  detail::AppendDouble(out, value, format);
  return out;
}

std::string ToString(char c) { return std::string(1, c); }

std::string ToString(char16_t c) {
  std::string out;
  Utf16::AppendCodePoint(out, c);
  return out;
}

std::string ToString(char32_t c) {
  std::string out;
  Utf16::AppendCodePoint(out, c);
  return out;
}

}  // namespace engine
