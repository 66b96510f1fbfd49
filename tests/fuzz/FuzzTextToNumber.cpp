// Text to number: ToInt, ToIntList, CompareVersion and IsVersion take any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Exception.h"
#include "pimzu/Extensions/StringExtensions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const int v = StringExtensions::ToInt(text);
    // A number that parsed must survive being printed in decimal and parsed again, so text giving
    // 42 has to give 42 from "42" too.
    if (StringExtensions::ToInt(std::to_string(v)) != v) __builtin_trap();
  } catch (const engine::FormatException&) {
  } catch (const engine::OverflowException&) {
  }
  try {
    StringExtensions::ToIntList(text);
  } catch (const engine::FormatException&) {
  } catch (const engine::OverflowException&) {
  }
  // The first byte splits the rest into the two versions.
  const std::size_t cut = size == 0 ? 0 : 1 + data[0] % size;
  // The splitting byte is in neither version. With 8 bytes and a first byte of 10, cut is 3: a
  // takes bytes 1 and 2, b bytes 3 to 7.
  const std::string a = text.substr(std::min<std::size_t>(1, size), cut > 0 ? cut - 1 : 0);
  const std::string b = text.substr(std::min(cut, size));
  try {
    const int ab = StringExtensions::CompareVersion(a, b);
    const int ba = StringExtensions::CompareVersion(b, a);
    // Swapping the arguments must flip the sign, and equal must stay equal both ways.
    if ((ab > 0) != (ba < 0) || (ab == 0) != (ba == 0)) __builtin_trap();
  } catch (const engine::FormatException&) {
  } catch (const engine::OverflowException&) {
  }
  StringExtensions::IsVersion(text);
  return 0;
}
