#pragma once
// Single-precision maths with fixed results: transcendental functions compute in double and
// round once to float; each helper states its NaN and edge behaviour.
#include <cmath>
#include <concepts>
#include <functional>
#include <initializer_list>
#include <limits>
#include <span>

#include "engine/base/Exception.h"
#include "engine/base/Numeric.h"

namespace engine {

struct Mathf {
  Mathf() = delete;

  static constexpr float PI = 3.1415927f;
  static constexpr float Deg2Rad = 0.017453292f;
  static constexpr float Rad2Deg = 57.29578f;
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();  // 1.401298e-45
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  // The frame time used by the SmoothDamp forms without an explicit delta: the running
  // world's scaled frame time (the world points it there); with no world it throws.
  static inline std::function<float()> DefaultDeltaTime = []() -> float {
    throw InvalidOperationException("no world is running");
  };

  static float Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
  static float Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
  static float Tan(float f) { return static_cast<float>(std::tan(static_cast<double>(f))); }
  static float Asin(float f) { return static_cast<float>(std::asin(static_cast<double>(f))); }
  static float Acos(float f) { return static_cast<float>(std::acos(static_cast<double>(f))); }
  static float Atan(float f) { return static_cast<float>(std::atan(static_cast<double>(f))); }
  static float Atan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
  }
  static float Sqrt(float f) { return static_cast<float>(std::sqrt(static_cast<double>(f))); }
  static float Pow(float f, float p) {
    return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
  }
  static float Exp(float p) { return static_cast<float>(std::exp(static_cast<double>(p))); }
  static float Log(float f) { return static_cast<float>(std::log(static_cast<double>(f))); }
  // Logarithm to a base. A NaN argument is returned as it is; base 1, and base 0 or +infinity
  // with f other than 1, give NaN.
  static float Log(float f, float p) {
    const double a = f, b = p;
    if (a != a) return f;
    if (b != b) return p;
    if (b == 1.0) return std::numeric_limits<float>::quiet_NaN();
    if (a != 1.0 && (b == 0.0 || b == std::numeric_limits<double>::infinity()))
      return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(std::log(a) / std::log(b));
  }
  static float Log10(float f) { return static_cast<float>(std::log10(static_cast<double>(f))); }

  static float Floor(float f) { return static_cast<float>(std::floor(static_cast<double>(f))); }
  static float Ceil(float f) { return static_cast<float>(std::ceil(static_cast<double>(f))); }
  // Nearest whole number, halves to the even neighbour.
  static float Round(float f) { return static_cast<float>(RoundHalfEven(static_cast<double>(f))); }
  static int FloorToInt(float f) { return SaturatingCast<int>(std::floor(static_cast<double>(f))); }
  static int CeilToInt(float f) { return SaturatingCast<int>(std::ceil(static_cast<double>(f))); }
  static int RoundToInt(float f) { return SaturatingCast<int>(RoundHalfEven(static_cast<double>(f))); }

  static float Abs(float f) { return std::fabs(f); }
  // Throws for the one int without a positive counterpart.
  static int Abs(int v) {
    if (v == std::numeric_limits<int>::min())
      throw OverflowException("Negating the minimum value of a twos complement number is invalid.");
    return v < 0 ? -v : v;
  }
  static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  // Min is a < b ? a : b and Max a > b ? a : b, so a NaN in the second place passes through
  // and one in the first place is dropped. The int forms take ints only, so a mixed call such
  // as Min(x, 0) with a float x picks the float form.
  static float Min(float a, float b) { return a < b ? a : b; }
  template <std::same_as<int> T>
  static int Min(T a, T b) {
    return a < b ? a : b;
  }
  static float Max(float a, float b) { return a > b ? a : b; }
  template <std::same_as<int> T>
  static int Max(T a, T b) {
    return a > b ? a : b;
  }
  static float Min(std::span<const float> values) {
    return Pick(values, [](float v, float m) { return v < m; });
  }
  static float Min(std::initializer_list<float> values) {
    return Min(std::span<const float>(values.begin(), values.size()));
  }
  static int Min(std::span<const int> values) {
    return Pick(values, [](int v, int m) { return v < m; });
  }
  static int Min(std::initializer_list<int> values) { return Min(std::span<const int>(values.begin(), values.size())); }
  static float Max(std::span<const float> values) {
    return Pick(values, [](float v, float m) { return v > m; });
  }
  static float Max(std::initializer_list<float> values) {
    return Max(std::span<const float>(values.begin(), values.size()));
  }
  static int Max(std::span<const int> values) {
    return Pick(values, [](int v, int m) { return v > m; });
  }
  static int Max(std::initializer_list<int> values) { return Max(std::span<const int>(values.begin(), values.size())); }

  static float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
  }
  template <std::same_as<int> T>
  static int Clamp(T value, T min, T max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
  }
  static float Clamp01(float value) {
    if (value < 0.0f) return 0.0f;
    if (value > 1.0f) return 1.0f;
    return value;
  }

  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  static float InverseLerp(float a, float b, float value) {
    if (a != b) return Clamp01((value - a) / (b - a));
    return 0.0f;
  }
  static float LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
  }
  static float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
  }
  // Shortest signed turn from current to target, in (-180, 180].
  static float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
  }
  static float Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
  }
  static bool Approximately(float a, float b) { return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f); }
  static float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }

  // Critically damped spring toward target; never passes it.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                          float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
      // Arrived or would overshoot: stop on the target. The velocity is set to 0 directly
      // (not 0 / deltaTime), so a zero delta cannot make it NaN.
      output = originalTo;
      currentVelocity = 0.0f;
    }
    return output;
  }
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, DefaultDeltaTime());
  }
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, DefaultDeltaTime());
  }
  // Damps toward the target's nearest equivalent angle, so it turns through 0 degrees.
  static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                               float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
  }
  static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed) {
    return SmoothDampAngle(current, target, currentVelocity, smoothTime, maxSpeed, DefaultDeltaTime());
  }
  static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime) {
    return SmoothDampAngle(current, target, currentVelocity, smoothTime, Infinity, DefaultDeltaTime());
  }

  // Powers of two over positive ints; 0 and negative values are not powers of two.
  static bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
  // Smallest power of two >= value (1 for value <= 1); throws when that exceeds int.
  static int NextPowerOfTwo(int value);
  // Nearest power of two, ties to the larger; 1 for value <= 1, 2^30 at the top of int.
  static int ClosestPowerOfTwo(int value);

  static float GammaToLinearSpace(float value);
  static float LinearToGammaSpace(float value);

  // Classic 2D gradient noise, mapped to [0, 1]; 0.5 at whole-number coordinates.
  static float PerlinNoise(float x, float y);

 private:
  static double RoundHalfEven(double x) {
    const double r = std::floor(x + 0.5);
    // x + 0.5 is exact for every float widened to double, so a tie shows as r - x == 0.5.
    if (r - x == 0.5 && std::fmod(r, 2.0) != 0.0) return r - 1.0;
    return r;
  }
  template <class T, class Better>
  static T Pick(std::span<const T> values, Better better) {
    if (values.empty()) return T{};
    T m = values[0];
    for (std::size_t i = 1; i < values.size(); ++i)
      if (better(values[i], m)) m = values[i];
    return m;
  }
};

}  // namespace engine
