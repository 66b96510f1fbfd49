/*
 * Builds, writes and reads XML text through pugixml, and converts numbers and booleans to and from
 * their XML spelling. Document owns the tree and Element is a bare pointer into it, so an Element
 * must not be used once its Document is destroyed, loaded again or given a new root. Malformed
 * documents throw with a line and column, whereas the Parse functions report bad text as an empty
 * optional and leave the reaction to the caller.
 */
#include "pimzu/Extensions/XmlRecord.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/base/Exception.h"

namespace XmlRecord::detail {
namespace {

pugi::xml_node Node(pugi::xml_node_struct* n) { return pugi::xml_node(n); }

// pugixml takes null-terminated strings, which a string_view need not be. It copies what it is
// given, so the temporary only has to last for the call.
std::string Owned(std::string_view s) { return std::string(s); }

// XML white space, which the number forms allow around themselves.
std::string_view Trim(std::string_view s) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

template <class F>
std::optional<F> ParseReal(std::string_view text) {
  text = Trim(text);
  if (text == "INF") return std::numeric_limits<F>::infinity();
  if (text == "-INF") return -std::numeric_limits<F>::infinity();
  if (text == "NaN") return std::numeric_limits<F>::quiet_NaN();
  bool negative = false;
  // The sign is taken off by hand because from_chars refuses a leading '+'. It also lets the check
  // below see what follows the sign, so "-inf" and "+-1" are refused.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Digits or a point must follow: from_chars would also take "inf" and "nan" spelt its way.
  if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.')) return std::nullopt;
  F value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // Text left over, as in "1.5x", and values outside the range of F both count as failure.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return negative ? -value : value;
}

template <class F>
std::string FormatReal(F v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
  char buffer[64];
  // Without a precision, to_chars writes the shortest text that reads back as the same value, so
  // ParseReal recovers it exactly. The longest double takes 24 characters, well inside the buffer.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, ec == std::errc() ? end : buffer);
}

std::pair<int, int> LineAndColumn(std::string_view text, std::ptrdiff_t offset) {
  int line = 1;
  int column = 1;
  const auto end = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, offset));
  for (std::size_t i = 0; i < end && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

[[noreturn]] void ThrowDocumentError(std::string_view text, std::ptrdiff_t offset, const std::string& why) {
  const auto [line, column] = LineAndColumn(text, offset);
  throw engine::InvalidOperationException("There is an error in XML document (" + std::to_string(line) + ", " +
                                          std::to_string(column) + "): " + why + ".");
}

}  // namespace

Element Element::AppendChild(std::string_view name) const {
  return Element(Node(node_).append_child(Owned(name).c_str()).internal_object());
}

void Element::SetText(std::string_view text) const {
  // c_str() would end at the first zero character, and the rest of the text would be lost
  // silently.
  if (text.find('\0') != std::string_view::npos)
    throw engine::ArgumentException("'\\0', hexadecimal value 0x00, is an invalid character in XML.");
  // This adds a text node beside those already there, so a second call extends what Text returns.
  Node(node_).append_child(pugi::node_pcdata).set_value(Owned(text).c_str());
}

std::string_view Element::Name() const { return Node(node_).name(); }

// Joins the element's own text and CDATA pieces in order, leaving out text inside child elements:
// a<![CDATA[b]]>c gives "abc".
std::string Element::Text() const {
  std::string text;
  for (const pugi::xml_node c : Node(node_).children())
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) text += c.value();
  return text;
}

Element Element::FirstChild(std::string_view name) const {
  return Element(Node(node_).child(Owned(name).c_str()).internal_object());
}

// Load keeps white space as text nodes, so the indentation before a child must be stepped over.
// Without a child element the result wraps a null pointer.
Element Element::FirstChildElement() const {
  pugi::xml_node c = Node(node_).first_child();
  while (c && c.type() != pugi::node_element) c = c.next_sibling();
  return Element(c.internal_object());
}

Element Element::NextSiblingElement() const {
  pugi::xml_node c = Node(node_).next_sibling();
  while (c && c.type() != pugi::node_element) c = c.next_sibling();
  return Element(c.internal_object());
}

