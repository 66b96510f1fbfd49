#pragma once
// Random numbers. `Random` is the engine's one shared generator (main thread only,
// xorshift128, seedable, state can be saved and restored). `SysRandom` is a generator object
// of one's own: a subtractive generator whose seeded sequences are fixed.
#include <array>
#include <cstdint>
#include <span>

namespace engine {

struct Vector2;
struct Vector3;
struct Quaternion;
struct Color;

class Random {
 public:
  Random() = delete;

  struct State {
    std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    friend bool operator==(const State&, const State&) = default;
  };

  // Until seeded, the generator starts from OS entropy.
  static void InitState(int seed);
  static State state();
  // ArgumentException for the all-zero state, from which xorshift never leaves.
  static void set_state(const State& s);

  // [min, max) for min < max; min when equal; (max, min] when max < min.
  static int Range(int minInclusive, int maxExclusive);
  // Both ends included (either order).
  static float Range(float minInclusive, float maxInclusive);
  // [0, 1], both ends included.
  static float value();

  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();
  static Vector3 onUnitSphere();
  // A uniformly distributed rotation.
  static Quaternion rotation();
  static Quaternion rotationUniform();

  // Hue, saturation, value and alpha each drawn between their bounds (in that order);
  // defaults: hue, saturation and value in [0, 1], alpha 1.
  static Color ColorHSV();
  static Color ColorHSV(float hueMin, float hueMax);
  static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax);
  static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                        float valueMax);
  static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                        float valueMax, float alphaMin, float alphaMax);

 private:
  static std::uint32_t NextUInt();
};

// Knuth's subtractive generator (55 lagged values).
class SysRandom {
 public:
  // Seeded from a per-thread source that is itself seeded from OS entropy (never the clock).
  SysRandom();
  explicit SysRandom(int seed);

  // [0, INT_MAX).
  int Next();
  // [0, maxValue); 0 when maxValue is 0; ArgumentOutOfRangeException when negative.
  int Next(int maxValue);
  // [minValue, maxValue); minValue when equal; ArgumentOutOfRangeException when min > max.
  // Ranges wider than INT_MAX take two draws.
  int Next(int minValue, int maxValue);
  // [0, 1).
  double NextDouble();
  void NextBytes(std::span<std::uint8_t> buffer);

 private:
  void Seed(int seed);
  int InternalSample();
  double Sample();
  double GetSampleForLargeRange();

  std::array<int, 56> seedArray_{};
  int inext_ = 0;
  int inextp_ = 21;
};

}  // namespace engine
