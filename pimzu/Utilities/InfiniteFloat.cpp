/*
 * Calculates with numbers far outside a float's range and writes them as text. A number is a float
 * mantissa (value) times ten to a 64-bit exponent (index), and ToShorten brings such a pair into
 * the form the rest expects. Operators that add or compare a plain float first scale it to the
 * index of the large number; the powers, logarithm and exponential are built from these operators.
 * The text forms derive a unit from the index, in steps of three powers of ten or of four for the
 * Chinese units.
 */
#include "pimzu/Utilities/InfiniteFloat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/base/Debug.h"
#include "engine/base/Numeric.h"
#include "engine/math/Mathf.h"
#include "engine/text/Format.h"
#include "pimzu/Extensions/FloatExtentions.h"

using std::int64_t;

// One entry for each three powers of ten: index 6 picks entry 2, M.
const std::vector<std::string> InfiniteFloat::unit = {"", "K", "M", "B", "T", "Q"};
// One entry for each four powers of ten, so the last, entry 12, stands for 10^48.
const std::vector<std::string> InfiniteFloat::unitC = {"", "万", "億", "兆", "京", "垓", "秭",
                                                       "穣", "溝", "澗", "正", "載", "極"};

// 10^k as the engine's single-precision power gives it ((float)pow(10.0, k)), written out so
// that it is constant-initialised before any static initialiser runs; a test checks it against
// Mathf. The first entry stands for every k below the table (0), the last for every k above it
// (infinity).
constexpr float InfiniteFloatDetail::kPow10[kPowMax - kPowMin + 3] = {
    0.0f,
    0x1p-149f, 0x1.cp-147f, 0x1.1cp-143f, 0x1.65p-140f, 0x1.bep-137f, 0x1.16c2p-133f,
    0x1.5c73p-130f, 0x1.b38fb8p-127f, 0x1.1039d4p-123f, 0x1.54484ap-120f, 0x1.a95a5cp-117f, 0x1.09d87ap-113f,
    0x1.4c4e98p-110f, 0x1.9f623ep-107f, 0x1.039d66p-103f, 0x1.4484cp-100f, 0x1.95a5fp-97f, 0x1.fb0f6cp-94f,
    0x1.3ce9a4p-90f, 0x1.8c240cp-87f, 0x1.ef2d1p-84f, 0x1.357c2ap-80f, 0x1.82db34p-77f, 0x1.e39202p-74f,
    0x1.2e3b4p-70f, 0x1.79ca1p-67f, 0x1.d83c94p-64f, 0x1.2725dep-60f, 0x1.70ef54p-57f, 0x1.cd2b2ap-54f,
    0x1.203afap-50f, 0x1.6849b8p-47f, 0x1.c25c26p-44f, 0x1.197998p-40f, 0x1.5fd7fep-37f, 0x1.b7cdfep-34f,
    0x1.12e0bep-30f, 0x1.5798eep-27f, 0x1.ad7f2ap-24f, 0x1.0c6f7ap-20f, 0x1.4f8b58p-17f, 0x1.a36e2ep-14f,
    0x1.0624dep-10f, 0x1.47ae14p-7f, 0x1.99999ap-4f, 0x1p+0f, 0x1.4p+3f, 0x1.9p+6f,
    0x1.f4p+9f, 0x1.388p+13f, 0x1.86ap+16f, 0x1.e848p+19f, 0x1.312dp+23f, 0x1.7d784p+26f,
    0x1.dcd65p+29f, 0x1.2a05f2p+33f, 0x1.74876ep+36f, 0x1.d1a94ap+39f, 0x1.2309cep+43f, 0x1.6bcc42p+46f,
    0x1.c6bf52p+49f, 0x1.1c3794p+53f, 0x1.634578p+56f, 0x1.bc16d6p+59f, 0x1.158e46p+63f, 0x1.5af1d8p+66f,
    0x1.b1ae4ep+69f, 0x1.0f0cfp+73f, 0x1.52d02cp+76f, 0x1.a78438p+79f, 0x1.08b2a2p+83f, 0x1.4adf4cp+86f,
    0x1.9d971ep+89f, 0x1.027e72p+93f, 0x1.431e1p+96f, 0x1.93e594p+99f, 0x1.f8def8p+102f, 0x1.3b8b5cp+106f,
    0x1.8a6e32p+109f, 0x1.ed09bep+112f, 0x1.342618p+116f, 0x1.812f9cp+119f, 0x1.e17b84p+122f, 0x1.2ced32p+126f,
    std::numeric_limits<float>::infinity()
};

