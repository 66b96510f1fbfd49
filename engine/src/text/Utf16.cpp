/*
 * Lets UTF-8 text be measured, cut, searched and edited by UTF-16 code unit positions, so callers
 * can use string indexes that count a supplementary character as two. Decode reads one code point
 * and turns invalid bytes into U+FFFD, and Walk adds unit and byte positions for the functions
 * that need them. No index is stored, so finding a position means scanning from the start of the
 * string. Searches first replace invalid input with its U+FFFD reading, then compare bytes. Bad
 * positions end in ArgumentOutOfRangeException, except in PrefixBytes, which clamps.
 */
#include "engine/text/Utf16.h"

#include <cstdint>
#include <cstring>

#include "engine/base/Exception.h"

namespace engine::Utf16 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One code point from [p, end), p < end. An invalid sequence yields U+FFFD and
// consumes its maximal subpart (the Unicode-recommended replacement).
inline char32_t Decode(const unsigned char*& p, const unsigned char* end) noexcept {
  const unsigned c = *p++;
  if (c < 0x80) return c;
  // Bytes 80 to BF cannot start a sequence, C0 and C1 could start only overlong forms, and leads
  // above F4 would pass U+10FFFF.
  if (c < 0xC2 || c > 0xF4) return kReplacement;
  int need;
  char32_t cp;
  // Allowed range of the next byte. The second byte is narrowed for some leads: E0 and F0 exclude
  // overlong forms, ED excludes surrogates and F4 excludes values above U+10FFFF.
  unsigned lo = 0x80, hi = 0xBF;
  if (c < 0xE0) {
    need = 1;
    cp = c & 0x1F;
  } else if (c < 0xF0) {
    need = 2;
    cp = c & 0x0F;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;  // no encoded surrogates
  } else {
    need = 3;
    cp = c & 0x07;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  }
  for (int i = 0; i < need; ++i) {
    // The offending byte is not consumed, so the next call starts on it: E2 41 reads as U+FFFD
    // followed by 'A'.
    if (p == end || *p < lo || *p > hi) return kReplacement;
    cp = (cp << 6) | (*p++ & 0x3Fu);
    // The narrowed range applies to the second byte alone.
    lo = 0x80;
    hi = 0xBF;
  }
  return cp;
}

inline int UnitsOf(char32_t cp) noexcept { return cp >= 0x10000 ? 2 : 1; }

// Decode gave U+FFFD for the bytes [b, e): true when they are a real U+FFFD, not a
// replaced invalid sequence (an invalid one never spans three bytes from EF).
inline bool IsLiteralReplacement(const unsigned char* b, const unsigned char* e) noexcept {
  // Length alone is not enough: a cut-off four-byte sequence can also span three bytes, but its
  // lead is F0 or higher.
  return e - b == 3 && b[0] == 0xEF;
}

inline const unsigned char* Begin(std::string_view s) noexcept {
  // Bytes must be unsigned, or values from 0x80 up would compare as negative where char is signed.
  return reinterpret_cast<const unsigned char*>(s.data());
}

[[noreturn]] void ThrowRange(const char* message) { throw ArgumentOutOfRangeException(message); }

// Walks code points with their unit positions: f(cp, unitStart, byteStart, byteEnd)
// returns false to stop.
template <class F>
void Walk(std::string_view s, F&& f) {
  const unsigned char* const base = Begin(s);
  const unsigned char* p = base;
  const unsigned char* const end = base + s.size();
  long long unit = 0;
  while (p < end) {
    const unsigned char* const start = p;
    const char32_t cp = Decode(p, end);
    if (!f(cp, unit, static_cast<std::size_t>(start - base), static_cast<std::size_t>(p - base))) return;
    // Advances after the callback, so f sees the unit at which its code point starts. An invalid
    // sequence counts as one unit, like the U+FFFD it reads as.
    unit += UnitsOf(cp);
  }
}

