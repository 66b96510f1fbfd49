/*
 * Shapes progress values with easing curves, writes seconds as text and cuts floats to a number of
 * decimals. The easing functions are pure and map 0 to 0 and 1 to 1, up to rounding, without
 * clamping t. The text functions first split the seconds into parts, then either use a fixed
 * layout or build the text from the largest unit down, with an empty unit name folding its amount
 * into the next smaller unit. Elapsed-time forms show the parts as they are, while the countdown
 * forms with unit names add one to the last unit shown.
 */
#include "pimzu/Extensions/FloatExtentions.h"

#include <array>
#include <bit>
#include <cstdint>

#include "engine/datetime/TimeSpan.h"
#include "engine/math/Mathf.h"
#include "engine/text/Format.h"

namespace FloatExtentions {

// Made from its bit pattern, so the value does not depend on how a decimal literal is rounded.
const float Epsilon = std::bit_cast<float>(std::uint32_t{0x34000001});

namespace {
constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
}  // namespace

float EaseInQuadratic(float t) { return t * t; }
float EaseOutQuadratic(float t) { return -t * (t - 2.0f); }
// Two half-size parabolas meet at t = 0.5 with value 0.5. For t = 0.75, u goes from 1.5 to 0.5 and
// the result is 0.875.
float EaseInOutQuadratic(float t) {
  float u = t * 2.0f;
  if (u < 1.0f) return 0.5f * u * u;
  u -= 1.0f;
  return -0.5f * (u * (u - 2.0f) - 1.0f);
}

float EaseInCubic(float t) { return t * t * t; }
float EaseOutCubic(float t) {
  t -= 1.0f;
  return t * t * t + 1.0f;
}
float EaseInOutCubic(float t) {
  float u = t * 2.0f;
  if (u < 1.0f) return 0.5f * u * u * u;
  // Shifting by 2 makes u run from -1 to 0 over the second half, so the cube rises to 0: t = 0.75
  // gives u = -0.5 and 0.9375.
  u -= 2.0f;
  return 0.5f * (u * u * u + 2.0f);
}

float EaseInQuartic(float t) { return t * t * t * t; }
float EaseOutQuartic(float t) {
  t -= 1.0f;
  // An even power loses the sign of t - 1, so the quartic is negated here; the cubic and quintic
  // keep the sign and just add 1.
  return -(t * t * t * t - 1.0f);
}
float EaseInOutQuartic(float t) {
  float u = t * 2.0f;
  if (u < 1.0f) return 0.5f * u * u * u * u;
  u -= 2.0f;
  return -0.5f * (u * u * u * u - 2.0f);
}

float EaseInQuintic(float t) { return t * t * t * t * t; }
float EaseOutQuintic(float t) {
  t -= 1.0f;
  return t * t * t * t * t + 1.0f;
}
float EaseInOutQuintic(float t) {
  float u = t * 2.0f;
  if (u < 1.0f) return 0.5f * u * u * u * u * u;
  u -= 2.0f;
  return 0.5f * (u * u * u * u * u + 2.0f);
}

float EaseInSinusoidal(float t) { return -engine::Mathf::Cos(t * kHalfPi) + 1.0f; }
float EaseOutSinusoidal(float t) { return engine::Mathf::Sin(t * kHalfPi); }
float EaseInOutSinusoidal(float t) { return -0.5f * (engine::Mathf::Cos(kPi * t) - 1.0f); }

// The root needs t within [-1, 1]; an overshooting t makes its argument negative.
float EaseInCircular(float t) { return -(engine::Mathf::Sqrt(1.0f - t * t) - 1.0f); }
float EaseOutCircular(float t) {
  t -= 1.0f;
  return engine::Mathf::Sqrt(1.0f - t * t);
}
float EaseInOutCircular(float t) {
  float u = t * 2.0f;
  if (u < 1.0f) return -0.5f * (engine::Mathf::Sqrt(1.0f - u * u) - 1.0f);
  u -= 2.0f;
  return 0.5f * (engine::Mathf::Sqrt(1.0f - u * u) + 1.0f);
}

namespace {

// Time parts widened to 64 bits: folding days into hours, minutes and seconds never wraps.
struct Parts {
  std::int64_t days, hours, minutes, seconds, milliseconds;
};

Parts Split(float f) {
  const engine::TimeSpan span = engine::TimeSpan::FromSeconds(f);
  return {span.Days(), span.Hours(), span.Minutes(), span.Seconds(), span.Milliseconds()};
}

// Adds one unit: "{0}{1}" on an empty text, "{0}{1:D2}{2}" behind one.
void Append(std::string& text, std::int64_t amount, const std::string& unitStr) {
  // Padding applies only behind a larger unit: 1 hour then 5 minutes gives "1h05m", while 5
  // minutes alone gives "5m".
  if (text.empty())
    text = engine::Format("{0}{1}", amount, unitStr);
  else
    text = engine::Format("{0}{1:D2}{2}", text, amount, unitStr);
}

}  // namespace

// 75.5 seconds gives 01'15"500; from one hour on, the hours go in front, as in 01:01'15"500.
std::string ToTimeString(float f) {
  const Parts p = Split(f);
  std::string text = engine::Format("{0:D2}'{1:D2}\"{2:D3}", p.minutes, p.seconds, p.milliseconds);
  if (p.hours > 0) text = engine::Format("{0:D2}:{1}", p.hours, text);
  return text;
}

// With an empty hour name, 3661 seconds becomes 61 minutes and reads "61m01s". isFull keeps zero
// units behind a larger one: 3600 seconds reads "1h00m00s" with it and "1h" without.
std::string ToTimeString(float f, const std::string& secondsStr, const std::string& minutesStr,
                         const std::string& hoursStr, const std::string& daysStr, bool isFull) {
  Parts p = Split(f);
  std::string text;
  if (daysStr.empty())
    p.hours += 24 * p.days;
  else if (p.days >= 1)
    text = engine::Format("{0}{1}", p.days, daysStr);

  if (hoursStr.empty())
    p.minutes += 60 * p.hours;
  else if (p.hours > 0 || (isFull && !text.empty()))
    Append(text, p.hours, hoursStr);

  if (minutesStr.empty())
    p.seconds += 60 * p.minutes;
  else if (p.minutes > 0 || (isFull && !text.empty()))
    Append(text, p.minutes, minutesStr);

  // Without a name for seconds they are dropped, so a time under a minute can give an empty text.
  if (secondsStr.empty()) return text;
  if (p.seconds > 0 || text.empty() || isFull) Append(text, p.seconds, secondsStr);
  return text;
}

std::string ToTimerString(float f) {
  const Parts p = Split(f);
  std::string text = engine::Format("{0:D2}", p.seconds);
  // Hours force the minutes in even at zero, so 3605 seconds reads 01:00:05 and not 01:05.
  if (p.minutes > 0 || p.hours > 0) text = engine::Format("{0:D2}:{1}", p.minutes, text);
  if (p.hours > 0) text = engine::Format("{0:D2}:{1}", p.hours, text);
  return text;
}

std::string ToTimerString(float f, const std::string& secondsStr, const std::string& minutesStr,
                          const std::string& hoursStr, const std::string& daysStr, bool isFull) {
  Parts p = Split(f);
  std::string text;
  if (daysStr.empty()) {
    p.hours += 24 * p.days;
  } else if (p.days >= 1) {
    // A short countdown stops at its largest unit and counts the started one as whole: 1 day and 1
    // hour left reads as 2 days.
    if (!isFull) return engine::Format("{0}{1}", p.days + 1, daysStr);
    text = engine::Format("{0}{1}", p.days, daysStr);
  }

  // Hours and minutes: the first unit shown ends a short countdown, plus one.
  auto middle = [&](std::int64_t amount, const std::string& unitStr, bool& done) -> std::string {
    // done tells the caller to return the string at once; otherwise the result is empty and the
    // amount, if shown, has gone into text.
    done = false;
    if (amount > 0) {
      if (text.empty()) {
        if (!isFull) {
          done = true;
          return engine::Format("{0}{1}", amount + 1, unitStr);
        }
        text = engine::Format("{0}{1}", amount, unitStr);
      } else {
        Append(text, amount, unitStr);
      }
    } else if (isFull && !text.empty()) {
      Append(text, amount, unitStr);
    }
    return {};
  };

  bool done = false;
  if (hoursStr.empty()) {
    // Folding comes before the minutes are looked at, so they already include the hours: 3661
    // seconds without an hour name counts as 61 minutes.
    p.minutes += 60 * p.hours;
  } else {
    std::string result = middle(p.hours, hoursStr, done);
    if (done) return result;
  }
  if (minutesStr.empty()) {
    p.seconds += 60 * p.minutes;
  } else {
    std::string result = middle(p.minutes, minutesStr, done);
    if (done) return result;
  }
  // The short form gets here only with an empty text, as a larger unit would have returned
  // already; 5 seconds left shows 6.
  if (p.seconds > 0 || text.empty() || isFull) Append(text, p.seconds + 1, secondsStr);
  return text;
}

std::string ToTimeStringJ(float f, bool isFull) { return ToTimeString(f, "秒", "分", "時間", "日", isFull); }

// The second is added before the split so that it carries into larger units: 59.5 becomes 60.5 and
// reads 1分00秒.
std::string ToTimerStringJ(float f) { return ToTimeStringJ(f + 1.0f, true); }

namespace {
// Float powers of ten are finite up to 10^38, and 10^-46 rounds to 0, so both tables reach just
// past the usable range.
struct PowTable {
  std::array<float, 40> up{};
  std::array<float, 47> down{};
  PowTable() {
    for (std::size_t k = 0; k < up.size(); ++k) up[k] = engine::Mathf::Pow(10.0f, static_cast<float>(k));
    for (std::size_t k = 0; k < down.size(); ++k) down[k] = engine::Mathf::Pow(10.0f, -static_cast<float>(k));
  }
};
}  // namespace

// Rounds toward negative infinity at i decimals: with i = 1, 1.27 becomes 12.7, then 12, then
// about 1.2, while -1.27 becomes about -1.3.
float Floor(float f, std::uint32_t i) {
  if (i == 0) return engine::Mathf::Floor(f);
  // The powers are the engine's; a table spares two double power calls per text.
  static const PowTable table;
  const float up = i < table.up.size() ? table.up[i] : engine::Mathf::Pow(10.0f, static_cast<float>(i));
  const float down = i < table.down.size() ? table.down[i] : engine::Mathf::Pow(10.0f, -static_cast<float>(i));
  return engine::Mathf::Floor(f * up) * down;
}

}  // namespace FloatExtentions
