/*
 * Provides power-of-two rounding, conversion between gamma and linear colour values, and
 * two-dimensional Perlin noise. PerlinNoise hashes the four corners of a lattice cell through a
 * permutation table, then blends their gradients with a smooth weight. The rounding functions work
 * within the range of int, where 2^30 is the largest power of two.
 */
#include "engine/math/Mathf.h"

#include <array>
#include <cstdint>

namespace engine {

int Mathf::NextPowerOfTwo(int value) {
  if (value <= 1) return 1;
  if (value > (1 << 30))
    throw OverflowException("NextPowerOfTwo: " + std::to_string(value) + " has no power of two in int range.");
  // Subtracting one first lets an exact power map to itself. The shifts then copy the top bit into
  // all lower ones: 100 becomes 99, then 127, and returns 128, while 64 returns 64.
  std::uint32_t v = static_cast<std::uint32_t>(value) - 1u;
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  return static_cast<int>(v + 1u);
}

int Mathf::ClosestPowerOfTwo(int value) {
  if (value <= 1) return 1;
  // Must come before the call below, which throws for values above 2^30.
  if (value >= (1 << 30)) return 1 << 30;
  const int next = NextPowerOfTwo(value);
  const int prev = next >> 1;
  // A tie rounds up: 6 is 2 away from both 4 and 8 and gives 8, while 5 gives 4.
  return (value - prev < next - value) ? prev : next;
}

// The sRGB transfer curve; values at or above 1 use a plain power so HDR values stay monotonic.
float Mathf::GammaToLinearSpace(float value) {
  // Negative input also takes this linear branch and keeps its sign, where a fractional power
  // would give NaN. An input of 0.5 uses the next branch and gives about 0.214.
  if (value <= 0.04045f) return value / 12.92f;
  if (value < 1.0f) return Pow((value + 0.055f) / 1.055f, 2.4f);
  return Pow(value, 2.2f);
}

float Mathf::LinearToGammaSpace(float value) {
  // Negatives become 0 here, so they do not survive a round trip through both functions.
  if (value <= 0.0f) return 0.0f;
  if (value <= 0.0031308f) return 12.92f * value;
  if (value < 1.0f) return 1.055f * Pow(value, 0.4166667f) - 0.055f;
  return Pow(value, 0.45454545f);
}

namespace {

// Ken Perlin's reference permutation, doubled so lookups need no wrap.
constexpr std::array<std::uint8_t, 256> kPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask wraps the index into the table's 256 entries, so callers can pass sums such as a hash
// plus yi + 1.
int Perm(int i) { return kPermutation[static_cast<std::size_t>(i & 255)]; }

// Runs from 0 to 1 with zero slope at both ends, so neighbouring cells join without a crease.
// Fade(0.5) is 0.5.
double Fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

// The low three bits choose one of eight directions, and the result is its dot product with the
// offset from the corner.
double Grad(int hash, double x, double y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

}  // namespace

float Mathf::PerlinNoise(float x, float y) {
  // Infinity and NaN have no lattice cell. They get 0.5, the same value as every whole-number
  // coordinate, where the offsets are zero.
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  // Rounding down, not toward zero, keeps the offset in 0..1 for negatives: -1.25 gives fx = -2,
  // cell 254 and dx = 0.75.
  const double fx = std::floor(static_cast<double>(x));
  const double fy = std::floor(static_cast<double>(y));
  // The lattice repeats every 256 cells; reduce in double so huge coordinates stay defined.
  const int xi = static_cast<int>(fx - std::floor(fx / 256.0) * 256.0);
  const int yi = static_cast<int>(fy - std::floor(fy / 256.0) * 256.0);
  const double dx = static_cast<double>(x) - fx;
  const double dy = static_cast<double>(y) - fy;
  const double u = Fade(dx), v = Fade(dy);
  // The first letter names the corner's x side and the second its y side, so ab is at xi, yi + 1.
  const int aa = Perm(Perm(xi) + yi), ab = Perm(Perm(xi) + yi + 1);
  const int ba = Perm(Perm(xi + 1) + yi), bb = Perm(Perm(xi + 1) + yi + 1);
  // Blends along x on the cell's lower edge, then on its upper edge; v then blends the two results
  // along y.
  const double x1 = Grad(aa, dx, dy) + u * (Grad(ba, dx - 1.0, dy) - Grad(aa, dx, dy));
  const double x2 = Grad(ab, dx, dy - 1.0) + u * (Grad(bb, dx - 1.0, dy - 1.0) - Grad(ab, dx, dy - 1.0));
  const double n = x1 + v * (x2 - x1);  // in [-1, 1]
  const double r = 0.5 * (n + 1.0);
  return static_cast<float>(r < 0.0 ? 0.0 : (r > 1.0 ? 1.0 : r));
}

}  // namespace engine
