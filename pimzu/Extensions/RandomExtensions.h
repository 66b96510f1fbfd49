#pragma once
// Draws from one of the library's own generator objects, not from the engine's shared one.
// Each call advances the generator by exactly one draw.
namespace engine {
class SysRandom;
}

namespace RandomExtensions {

// The next double in [0, 1) narrowed to float: a draw just below 1 can become 1.
float NextFloat(engine::SysRandom& random);
// min + (max - min) × the narrowed draw: max itself can come out.
float Range(engine::SysRandom& random, float min, float max);
// min included, max excluded; min when equal; ArgumentOutOfRangeException when min > max.
int Range(engine::SysRandom& random, int min, int max);

}  // namespace RandomExtensions