// Byte offset of the first code point that starts at or after unit `unit`.
std::size_t ByteOffsetAtOrAfter(std::string_view s, long long unit) {
  // Kept when no code point starts at or after the unit. A unit inside a pair moves on to the next
  // code point: for U+1F600 followed by 'a', unit 1 gives byte 4.
  std::size_t result = s.size();
  Walk(s, [&](char32_t, long long u, std::size_t b, std::size_t) {
    if (u >= unit) {
      result = b;
      return false;
    }
    return true;
  });
  return result;
}

int UnitsBefore(std::string_view s, std::size_t byteOffset) {
  // The offset must fall on a code point boundary, or the cut sequence would be counted as a
  // replacement.
  return Length(s.substr(0, byteOffset));
}

// Invalid UTF-8 is searched as its U+FFFD reading.
std::string Sanitized(std::string_view s) { return FromUtf16(ToUtf16(s)); }

// The width counts UTF-16 units, so U+1F600 padded to width 4 gets two pad characters.
std::string Pad(std::string_view s, int totalWidth, char16_t pad, bool left) {
  if (totalWidth < 0) ThrowRange("Non-negative number required. (Parameter 'totalWidth')");
  const int length = Length(s);
  // Text that is already wide enough is returned byte for byte, including invalid sequences.
  if (length >= totalWidth) return std::string(s);
  std::string unit;
  // A surrogate as pad becomes U+FFFD here, which is still one unit, so the count below stays
  // right.
  AppendCodePoint(unit, pad);
  std::string out;
  const int count = totalWidth - length;
  out.reserve(s.size() + unit.size() * static_cast<std::size_t>(count));
  if (!left) out.append(s);
  for (int i = 0; i < count; ++i) out += unit;
  if (left) out.append(s);
  return out;
}

}  // namespace

