#pragma once
// Functions over texts: numbers, colours and integer lists from text, the Shift_JIS test,
// dotted versions, the compact compressed form, and the XML round trip of data records.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/compression/Deflate.h"
#include "engine/text/Utf16.h"
#include "pimzu/Extensions/XmlRecord.h"

namespace engine {
struct Color;
}

namespace StringExtensions {

// White space around, an optional sign, digits; FormatException or OverflowException otherwise.
int ToInt(std::string_view str);

// The engine's HTML colour parse; magenta (1, 0, 1, 1) when it fails.
engine::Color ToColor(std::string_view str);

// The engine's layer number for a layer name, -1 for an unknown name.
int ToLayer(std::string_view str);
// 1 shifted left by (layer number mod 32): an unknown name gives bit 31 (-2147483648).
int ToLayerMask(std::string_view str);
// The bitwise or of ToLayerMask of every name; 0 for none.
int ToLayerMask(const std::vector<std::string>& strArray);

// The comma-separated pieces (empty ones kept) parsed as by ToInt; no text gives an empty list,
// an empty piece a FormatException.
std::vector<int> ToIntList(std::optional<std::string_view> str);

// True when the text does not survive a round trip through code page 932 (emoji and other
// characters Shift_JIS cannot hold).
bool CheckPictograph(std::string_view text);

// The order of two dotted versions: at the first differing part, the part of a minus the part of
// b; 0 when all compared parts match. With equal leading parts the one with fewer parts is the
// older ("1.2" before "1.2.1").
int CompareVersion(std::string_view a, std::string_view b);

// The text contains three dot-separated runs of digits anywhere ("v1.2.3-beta").
bool IsVersion(std::string_view str);

// UTF-8, raw deflate, base64 with a CR LF after every 76 characters.
std::string Compression(std::string_view str);

// The inverse of Compression. Text that is not base64 throws FormatException; bytes that are not
// a deflate stream, or that inflate beyond maxBytes, throw InvalidDataException. Bytes that are
// not UTF-8 read as U+FFFD.
std::string DeCompression(std::string_view str, std::size_t maxBytes = engine::Deflate::DefaultMaxOutputBytes);

// The record as XML (see XmlRecord). isShorten has no effect.
template <XmlRecordType T>
std::string DataToXML(const T& data, bool isShorten = true) {
  (void)isShorten;
  std::string xml = XmlRecord::ToXml(data);
  if (!engine::Utf16::IsValidUtf8(xml)) xml = engine::Utf16::FromUtf16(engine::Utf16::ToUtf16(xml));
  return xml;
}

// The record read back; empty when the document holds another type. Malformed XML or a DOCTYPE
// throws InvalidOperationException.
template <XmlRecordType T>
std::optional<T> XMLToData(std::string_view xml) {
  return XmlRecord::FromXml<T>(xml);
}

}  // namespace StringExtensions
