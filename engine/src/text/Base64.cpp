/*
 * Converts bytes to Base-64 text and back. Both directions work on groups of 24 bits, three bytes
 * against four characters, and share kAlphabet: Encode indexes it directly and Decode uses the
 * inverse table built from it at compile time. Malformed text ends in a FormatException.
 */
#include "engine/text/Base64.h"

#include <array>

#include "engine/base/Exception.h"

namespace engine::Base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kLineLength = 76;

// Indexed by the full byte range, so any input byte can be looked up; -1 marks characters outside
// the alphabet.
constexpr std::array<int, 256> MakeDecodeTable() {
  std::array<int, 256> t{};
  for (auto& v : t) v = -1;
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = i;
  return t;
}
constexpr auto kDecode = MakeDecodeTable();

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

[[noreturn]] void ThrowInvalid() {
  throw FormatException(
      "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
      "characters, or an illegal character among the padding characters.");
}

}  // namespace

std::string Encode(std::span<const std::uint8_t> bytes, bool insertLineBreaks) {
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  const std::size_t chars = (bytes.size() + 2) / 3 * 4;
  out.reserve(chars + (insertLineBreaks ? chars / kLineLength * 2 : 0));
  std::size_t lineChars = 0;
  auto put = [&](char c) {
    // The break is written only when another character follows a full line, so the output never
    // ends in one.
    if (insertLineBreaks && lineChars == kLineLength) {
      out += "\r\n";
      lineChars = 0;
    }
    out += c;
    ++lineChars;
  };
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t v = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    put(kAlphabet[(v >> 18) & 63]);
    put(kAlphabet[(v >> 12) & 63]);
    put(kAlphabet[(v >> 6) & 63]);
    put(kAlphabet[v & 63]);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One leftover byte gives two characters and "==", two give three and "=". The byte 'M'
    // becomes "TQ==".
    std::uint32_t v = std::uint32_t{bytes[i]} << 16;
    if (rest == 2) v |= std::uint32_t{bytes[i + 1]} << 8;
    put(kAlphabet[(v >> 18) & 63]);
    put(kAlphabet[(v >> 12) & 63]);
    put(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
    put('=');
  }
  return out;
}

std::vector<std::uint8_t> Decode(std::string_view text) {
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t quad = 0;
  int filled = 0;   // characters of the current group of four
  int padding = 0;  // "=" seen; only more "=" may follow
  for (const char c : text) {
    if (IsSkipped(c)) continue;
    if (c == '=') {
      // Padding needs two data characters before it, since one carries only 6 bits, less than a
      // byte.
      if (filled < 2) ThrowInvalid();
      ++padding;
      ++filled;
    } else {
      const int v = kDecode[static_cast<unsigned char>(c)];
      if (v < 0 || padding > 0) ThrowInvalid();
      quad = (quad << 6) | static_cast<std::uint32_t>(v);
      ++filled;
    }
    if (filled == 4) {
      // Moves the bits up to where a full group would have them. "TQ==" holds 12 bits and shifts
      // by 12, which puts its byte at bit 16.
      quad <<= 6 * padding;
      out.push_back(static_cast<std::uint8_t>(quad >> 16));
      if (padding < 2) out.push_back(static_cast<std::uint8_t>(quad >> 8));
      if (padding < 1) out.push_back(static_cast<std::uint8_t>(quad));
      quad = 0;
      filled = 0;
      // After this a data character fails on padding > 0, and another "=" fails because the new
      // group is still empty.
      if (padding > 0) padding = 3;  // the padded group must be the last one
    }
  }
  // An unfinished group such as "TWF" is rejected; missing padding is not assumed.
  if (filled != 0) ThrowInvalid();
  return out;
}

}  // namespace engine::Base64
