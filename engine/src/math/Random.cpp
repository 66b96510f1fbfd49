#include "engine/math/Random.h"

#include <cmath>
#include <limits>
#include <random>

#include "engine/base/Exception.h"
#include "engine/base/Numeric.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

namespace {

// The seed expansion multiplier of the Mersenne Twister's initialisation.
constexpr std::uint32_t kSeedMultiplier = 1812433253u;

Random::State Expand(std::uint32_t seed) {
  Random::State s;
  s.s0 = seed;
  s.s1 = s.s0 * kSeedMultiplier + 1u;
  s.s2 = s.s1 * kSeedMultiplier + 1u;
  s.s3 = s.s2 * kSeedMultiplier + 1u;
  return s;
}

Random::State& Shared() {
  static Random::State state = [] {
    std::random_device device;
    return Expand(device());
  }();
  return state;
}

}  // namespace

void Random::InitState(int seed) { Shared() = Expand(static_cast<std::uint32_t>(seed)); }

Random::State Random::state() { return Shared(); }

void Random::set_state(const State& s) {
  if (s == State{}) throw ArgumentException("Random state must not be all zero.");
  Shared() = s;
}

std::uint32_t Random::NextUInt() {
  State& s = Shared();
  const std::uint32_t t = s.s0 ^ (s.s0 << 11);
  s.s0 = s.s1;
  s.s1 = s.s2;
  s.s2 = s.s3;
  s.s3 = (s.s3 ^ (s.s3 >> 19)) ^ (t ^ (t >> 8));
  return s.s3;
}

int Random::Range(int minInclusive, int maxExclusive) {
  // Differences in unsigned arithmetic so that the full int range cannot overflow.
  if (minInclusive < maxExclusive) {
    const std::uint32_t span = static_cast<std::uint32_t>(maxExclusive) - static_cast<std::uint32_t>(minInclusive);
    return static_cast<int>(static_cast<std::uint32_t>(minInclusive) + NextUInt() % span);
  }
  if (minInclusive > maxExclusive) {
    const std::uint32_t span = static_cast<std::uint32_t>(minInclusive) - static_cast<std::uint32_t>(maxExclusive);
    return static_cast<int>(static_cast<std::uint32_t>(minInclusive) - NextUInt() % span);
  }
  return minInclusive;
}

float Random::value() { return static_cast<float>(NextUInt() & 0x007FFFFFu) / 8388607.0f; }

float Random::Range(float minInclusive, float maxInclusive) {
  const float t = value();
  if (minInclusive == maxInclusive) return minInclusive;
  const float r = minInclusive * t + (1.0f - t) * maxInclusive;
  // Rounding must never leave the closed range.
  const float lo = Mathf::Min(minInclusive, maxInclusive), hi = Mathf::Max(minInclusive, maxInclusive);
  return Mathf::Clamp(r, lo, hi);
}

Vector3 Random::onUnitSphere() {
  const float z = Range(-1.0f, 1.0f);
  const float a = Range(0.0f, 2.0f * Mathf::PI);
  const float r = Mathf::Sqrt(1.0f - z * z);
  return {r * Mathf::Cos(a), r * Mathf::Sin(a), z};
}

Vector3 Random::insideUnitSphere() {
  const Vector3 v = onUnitSphere();
  return v * Mathf::Pow(value(), 1.0f / 3.0f);
}

Vector2 Random::insideUnitCircle() {
  const float a = Range(0.0f, 2.0f * Mathf::PI);
  const float r = Mathf::Sqrt(value());
  return {r * Mathf::Cos(a), r * Mathf::Sin(a)};
}

Quaternion Random::rotationUniform() {
  // Shoemake's method: uniform over the unit 3-sphere.
  const double u1 = value(), u2 = value(), u3 = value();
  const double a = std::sqrt(1.0 - u1), b = std::sqrt(u1);
  const double t2 = 2.0 * 3.14159265358979323846 * u2, t3 = 2.0 * 3.14159265358979323846 * u3;
  return Quaternion::Normalize({static_cast<float>(a * std::sin(t2)), static_cast<float>(a * std::cos(t2)),
                                static_cast<float>(b * std::sin(t3)), static_cast<float>(b * std::cos(t3))});
}

Quaternion Random::rotation() { return rotationUniform(); }