namespace {

using InfiniteFloatDetail::Gap;
using InfiniteFloatDetail::Pow10;

// Exponents wrap around at 64 bits, because overflow of a plain signed sum or negation is
// undefined.
inline int64_t Add(int64_t a, int64_t b) { return engine::WrapAdd(a, b); }
inline int64_t Neg(int64_t a) { return engine::WrapMul(a, int64_t{-1}); }
inline int64_t Sub(int64_t a, int64_t b) { return engine::WrapAdd(a, Neg(b)); }

// Cuts a shown mantissa to d decimals toward zero, so that -1234.5 reads -1.2K like 1234.5
// reads 1.2K.
inline float Cut(float x, std::uint32_t d) {
  return x < 0 ? -FloatExtentions::Floor(-x, d) : FloatExtentions::Floor(x, d);
}

// Declared early because AppendCut falls back on it.
inline const std::string& NumberFormat(std::uint32_t d);

// The text of Cut(x, d) as the numeric format N{d} (grouped) or F{d} writes it. The cut value
// is a whole number n of 10^-d steps, so while n has at most six digits that text is n with a
// point d digits from the right: the float steps and the seven-digit rounding of the format
// stay far inside half a step. Larger values go through the format itself. Saves the general
// float formatting on every short text.
void AppendCut(std::string& text, float x, std::uint32_t d, bool grouped) {
  // For -1234.56 with one decimal, steps is 12345, whole 1234 and frac 5, which gives -1,234.5
  // when grouped.
  if (d <= 6 && std::isfinite(x)) {
    const float magnitude = x < 0 ? -x : x;
    const float steps = d == 0 ? engine::Mathf::Floor(magnitude) : engine::Mathf::Floor(magnitude * Pow10(d));
    if (steps < 1e6f) {
      static constexpr std::uint32_t kScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
      const auto n = static_cast<std::uint32_t>(steps);  // 0 <= steps < 1e6, whole
      const std::uint32_t whole = n / kScale[d];
      std::uint32_t frac = n % kScale[d];
      if (x < 0 && n != 0) text += '-';  // a text that shows zero has no minus sign
      if (grouped && whole >= 1000) {
        text += engine::ToString(whole, "N0");
      } else {
        char buf[12];
        text.append(buf, std::to_chars(buf, buf + sizeof buf, whole).ptr);
      }
      if (d > 0) {
        char digits[7];
        // Filled from the right over exactly d places, which keeps leading zeros: a frac of 5 with
        // two decimals becomes 05.
        for (std::uint32_t k = d; k-- > 0;) {
          digits[k] = static_cast<char>('0' + frac % 10);
          frac /= 10;
        }
        text += '.';
        text.append(digits, d);
      }
      return;
    }
  }
  text += engine::ToString(Cut(x, d), grouped ? NumberFormat(d) : engine::Format("F{0}", d));
}

std::string CutText(float x, std::uint32_t d, bool grouped) {
  std::string text;
  AppendCut(text, x, d, grouped);
  return text;
}

void AppendInteger(std::string& text, int64_t v) {
  // The longest 64-bit value takes 20 characters with its sign, so the conversion can't run out of
  // room.
  char buf[24];
  text.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// "N{0}" with the decimal count: N1, N2, ...; the common ones are built once.
inline const std::string& NumberFormat(std::uint32_t d) {
  static const std::array<std::string, 10> common = [] {
    std::array<std::string, 10> t;
    for (std::uint32_t k = 0; k < t.size(); ++k) t[k] = engine::Format("N{0}", k);
    return t;
  }();
  if (d < common.size()) return common[d];
  // The reference returned for such a count holds its text only until the next call with ten or
  // more decimals on the same thread.
  thread_local std::string other;
  other = engine::Format("N{0}", d);
  return other;
}

}  // namespace


// Moves powers of ten between mantissa and index without changing the number, apart from rounding.
// An index of 1 or more ends as a multiple of 3, as the units need; below 0 the index moves in
// single steps. Infinity and NaN are replaced by 1, keep their index and go through the same
// steps.
void InfiniteFloat::ToShorten(float& v, int64_t& i) {
  if (InfiniteFloatDetail::IsNormal(v, i)) return;
  if (std::isinf(v)) {
    engine::Debug::LogWarning("float value is Infinity.");
    v = 1.0f;
  } else if (std::isnan(v)) {
    engine::Debug::LogWarning("float value is NaN.");
    v = 1.0f;
  }
  // Moves the part of the index above a multiple of 3 into the mantissa: 2 at index 4 becomes 20
  // at index 3.
  if (i >= 1) {
    const int64_t r = i % 3;
    if (r != 0) {
      v *= Pow10(r);
      i -= r;
    }
  }
  if (v > 0) {
    while (v >= 1000.0f) {
      v *= 0.001f;
      i = Add(i, 3);
    }
    if (v >= 10.0f) {
      // Uses up a negative index as long as the mantissa has digits to give, stopping at 0: 250 at
      // -1 becomes 25 at 0, and 250 at -3 becomes 2.5 at -1.
      while (i < 0) {
        v *= 0.1f;
        i += 1;
        if (v < 10.0f) break;
      }
    }
    // While the index is positive it goes down in threes to stay a multiple of 3: 0.5 at index 3
    // becomes 500 at 0.
    while (v > 0 && v < 1.0f && i > 0) {
      v *= 1000.0f;
      i -= 3;
    }
    // At index 0 or below single steps are enough: 0.05 at 0 becomes 5 at -2.
    while (v > 0 && v < 1.0f) {
      v *= 10.0f;
      i = Add(i, -1);
    }
  } else if (v < 0) {
    // The same steps as above, mirrored for negative mantissas.
    while (v <= -1000.0f) {
      v *= 0.001f;
      i = Add(i, 3);
    }
    if (v <= -10.0f) {
      while (i < 0) {
        v *= 0.1f;
        i += 1;
        if (v > -10.0f) break;
      }
    }
    while (v < 0 && v > -1.0f && i > 0) {
      v *= 1000.0f;
      i -= 3;
    }
    while (v < 0 && v > -1.0f) {
      v *= 10.0f;
      i = Add(i, -1);
    }
  } else {
    // Only zero gets here, as NaN was replaced above; its index is dropped so that zero has a
    // single form.
    i = 0;
    return;
  }
  // Rising from a negative index in threes can end between multiples of 3: 5000 at -1 becomes 5 at
  // 2, and this step makes it 500 at 0.
  if (i >= 1) {
    const int64_t r = i % 3;
    if (r != 0) {
      v *= Pow10(r);
      i -= r;
    }
  }
}

// Prepares the double operand of the operators below: it brings the size of the mantissa to at
// least 1 and under 1000, so that it fits a float, and leaves the index at whatever power results.
// Zero keeps the index it came with, and so do infinity and NaN, which become 1.
void InfiniteFloat::ToShorten(double& v, int64_t& i) {
  if (std::isinf(v)) {
    engine::Debug::LogWarning("double value is Infinity.");
    v = 1.0;
    return;
  }
  if (std::isnan(v)) {
    engine::Debug::LogWarning("double value is NaN.");
    v = 1.0;
    return;
  }
  if (v >= 0) {
    while (v >= 1000.0) {
      v *= 0.001;
      i = Add(i, 3);
    }
    while (v > 0 && v < 1.0) {
      v *= 10.0;
      i = Add(i, -1);
    }
  } else {
    while (v <= -1000.0) {
      v *= 0.001;
      i = Add(i, 3);
    }
    while (v < 0 && v > -1.0) {
      v *= 10.0;
      i = Add(i, -1);
    }
  }
}

InfiniteFloat::InfiniteFloat(float v, int64_t i) {
  // The remainder has the sign of i, so a negative index works too: -4 gives -1, which divides the
  // mantissa by ten and leaves -3.
  const int64_t r = i % 3;
  v *= Pow10(r);
  i -= r;
  ToShorten(v, i);
  value = v;
  index = i;
}

// Drops three digits at a time until at most 10^9 is left, still more digits than a float holds.
// 12,345,678,901 becomes 12,345,678 at index 3, and ToShorten then makes it about 12.35 at index
// 9.
InfiniteFloat InfiniteFloat::FromULong(std::uint64_t u) {
  int64_t i = 0;
  while (u > 1000000000ULL) {
    u /= 1000;
    i += 3;
  }
  float v = static_cast<float>(static_cast<double>(u));
  ToShorten(v, i);
  // The pair is already shortened, so the raw constructor takes it as it is.
  return InfiniteFloat(v, i, Raw{});
}


// ---- arithmetic ----

// A float is scaled to the large number's exponent. When that scale factor overflows (a
// number far below 1), the float is taken as a large number of its own and aligned the other
// way, so that 5e-50 + 1 is 1 and not a warning.
InfiniteFloat operator+(const InfiniteFloat& a, float f) {
  // 2 at index 3 plus 500: the 500 becomes 0.5 and the sum is 2.5 at index 3. For a very large
  // index the factor is 0 and the float drops out.
  const float s = Pow10(Neg(a.index)) * f;
  // Also catches f = 0 with an infinite factor, whose product is NaN.
  if (!std::isfinite(s) && std::isfinite(f)) return a + InfiniteFloat::CreateInstance(f, 0);
  return InfiniteFloat::CreateInstance(a.value + s, a.index);
}

InfiniteFloat operator+(float f, const InfiniteFloat& a) { return a + f; }

InfiniteFloat operator-(const InfiniteFloat& a, float f) {
  const float s = Pow10(Neg(a.index)) * f;
  if (!std::isfinite(s) && std::isfinite(f)) return a - InfiniteFloat::CreateInstance(f, 0);
  return InfiniteFloat::CreateInstance(a.value - s, a.index);
}

InfiniteFloat operator-(float f, const InfiniteFloat& a) {
  const float s = Pow10(Neg(a.index)) * f;
  if (!std::isfinite(s) && std::isfinite(f)) return InfiniteFloat::CreateInstance(f, 0) - a;
  return InfiniteFloat::CreateInstance(s - a.value, a.index);
}

InfiniteFloat operator*(const InfiniteFloat& a, float f) { return InfiniteFloat::CreateInstance(a.value * f, a.index); }
InfiniteFloat operator*(float f, const InfiniteFloat& a) { return InfiniteFloat::CreateInstance(a.value * f, a.index); }
InfiniteFloat operator/(const InfiniteFloat& a, float f) { return InfiniteFloat::CreateInstance(a.value / f, a.index); }
// Dividing by a power of ten negates its index: 1 divided by 2 at index 3 is 0.5 at index -3.
InfiniteFloat operator/(float f, const InfiniteFloat& a) { return InfiniteFloat::CreateInstance(f / a.value, Neg(a.index)); }

// The double is split first, because a direct cast of something like 1e300 to float would
// overflow; its exponent e then joins the index.
InfiniteFloat operator*(const InfiniteFloat& a, double d) {
  int64_t e = 0;
  InfiniteFloat::ToShorten(d, e);
  return InfiniteFloat::CreateInstance(a.value * static_cast<float>(d), Add(a.index, e));
}

InfiniteFloat operator*(double d, const InfiniteFloat& a) { return a * d; }

InfiniteFloat operator/(const InfiniteFloat& a, double d) {
  int64_t e = 0;
  InfiniteFloat::ToShorten(d, e);
  // The divisor's exponent is subtracted, as dividing by 10^e lowers the index by e.
  return InfiniteFloat::CreateInstance(a.value / static_cast<float>(d), Sub(a.index, e));
}

InfiniteFloat operator/(double d, const InfiniteFloat& a) {
  int64_t e = 0;
  InfiniteFloat::ToShorten(d, e);
  // Here the large number is the divisor, so its index is taken from e.
  return InfiniteFloat::CreateInstance(static_cast<float>(d) / a.value, Sub(e, a.index));
}

// ---- comparisons ----

#define INFINITE_FLOAT_COMPARE(OP)                                                              \
  bool operator OP(const InfiniteFloat& a, float f) {                                               \
    const float s = f * Pow10(Neg(a.index));                                                        \
    if (!std::isfinite(s) && std::isfinite(f))                                                      \
      return a OP InfiniteFloat::CreateInstance(f, 0);                                              \
    return a.value OP s;                                                                            \
  }                                                                                                 \
  bool operator OP(float f, const InfiniteFloat& a) {                                               \
    const float s = f * Pow10(Neg(a.index));                                                        \
    if (!std::isfinite(s) && std::isfinite(f))                                                      \
      return InfiniteFloat::CreateInstance(f, 0) OP a;                                              \
    return s OP a.value;                                                                            \
  }

// The float is brought to the index of the large number: 2 at index 3 against 1500 compares 2 with
// 1.5. For a very large index the float becomes 0, and the sign of the mantissa decides. A NaN
// float makes all four comparisons false.
INFINITE_FLOAT_COMPARE(>)
INFINITE_FLOAT_COMPARE(>=)
INFINITE_FLOAT_COMPARE(<)
INFINITE_FLOAT_COMPARE(<=)
#undef INFINITE_FLOAT_COMPARE

// ---- conversions ----

float InfiniteFloat::ToFloat() const { return value * Pow10(index); }

namespace {
// Truncation toward zero; a negative product goes through the signed integer.
inline std::uint64_t TruncateToULong(float f) {
  // Casting a negative float straight to an unsigned type is undefined; through the signed type
  // -1.5 becomes -1 and then 2^64 - 1.
  if (f < 0) return static_cast<std::uint64_t>(engine::SaturatingCast<int64_t>(f));
  return engine::SaturatingCast<std::uint64_t>(f);
}
}  // namespace

std::uint64_t InfiniteFloat::ToULong() const {
  if (index > 6) {
    // Multiplies by 10^6 as a float and by the remaining powers as an integer: 2.5 at index 9
    // gives 2,500,000 and then three factors of ten. Each ten contains a factor of two, which is
    // why 64 of them clear all the bits.
    std::uint64_t u = TruncateToULong(value * 1000000.0f);
    // Times ten wraps modulo 2^64, so after at most 64 steps the result is 0 and stays there.
    for (int64_t k = 0; k < index - 6 && u != 0; ++k) u *= 10;
    return u;
  }
  return TruncateToULong(value * Pow10(index));
}

// t is not clamped, so values outside 0 to 1 give numbers beyond a or b.
InfiniteFloat InfiniteFloat::Lerp(const InfiniteFloat& a, const InfiniteFloat& b, float t) {
  return a + (b - a) * t;
}

// ---- math functions ----

InfiniteFloat InfiniteFloat::Pow(int p) const {
  if (p == 0) return One();
  const InfiniteFloat x = *this;
  InfiniteFloat r = CreateInstance(value, index);
  // Widened before the negation, since the smallest int has no positive counterpart. The first
  // factor is already in r, hence one step fewer than the size of p.
  const int64_t steps = (p > 0 ? static_cast<int64_t>(p) : -static_cast<int64_t>(p)) - 1;
  for (int64_t k = 0; k < steps; ++k) {
    // The sign bit is compared separately because 0 and -0 count as equal.
    const InfiniteFloat next = r * x;
    // r × x == r means every further step gives r again.
    if (next.value == r.value && next.index == r.index && std::signbit(next.value) == std::signbit(r.value)) break;
    r = next;
  }
  if (p > 0) return r;
  // A negative power is the reciprocal of the positive one: for p = -2 the loop runs once and this
  // returns 1 / x².
  return 1.0f / r;
}

// Uses x^p = e^(p ln x) with the two series below.
InfiniteFloat InfiniteFloat::Pow(float p) const { return (Log() * p).Exp(); }

namespace {
// Above this exponent the halving count of the logarithm is computed instead of counted: the
// loop would take about 3.3 steps per unit of exponent, without end near the 64-bit limit.
constexpr int64_t kLogHalvingIndexLimit = 3000;
}  // namespace

// Halves x until it is at most 2, sums the series of ln(1 + y) for y = x - 1, and adds ln 2 for
// each halving. For 6 two halvings leave 1.5, and 0.405 + 2 × 0.693 gives about 1.792.
InfiniteFloat InfiniteFloat::Log() const {
  int64_t count = 0;
  InfiniteFloat x = *this;
  if (x.index > kLogHalvingIndexLimit && x.value > 0) {
    const long double log2x = std::log2(static_cast<long double>(x.value)) +
                              static_cast<long double>(x.index) * std::log2(10.0L);
    // The number of halvings that leaves x in (1, 2].
    long double n = std::ceil(log2x - 1.0L);
    count = engine::SaturatingCast<int64_t>(static_cast<double>(n));
    // Only the fraction of the binary logarithm is left: for 9966.4, n is 9966 and x becomes
    // 2^0.4, about 1.32.
    x = CreateInstance(static_cast<float>(std::exp2(log2x - n)), 0);
  } else {
    while (x > 2.0f) {
      x = x / 2.0f;
      ++count;
    }
  }
  const InfiniteFloat y = x - 1.0f;
  InfiniteFloat sum = y;
  InfiniteFloat power = CreateInstance(y.value, y.index);  // y^k, one multiplication per term, as repeated Pow(k) gives it.
  for (int k = 2; k <= 49; ++k) {
    power = power * y;
    const InfiniteFloat t = power / static_cast<float>(k);
    // The terms alternate: odd powers are added, even ones subtracted.
    sum = (k % 2 == 1) ? sum + t : sum - t;
  }
  return sum + static_cast<float>(count) * 0.6931472f;
}

// Sums the power series 1 + x + x²/2! + ... up to x^50/50!, carrying the power and the factorial
// along so that each term costs one multiplication of each.
InfiniteFloat InfiniteFloat::Exp() const {
  const InfiniteFloat& x = *this;
  InfiniteFloat r = One() + x;
  InfiniteFloat power = CreateInstance(x.value, x.index);  // x^k as Pow(k) builds it
  // Kept as a large number because 50!, about 3 × 10^64, exceeds a float.
  InfiniteFloat factorial = One() * 1.0f;
  for (int k = 2; k <= 50; ++k) {
    power = power * x;
    factorial = static_cast<float>(k) * factorial;
    r = r + power / factorial;
  }
  return r;
}

InfiniteFloat InfiniteFloat::Sqrt() const {
  // A negative number has no real root; the result is zero, without a warning.
  if (value < 0) return Zero();
  const float s = engine::Mathf::Sqrt(value);
  // An even index is simply halved: 16 at index 6 gives 4 at index 3.
  if ((index & 1) == 0) return CreateInstance(s, index / 2);
  // An odd index leaves one ten under the root, which becomes the factor √10: 4 at index 3 gives 2
  // × 3.162 × 10, about 63.2. As index - 1 is even, the shift is exact for negative indexes too.
  return CreateInstance(s, 0) * CreateInstance(3.1622777f, (index - 1) >> 1);
}

InfiniteFloat InfiniteFloat::Factorial(std::uint32_t i) {
  InfiniteFloat r = One();
  for (std::uint32_t k = 1; k <= i; ++k) {
    r = static_cast<float>(k) * r;
    // At the largest 32-bit value ++k would wrap to 0 and the loop would never end.
    if (k == std::numeric_limits<std::uint32_t>::max()) break;
  }
  return r;
}

InfiniteFloat InfiniteFloat::Floor() const {
  // At index 6 and above the roughly seven digits of the mantissa leave next to no fraction, so
  // the number passes unchanged.
  if (index > 5) return CreateInstance(value, index);
  return CreateInstance(engine::Mathf::Floor(value * Pow10(index)), 0);
}

// Rounds down, so -1.5 gives -2; results outside the range of int stop at its limits.
int InfiniteFloat::FloorToInt() const {
  const InfiniteFloat f = Floor();
  return engine::SaturatingCast<int>(f.value * Pow10(f.index));
}

// ---- text forms ----

std::string InfiniteFloat::ToString() const { return _ToString(unit, false, 1, 3); }
std::string InfiniteFloat::ToString(const std::vector<std::string>& u) const { return _ToString(u, false, 1, 3); }
std::string InfiniteFloat::ToString(std::uint32_t decimalCount, int minIndex) const {
  return _ToString(unit, false, decimalCount, minIndex);
}
// The integer form only affects numbers below minIndex; from there on the text has decimalCount
// decimals as in ToString.
std::string InfiniteFloat::ToStringInt(std::uint32_t decimalCount, int minIndex) const {
  return _ToString(unit, true, decimalCount, minIndex);
}

// Chooses between plain number, unit and exponent form. 12.34 at index 3 has e = 4, which is not
// below a minIndex of 3, so entry 1 gives 12.3K; 950 at index 0 has e = 2 and is written as 950.0.
std::string InfiniteFloat::_ToString(const std::vector<std::string>& u, bool isInt, std::uint32_t d,
                                     int minIndex) const {
  float m = value;
  int64_t e = index;
  // Reduces the mantissa to one digit before the point, so that e is the number's true power of
  // ten and not just its index.
  while (m >= 10.0f || m <= -10.0f) {
    m *= 0.1f;
    e = Add(e, 1);
  }
  if (e < minIndex) {
    if (index < 0) {
      if (isInt) return "0";
      std::string text = CutText(value, 2, false);
      text += 'e';
      AppendInteger(text, index);
      return text;
    }
    const float w = value * Pow10(index);
    if (isInt) return engine::Format("{0:N0}", Cut(w, 1));
    return CutText(w, d, true);
  }
  const int64_t q = index / 3;
  // Below 1 (only reachable with a negative minIndex) no unit fits: the exponent form, as past
  // the table; unit 0 would show the mantissa unscaled.
  std::string text;
  // With six units, 2.5 at index 18 gives q = 6, past the table, and reads 2.5e18.
  if (index >= 0 && q < static_cast<int64_t>(u.size())) {
    AppendCut(text, value, d, true);
    text += u[static_cast<std::size_t>(q)];
  } else {
    AppendCut(text, m, d, true);
    text += 'e';
    AppendInteger(text, e);
  }
  return text;
}

std::string InfiniteFloat::ToChineseNumerals() const { return ToChineseNumerals(unitC, "極"); }
std::string InfiniteFloat::ToChineseNumerals(const std::vector<std::string>& u, const std::string& lastUnit) const {
  // The format is used only below the first unit; with a unit the text has one decimal, also in
  // the integer form.
  return _ToChineseNumerals("{0:F1}", u, lastUnit, false);
}
std::string InfiniteFloat::ToChineseNumeralsInt() const { return ToChineseNumeralsInt(unitC, "極"); }
std::string InfiniteFloat::ToChineseNumeralsInt(const std::vector<std::string>& u, const std::string& lastUnit) const {
  return _ToChineseNumerals("{0:F0}", u, lastUnit, true);
}

std::string InfiniteFloat::_ToChineseNumerals(const std::string& zeroIndexFormat, const std::vector<std::string>& u,
                                              const std::string& lastUnit, bool isInt) const {
  if (index < 0) {
    if (isInt) return engine::Format(zeroIndexFormat, 0);
    return engine::Format("{0:F1}{1}+{2}", Cut(value, 1), lastUnit, index);
  }
  if (index == 0) return engine::Format(zeroIndexFormat, Cut(value, 1));
  // Regroups the index from threes to fours. 123.4 at index 3 starts with rem 3 and group 0;
  // reducing the mantissa to 1.234 raises rem to 5, which becomes rem 1 and group 1, so the text
  // is 12.3万.
  int64_t rem = index % 4;
  int64_t group = index / 4;
  float v = value;
  while (v >= 10.0f || v <= -10.0f) {
    v *= 0.1f;
    ++rem;
  }
  while (rem >= 4) {
    rem -= 4;
    ++group;
  }
  if (group < static_cast<int64_t>(u.size())) {
    const float scaled = v * Pow10(rem) * 10.0f;
    // Cuts to one decimal toward zero, so that the formatting below has nothing left to round up.
    const float cut = scaled < 0 ? -engine::Mathf::Floor(-scaled) : engine::Mathf::Floor(scaled);
    const float w = cut * 0.1f;
    if (group == 0) return engine::Format(zeroIndexFormat, w);
    return engine::Format("{0:F1}{1}", w, u[static_cast<std::size_t>(group)]);
  }
  // Past the last unit the text shows a mantissa with one digit before the point and an exponent,
  // so both are worked out from the stored pair.
  float m = value;
  int64_t e = index;
  while (m >= 10.0f || m <= -10.0f) {
    m *= 0.1f;
    e = Add(e, 1);
  }
  return engine::Format("{0:F2}{1}+{2}", Cut(m, 2), lastUnit, Sub(e, 51));
}
