#pragma once
// Integer helpers: parity, random signs and weighted picks, digit extraction, and texts with
// digit grouping, minutes and seconds, kanji numerals and metric prefixes.
#include <cstdint>
#include <span>
#include <string>

namespace engine {
class SysRandom;
}

namespace IntExtensions {

bool IsOdd(int value);
bool IsEven(int value);
// -1 or +1 from the engine's shared generator.
int RandomPlusMinus();
// Index picked with chance proportional to its weight; -1 when every weight is 0 or there is
// none. The first form draws from a new, freshly seeded generator. Negative weights are refused
// (ArgumentOutOfRangeException), a total beyond the int range too (OverflowException).
int RandomChooseRatio(std::span<const int> ratioArray);
int RandomChooseRatio(engine::SysRandom& rand, std::span<const int> ratioArray);
// The i-th decimal digit from the right (i = 1 is the units), 0 for i = 0 and past the tenth
// digit; negative i fails with DivideByZeroException.
int PickUp(int value, int i);
std::string ToStringWithDigitCommas(int value);
// mm:ss; minutes are not limited to 59.
std::string ToTimeString(int value);
std::string ToChineseNumerals(int number);
std::string ToChineseNumerals(std::int64_t number);
// One decimal, cut, and a suffix per digit group: 1234567 gives 1.2M. decimalPoint has no
// effect.
std::string ToMetricPrefix(std::uint64_t value, int decimalPoint = 1);

}  // namespace IntExtensions
