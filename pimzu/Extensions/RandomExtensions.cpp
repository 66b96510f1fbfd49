/*
 * Forwards each draw to the generator, narrowing doubles to float before any scaling.
 */
#include "pimzu/Extensions/RandomExtensions.h"

#include "engine/math/Random.h"

namespace RandomExtensions {

float NextFloat(engine::SysRandom& random) { return static_cast<float>(random.NextDouble()); }

float Range(engine::SysRandom& random, float min, float max) {
  // With min 2 and max 6, a draw of 0.25 gives 3.
  return min + (max - min) * static_cast<float>(random.NextDouble());
}

int Range(engine::SysRandom& random, int min, int max) { return random.Next(min, max); }

}  // namespace RandomExtensions
