#pragma once
// Base64 (RFC 4648 alphabet, "=" padding), optionally broken into lines of 76 characters.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Base64 {

// With insertLineBreaks, CR LF follows every 76 output characters, none at the end.
std::string Encode(std::span<const std::uint8_t> bytes, bool insertLineBreaks = false);

// Space, tab, CR and LF are skipped; any other character outside the alphabet, a length
// that is no multiple of four, or misplaced padding throws FormatException.
std::vector<std::uint8_t> Decode(std::string_view text);

}  // namespace engine::Base64
