#pragma once
// UTF-8 texts measured and cut in UTF-16 code units, the unit every length and
// position of the game's texts is counted in. Invalid UTF-8 reads as U+FFFD per
// maximal invalid subsequence, and half of a surrogate pair left alone by a cut
// becomes U+FFFD, so every result is valid UTF-8.
#include <string>
#include <string_view>

namespace engine::Utf16 {

// Number of UTF-16 units; no allocation.
int Length(std::string_view s) noexcept;

// Bytes of the longest prefix of at most `units` units that ends between code points, so a
// cut never halves a surrogate pair or an invalid sequence; no allocation. units <= 0 gives 0.
std::size_t PrefixBytes(std::string_view s, int units) noexcept;

// Units [start, Length); start may equal Length. ArgumentOutOfRangeException otherwise.
std::string Substring(std::string_view s, int start);
// Units [start, start + count). ArgumentOutOfRangeException when outside the text.
std::string Substring(std::string_view s, int start, int count);

std::u16string ToUtf16(std::string_view s);
// Lone surrogates become U+FFFD.
std::string FromUtf16(std::u16string_view s);

// Ordinal search. Unit position of the first match at or after start, or -1;
// an empty needle matches at start. start in [0, Length].
int IndexOf(std::string_view s, std::string_view needle, int start = 0);
// Unit position of the last match, or -1; an empty needle matches at Length.
int LastIndexOf(std::string_view s, std::string_view needle);
// Last match lying wholly within units [0, start]; an empty needle matches at
// min(start + 1, Length). start in [0, Length] (-1 allowed on an empty text).
int LastIndexOf(std::string_view s, std::string_view needle, int start);

// The unit at index (a surrogate half for characters outside the BMP).
// ArgumentOutOfRangeException outside [0, Length).
char16_t CharAt(std::string_view s, int index);

// value inserted before unit start, start in [0, Length].
std::string Insert(std::string_view s, int start, std::string_view value);
// Units from start to the end removed, start in [0, Length].
std::string Remove(std::string_view s, int start);
// count units from start removed.
std::string Remove(std::string_view s, int start, int count);

// Padded with pad to totalWidth units; the text itself when already as long.
// A negative width throws ArgumentOutOfRangeException; a surrogate pad is U+FFFD.
std::string PadLeft(std::string_view s, int totalWidth, char16_t pad = u' ');
std::string PadRight(std::string_view s, int totalWidth, char16_t pad = u' ');

bool IsValidUtf8(std::string_view s) noexcept;

// Appends the UTF-8 form of a code point (surrogates and values past U+10FFFF as U+FFFD).
void AppendCodePoint(std::string& out, char32_t cp);

}  // namespace engine::Utf16