Color Random::ColorHSV() { return ColorHSV(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f); }
Color Random::ColorHSV(float hueMin, float hueMax) {
  return ColorHSV(hueMin, hueMax, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f);
}
Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax) {
  return ColorHSV(hueMin, hueMax, saturationMin, saturationMax, 0.0f, 1.0f, 1.0f, 1.0f);
}
Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax) {
  return ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, 1.0f, 1.0f);
}
Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax, float alphaMin, float alphaMax) {
  const float h = Mathf::Lerp(hueMin, hueMax, value());
  const float s = Mathf::Lerp(saturationMin, saturationMax, value());
  const float v = Mathf::Lerp(valueMin, valueMax, value());
  Color c = Color::HSVToRGB(h, s, v, true);
  c.a = Mathf::Lerp(alphaMin, alphaMax, value());
  return c;
}

// --- SysRandom ---------------------------------------------------------------------------

namespace {

constexpr int kMBig = std::numeric_limits<int>::max();
constexpr int kMSeed = 161803398;

std::mt19937& ThreadSeedSource() {
  thread_local std::mt19937 source = [] {
    std::random_device device;
    std::seed_seq seq{device(), device(), device(), device()};
    return std::mt19937(seq);
  }();
  return source;
}

}  // namespace

SysRandom::SysRandom() { Seed(static_cast<int>(ThreadSeedSource()())); }

SysRandom::SysRandom(int seed) { Seed(seed); }

void SysRandom::Seed(int seed) {
  const int subtraction = seed == std::numeric_limits<int>::min() ? kMBig : (seed < 0 ? -seed : seed);
  int mj = kMSeed - subtraction;
  seedArray_[55] = mj;
  int mk = 1;
  for (int i = 1; i < 55; ++i) {
    const int ii = (21 * i) % 55;
    seedArray_[static_cast<std::size_t>(ii)] = mk;
    mk = WrapSub(mj, mk);  // unchecked: a negative mj can wrap
    if (mk < 0) mk = WrapAdd(mk, kMBig);
    mj = seedArray_[static_cast<std::size_t>(ii)];
  }
  for (int k = 1; k < 5; ++k) {
    for (int i = 1; i < 56; ++i) {
      int& v = seedArray_[static_cast<std::size_t>(i)];
      v = WrapSub(v, seedArray_[static_cast<std::size_t>(1 + (i + 30) % 55)]);
      if (v < 0) v = WrapAdd(v, kMBig);
    }
  }
  inext_ = 0;
  inextp_ = 21;
}

int SysRandom::InternalSample() {
  int next = inext_ + 1;
  int nextp = inextp_ + 1;
  if (next >= 56) next = 1;
  if (nextp >= 56) nextp = 1;
  int r = WrapSub(seedArray_[static_cast<std::size_t>(next)], seedArray_[static_cast<std::size_t>(nextp)]);
  if (r == kMBig) --r;
  if (r < 0) r = WrapAdd(r, kMBig);
  seedArray_[static_cast<std::size_t>(next)] = r;
  inext_ = next;
  inextp_ = nextp;
  return r;
}

double SysRandom::Sample() { return InternalSample() * (1.0 / kMBig); }

double SysRandom::GetSampleForLargeRange() {
  int result = InternalSample();
  const bool negative = InternalSample() % 2 == 0;
  if (negative) result = -result;
  double d = result;
  d += kMBig - 1;
  d /= 2.0 * static_cast<unsigned>(kMBig) - 1.0;
  return d;
}

int SysRandom::Next() { return InternalSample(); }

int SysRandom::Next(int maxValue) {
  if (maxValue < 0) throw ArgumentOutOfRangeException("'maxValue' must be greater than zero.");
  return static_cast<int>(Sample() * maxValue);
}

int SysRandom::Next(int minValue, int maxValue) {
  if (minValue > maxValue) throw ArgumentOutOfRangeException("'minValue' cannot be greater than maxValue.");
  const long long range = static_cast<long long>(maxValue) - minValue;
  if (range <= kMBig) return static_cast<int>(Sample() * static_cast<double>(range)) + minValue;
  return static_cast<int>(static_cast<long long>(GetSampleForLargeRange() * static_cast<double>(range)) + minValue);
}

double SysRandom::NextDouble() { return Sample(); }

void SysRandom::NextBytes(std::span<std::uint8_t> buffer) {
  for (std::uint8_t& b : buffer) b = static_cast<std::uint8_t>(InternalSample() % 256);
}

}  // namespace engine
