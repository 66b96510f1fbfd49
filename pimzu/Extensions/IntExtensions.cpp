/*
 * Answers parity questions, draws random signs and weighted indexes, extracts digits and builds
 * display texts, all from plain integer arithmetic. No function changes shared state of its own.
 * The weighted draw without a generator makes one and passes it to the form that takes one, and
 * the int numeral form widens its argument for the 64-bit one.
 */
#include "pimzu/Extensions/IntExtensions.h"

#include <array>

#include "engine/base/Exception.h"
#include "engine/base/Numeric.h"
#include "engine/math/Random.h"
#include "engine/text/Format.h"

namespace IntExtensions {

// The test is against 0 and not 1, because in C++ the remainder of a negative odd number is -1.
bool IsOdd(int value) { return value % 2 != 0; }
bool IsEven(int value) { return value % 2 == 0; }

int RandomPlusMinus() { return engine::Random::Range(0, 2) == 0 ? -1 : 1; }

int RandomChooseRatio(std::span<const int> ratioArray) {
  engine::SysRandom rand;
  return RandomChooseRatio(rand, ratioArray);
}

int RandomChooseRatio(engine::SysRandom& rand, std::span<const int> ratioArray) {
  int sum = 0;
  for (int ratio : ratioArray) {
    if (ratio < 0) throw engine::ArgumentOutOfRangeException("ratioArray: weights must not be negative.");
    sum = engine::CheckedAdd(sum, ratio);
  }
  // From 1 to sum, both included.
  int a = rand.Next(0, sum) + 1;
  // Each index owns as many values of a as its weight. With weights 2, 0, 3 and a = 3, index 0
  // leaves a = 1, index 1 is passed over and index 2 is returned. As a stays at least 1 until an
  // index is found, a weight of 0 is never picked.
  for (std::size_t i = 0; i < ratioArray.size(); ++i) {
    if (ratioArray[i] >= a) return static_cast<int>(i);
    a -= ratioArray[i];
  }
  return -1;
}

int PickUp(int value, int i) {
  if (i == 0) return 0;
  if (i == 1) return value % 10;
  // An int has at most ten digits.
  if (i > 10) return 0;
  int divisor = 0;  // a negative i has no power of ten in the integers
  if (i > 1) {
    divisor = 1;
    // At i = 10 the divisor is 1000000000, which still fits an int; one more factor would
    // overflow, hence the early return above.
    for (int k = 1; k < i; ++k) divisor *= 10;
  }
  return engine::CheckedDiv(value, divisor) % 10;
}

std::string ToStringWithDigitCommas(int value) { return engine::Format("{0:#,0}", value); }

std::string ToTimeString(int value) { return engine::Format("{0:D2}:{1:D2}", value / 60, value % 60); }

std::string ToChineseNumerals(int number) { return ToChineseNumerals(static_cast<std::int64_t>(number)); }

std::string ToChineseNumerals(std::int64_t number) {
  static const std::array<const char*, 10> kDigits = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  static const std::array<const char*, 4> kPlaces = {"", "十", "百", "千"};
  static const std::array<const char*, 5> kGroups = {"", "万", "億", "兆", "京"};
  if (number < 0) return engine::Format("{0}", number);
  if (number == 0) return "〇";
  std::string text;
  std::int64_t rest = number;
  for (int p = 0; rest > 0; ++p) {
    const int place = p % 4;
    // The group mark goes in before the group's digits are put in front of it, and a group of four
    // zeros gets none: 100000000 gives 一億, without 万.
    if (place == 0 && rest % 10000 != 0) text = kGroups[static_cast<std::size_t>(p / 4)] + text;
    const int d = static_cast<int>(rest % 10);
    // A 1 is left unwritten before 十, 百 and 千 but kept in the units of a group, so 11000 gives
    // 一万千.
    if (place != 0 && d == 1)
      text = kPlaces[static_cast<std::size_t>(place)] + text;
    else if (d != 0)
      text = std::string(kDigits[static_cast<std::size_t>(d)]) + kPlaces[static_cast<std::size_t>(place)] + text;
    rest /= 10;
  }
  return text;
}

std::string ToMetricPrefix(std::uint64_t value, int /*decimalPoint*/) {
  static const std::array<const char*, 9> kSuffixes = {"", "k", "M", "G", "T", "P", "E", "Z", "Y"};
  const std::string s = engine::Format("{0:#,0}", value);
  if (s.size() < 4) return s;
  // The digit after the first comma becomes the decimal, so 999999, grouped as 999,999, gives
  // 999.9k and does not move up to M.
  const std::size_t comma = s.find(',');
  std::string head = s.substr(0, comma) + "." + s.substr(comma + 1, 1);
  std::size_t commas = 0;
  for (char c : s) commas += c == ',' ? 1 : 0;
  if (commas > 8) commas = 8;
  return engine::Format("{0}{1}", head, kSuffixes[commas]);
}

}  // namespace IntExtensions