void AppendCodePoint(std::string& out, char32_t cp) {
  // Surrogates and values above U+10FFFF have no valid UTF-8 form.
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // U+00E9 gives C0 | 3 = C3, then 80 | 29 = A9.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

int Length(std::string_view s) noexcept {
  const unsigned char* p = Begin(s);
  const unsigned char* const end = p + s.size();
  long long units = 0;
  while (p < end) {
    // ASCII runs eight bytes at a time.
    while (end - p >= 8) {
      std::uint64_t word;
      // Copying avoids an unaligned read through a cast pointer.
      std::memcpy(&word, p, 8);
      // A set top bit in one of the eight bytes means non-ASCII. The code below then takes one
      // code point and the outer loop tries the fast path again.
      if (word & 0x8080808080808080ull) break;
      p += 8;
      units += 8;
    }
    // The fast loop may end exactly at the end, where reading *p would be out of bounds.
    if (p == end) break;
    if (*p < 0x80) {
      ++p;
      ++units;
      continue;
    }
    units += UnitsOf(Decode(p, end));
  }
  return static_cast<int>(units);
}

std::size_t PrefixBytes(std::string_view s, int units) noexcept {
  std::size_t bytes = 0;
  if (units <= 0) return 0;
  Walk(s, [&](char32_t cp, long long u, std::size_t, std::size_t e) {
    // A pair that would cross the limit is left out whole: 'a' followed by U+1F600 with units 2
    // gives 1 byte.
    if (u + UnitsOf(cp) > units) return false;
    bytes = e;
    return true;
  });
  return bytes;
}

bool IsValidUtf8(std::string_view s) noexcept {
  const unsigned char* p = Begin(s);
  const unsigned char* const end = p + s.size();
  while (p < end) {
    if (*p < 0x80) {
      ++p;
      continue;
    }
    const unsigned char* const start = p;
    if (Decode(p, end) == kReplacement) {
      // U+FFFD may be real text, so the consumed bytes must be checked before the input is called
      // invalid.
      if (!IsLiteralReplacement(start, p)) return false;
    }
  }
  return true;
}

std::string Substring(std::string_view s, int start) {
  if (start < 0) ThrowRange("StartIndex cannot be less than zero. (Parameter 'startIndex')");
  const int length = Length(s);
  if (start > length) ThrowRange("startIndex cannot be larger than length of string. (Parameter 'startIndex')");
  return Substring(s, start, length - start);
}

std::string Substring(std::string_view s, int start, int count) {
  if (start < 0) ThrowRange("StartIndex cannot be less than zero. (Parameter 'startIndex')");
  if (count < 0) ThrowRange("Length cannot be less than zero. (Parameter 'length')");
  // Widened because start + count can exceed the range of int.
  const long long stop = static_cast<long long>(start) + count;
  std::string out;
  // End of the text seen so far, in units; if it falls short of stop, the requested range runs
  // past the string.
  long long reached = 0;
  Walk(s, [&](char32_t cp, long long u, std::size_t b, std::size_t e) {
    const long long next = u + UnitsOf(cp);
    reached = next;
    if (u >= stop) {
      reached = u;
      return false;
    }
    if (next <= start) return true;
    // Wholly inside the range: valid bytes are copied as they are, and an invalid sequence is
    // written as U+FFFD, so the output is valid UTF-8.
    if (u >= start && next <= stop) {
      if (cp == kReplacement && !IsLiteralReplacement(Begin(s) + b, Begin(s) + e))
        AppendCodePoint(out, kReplacement);
      else
        out.append(s.substr(b, e - b));
    } else {
      // For 'a', U+1F600, 'b' with start 2 and count 1, the pair covers units 1 to 3 and starts
      // before the range, so the result is one U+FFFD.
      AppendCodePoint(out, kReplacement);  // half of a pair
    }
    return next < stop;
  });
  if (reached < stop)
    ThrowRange("Index and length must refer to a location within the string. (Parameter 'length')");
  return out;
}

std::u16string ToUtf16(std::string_view s) {
  std::u16string out;
  // Enough for the whole result, because no code point takes more UTF-16 units than UTF-8 bytes.
  out.reserve(s.size());
  const unsigned char* p = Begin(s);
  const unsigned char* const end = p + s.size();
  while (p < end) {
    const char32_t cp = Decode(p, end);
    if (cp >= 0x10000) {
      // For U+1F600, v is F600: v >> 10 is 3D, giving D83D, and the low ten bits are 200, giving
      // DE00.
      const char32_t v = cp - 0x10000;
      out += static_cast<char16_t>(0xD800 + (v >> 10));
      out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string FromUtf16(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    // Only a high surrogate directly followed by a low one is joined; in reversed order both
    // become U+FFFD.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      AppendCodePoint(out, 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (s[i + 1] - 0xDC00));
      ++i;
    } else {
      AppendCodePoint(out, c);  // a lone surrogate becomes U+FFFD
    }
  }
  return out;
}

int IndexOf(std::string_view s, std::string_view needle, int start) {
  // Cleaning keeps unit positions, since a bad sequence counts as one unit before and after, so
  // start and the returned index still fit the caller's string. The cleaned strings are valid, so
  // this recurses once.
  if (!IsValidUtf8(s) || !IsValidUtf8(needle)) {
    const std::string cleanS = Sanitized(s), cleanNeedle = Sanitized(needle);
    return IndexOf(cleanS, cleanNeedle, start);
  }
  // A start equal to the length is allowed; an empty needle is then found there.
  if (start < 0 || start > Length(s)) ThrowRange("Index was out of range. (Parameter 'startIndex')");
  if (needle.empty()) return start;
  // Valid UTF-8 is self-synchronising: a byte match is a code point match.
  const std::size_t found = s.find(needle, ByteOffsetAtOrAfter(s, start));
  // A match begins on a code point boundary, as UnitsBefore requires.
  return found == std::string_view::npos ? -1 : UnitsBefore(s, found);
}

int LastIndexOf(std::string_view s, std::string_view needle) {
  const int length = Length(s);
  if (needle.empty()) return length;
  // The last unit is the starting point, or 0 for an empty string, which the overload accepts.
  return LastIndexOf(s, needle, length == 0 ? 0 : length - 1);
}

// Searches backwards, with start as the last unit that a match may cover, not the last place where
// it may begin.
int LastIndexOf(std::string_view s, std::string_view needle, int start) {
  if (!IsValidUtf8(s) || !IsValidUtf8(needle)) {
    const std::string cleanS = Sanitized(s), cleanNeedle = Sanitized(needle);
    return LastIndexOf(cleanS, cleanNeedle, start);
  }
  const int length = Length(s);
  if (length == 0) {
    if (start != -1 && start != 0) ThrowRange("Index was out of range. (Parameter 'startIndex')");
    return needle.empty() ? 0 : -1;
  }
  if (start < 0 || start > length) ThrowRange("Index was out of range. (Parameter 'startIndex')");
  const long long limit = static_cast<long long>(start) + 1;  // units [0, limit)
  // For "abc" and start 1 this returns 2, the end of the searched region, capped at the length.
  if (needle.empty()) return static_cast<int>(limit < length ? limit : length);
  // Bytes of the code points lying wholly within the region.
  std::size_t byteLimit = 0;
  Walk(s, [&](char32_t cp, long long u, std::size_t, std::size_t e) {
    // A pair with one half beyond the limit is excluded. For "abcabc" and start 3, limit is 4, so
    // "abca" is searched and "abc" is found at 0.
    if (u + UnitsOf(cp) > limit) return false;
    byteLimit = e;
    return true;
  });
  if (needle.size() > byteLimit) return -1;
  const std::size_t found = s.substr(0, byteLimit).rfind(needle);
  return found == std::string_view::npos ? -1 : UnitsBefore(s, found);
}

char16_t CharAt(std::string_view s, int index) {
  if (index < 0) ThrowRange("Index was outside the bounds of the array.");
  char16_t result = 0;
  bool found = false;
  Walk(s, [&](char32_t cp, long long u, std::size_t, std::size_t) {
    const int n = UnitsOf(cp);
    // The first code point ending after index contains it. For 'a' followed by U+1F600, index 2
    // falls in the pair at units 1 to 3 and yields its low half, DE00.
    if (index < u + n) {
      if (n == 1) {
        result = static_cast<char16_t>(cp);
      } else {
        const char32_t v = cp - 0x10000;
        result = index == u ? static_cast<char16_t>(0xD800 + (v >> 10)) : static_cast<char16_t>(0xDC00 + (v & 0x3FF));
      }
      found = true;
      return false;
    }
    return true;
  });
  // Reached when index is at or past the end, which includes an empty string.
  if (!found) ThrowRange("Index was outside the bounds of the array.");
  return result;
}

std::string Insert(std::string_view s, int start, std::string_view value) {
  const int length = Length(s);
  if (start < 0 || start > length) ThrowRange("Index was out of range. (Parameter 'startIndex')");
  // Splitting inside a pair leaves U+FFFD on both sides of the inserted value. The value itself is
  // appended byte for byte, without cleaning.
  std::string out = Substring(s, 0, start);
  out.append(value);
  out += Substring(s, start, length - start);
  return out;
}

std::string Remove(std::string_view s, int start) {
  const int length = Length(s);
  if (start < 0 || start > length) ThrowRange("startIndex must be less than length of string. (Parameter 'startIndex')");
  return Substring(s, 0, start);
}

std::string Remove(std::string_view s, int start, int count) {
  const int length = Length(s);
  if (start < 0) ThrowRange("StartIndex cannot be less than zero. (Parameter 'startIndex')");
  if (count < 0) ThrowRange("Count cannot be less than zero. (Parameter 'count')");
  // The sum is widened for the test; once it passes, start + count below fits in int.
  if (static_cast<long long>(start) + count > length)
    ThrowRange("Index and count must refer to a location within the string. (Parameter 'count')");
  std::string out = Substring(s, 0, start);
  out += Substring(s, start + count, length - start - count);
  return out;
}

std::string PadLeft(std::string_view s, int totalWidth, char16_t pad) { return Pad(s, totalWidth, pad, true); }
std::string PadRight(std::string_view s, int totalWidth, char16_t pad) { return Pad(s, totalWidth, pad, false); }

}  // namespace engine::Utf16
