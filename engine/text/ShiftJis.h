#pragma once
// Shift_JIS in Microsoft's code page 932 form (the "CP932" table of iconv).
#include <optional>
#include <string>
#include <string_view>

namespace engine::ShiftJis {

// Characters that code page 932 cannot hold, and bytes that are no UTF-8, become '?'.
// Empty when the converter is unavailable: a failure is reported, not thrown.
std::optional<std::string> Encode(std::string_view utf8);

// Bytes that are no code page 932 sequence become '?'. Empty when the converter is unavailable.
std::optional<std::string> Decode(std::string_view bytes);

}  // namespace engine::ShiftJis
