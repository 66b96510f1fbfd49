#pragma once
// Culture-invariant number parsing. Also reached through engine/text/Format.h.
#include <cstdint>
#include <string_view>

namespace engine {

// Optional white space (U+0009..U+000D, U+0020) around, an optional "+" or "-",
// ASCII digits. Empty or malformed text throws FormatException; a well-formed
// number outside the type's range throws OverflowException.
int ParseInt(std::string_view text);
std::int64_t ParseLong(std::string_view text);
// false (and result 0) where the Parse form would throw.
bool TryParseInt(std::string_view text, int& result);
bool TryParseLong(std::string_view text, std::int64_t& result);

// [ws][sign](digits[.digits] | .digits)[(e|E)[sign]digits][ws], "." as the decimal
// point and no group separators; or NaN, Infinity, +Infinity, -Infinity (any case).
// Correctly rounded; a magnitude beyond the type's range gives an infinity and one
// below its smallest step gives a zero, both keeping the sign. Malformed text
// throws FormatException.
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);
bool TryParseFloat(std::string_view text, float& result);
bool TryParseDouble(std::string_view text, double& result);

}  // namespace engine