Document::Document() : doc_(std::make_unique<pugi::xml_document>()) {}
// Deleting through the unique_ptr needs the complete pugi::xml_document type, which is known here.
Document::~Document() = default;

Element Document::CreateRoot(std::string_view name) {
  // Frees the previous tree, so Elements taken from it dangle from here on.
  doc_->reset();
  pugi::xml_node decl = doc_->append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  return Element(doc_->append_child(Owned(name).c_str()).internal_object());
}

std::string Document::Save() const {
  std::ostringstream out;
  doc_->save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
  // Readers fold a literal CR (and CR LF) into LF; a reference keeps a text's CR.
  std::string text = out.str();
  std::string kept;
  kept.reserve(text.size());
  for (const char c : text) {
    // The replacement has to follow serialising: put into a text beforehand, the reference's '&'
    // would itself be escaped to "&amp;".
    if (c == '\r') kept += "&#13;";
    else kept += c;
  }
  while (!kept.empty() && kept.back() == '\n') kept.pop_back();
  return kept;
}

void Document::Load(std::string_view text) {
  // parse_doctype keeps a DOCTYPE as a node so that it can be refused; pugixml never expands
  // entities beyond the five predefined ones and character references.
  const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_doctype;
  // load_buffer drops the old tree and parses its own copy, so text need not outlive the call. The
  // encoding is fixed as UTF-8 whatever the declaration says.
  const pugi::xml_parse_result result = doc_->load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
  if (!result) ThrowDocumentError(text, result.offset, result.description());
  // pugixml accepts several top-level elements, so they are counted here.
  int roots = 0;
  for (const pugi::xml_node c : doc_->children()) {
    if (c.type() == pugi::node_doctype)
      ThrowDocumentError(text, 0, "DTD is prohibited in this XML document");
    if (c.type() == pugi::node_element) ++roots;
  }
  if (roots == 0) ThrowDocumentError(text, 0, "Root element is missing");
  if (roots > 1) ThrowDocumentError(text, 0, "There are multiple root elements");
}

Element Document::Root() const { return Element(doc_->document_element().internal_object()); }

void ThrowBadValue(const Element& e, std::string_view what) {
  throw engine::InvalidOperationException("There is an error in XML document: the element '" + Owned(e.Name()) +
                                          "' does not hold a valid " + Owned(what) + ".");
}

void ThrowTooDeep() {
  throw engine::InvalidOperationException("There is an error in XML document: records are nested more than " +
                                          std::to_string(MaxDepth) + " deep.");
}

std::string FormatBool(bool v) { return v ? "true" : "false"; }
std::string FormatSigned(std::int64_t v) { return std::to_string(v); }
std::string FormatUnsigned(std::uint64_t v) { return std::to_string(v); }
std::string FormatFloat(float v) { return FormatReal(v); }
std::string FormatDouble(double v) { return FormatReal(v); }

std::optional<bool> ParseBool(std::string_view text) {
  text = Trim(text);
  // The comparison is case-sensitive: " 1 " is true, but "True" has no value.
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

std::optional<std::int64_t> ParseSigned(std::string_view text, std::int64_t min, std::int64_t max) {
  text = Trim(text);
  // from_chars refuses '+' but accepts '-', so the plus is dropped only when no minus follows;
  // otherwise "+-5" would read as -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The bounds let one 64-bit parser serve narrower types: with -128 and 127, "200" parses but is
  // refused.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return std::nullopt;
  return v;
}

std::optional<std::uint64_t> ParseUnsigned(std::string_view text, std::uint64_t max) {
  text = Trim(text);
  // No check for a following minus is needed, because from_chars takes no sign for an unsigned
  // type.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::uint64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v > max) return std::nullopt;
  return v;
}

// Parsing straight to float avoids rounding twice, and "1e39" fails instead of turning into
// infinity.
std::optional<float> ParseFloat(std::string_view text) { return ParseReal<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseReal<double>(text); }

}  // namespace XmlRecord::detail
