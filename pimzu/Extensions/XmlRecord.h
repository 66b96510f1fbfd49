#pragma once
// The XML form of plain data records. A record type lists its members once, in a
// specialisation of XmlMembers; the root element carries the type's name and each member is a
// child element holding its value:
//
//   template <> struct XmlMembers<Score> {
//     static constexpr std::string_view name = "Score";
//     static constexpr auto members = std::tuple{XmlMember{"value", &Score::value},
//                                                XmlMember{"owner", &Score::owner}};
//   };
//
// Members may be bool, integers, float, double, enumerations (as numbers), std::string, other
// records and std::vector of any of these. Reading starts from a value-initialised record, so a
// missing element keeps its member's default; unknown elements are skipped.
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace pugi {
struct xml_node_struct;
class xml_document;
}  // namespace pugi

template <class C, class M>
struct XmlMember {
  std::string_view name;
  M C::*pointer;
};
// Spelled out for compilers without deduction for aggregates.
template <class C, class M>
XmlMember(std::string_view, M C::*) -> XmlMember<C, M>;

template <class T>
struct XmlMembers;

template <class T>
concept XmlRecordType = requires {
  { XmlMembers<T>::name } -> std::convertible_to<std::string_view>;
  XmlMembers<T>::members;
};

namespace XmlRecord {

namespace detail {

// Nesting deeper than this (only possible through a record that holds a list of itself) is
// refused rather than followed down the stack.
inline constexpr int MaxDepth = 64;

// One element of the document being written or read.
class Element {
 public:
  explicit Element(pugi::xml_node_struct* node) : node_(node) {}
  explicit operator bool() const { return node_ != nullptr; }

  Element AppendChild(std::string_view name) const;
  // A NUL cannot be written in XML; it throws ArgumentException.
  void SetText(std::string_view text) const;

  std::string_view Name() const;
  // The element's character data (text and CDATA children, joined).
  std::string Text() const;
  Element FirstChild(std::string_view name) const;
  Element FirstChildElement() const;
  Element NextSiblingElement() const;

 private:
  pugi::xml_node_struct* node_;
};

class Document {
 public:
  Document();
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  Element CreateRoot(std::string_view name);
  std::string Save() const;
  // Malformed text, a DOCTYPE, or not exactly one root element throws
  // InvalidOperationException.
  void Load(std::string_view text);
  Element Root() const;

 private:
  std::unique_ptr<pugi::xml_document> doc_;
};

[[noreturn]] void ThrowBadValue(const Element& e, std::string_view what);
[[noreturn]] void ThrowTooDeep();

std::string FormatBool(bool v);
std::string FormatSigned(std::int64_t v);
std::string FormatUnsigned(std::uint64_t v);
std::string FormatFloat(float v);
std::string FormatDouble(double v);
std::optional<bool> ParseBool(std::string_view text);
std::optional<std::int64_t> ParseSigned(std::string_view text, std::int64_t min, std::int64_t max);
std::optional<std::uint64_t> ParseUnsigned(std::string_view text, std::uint64_t max);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T, bool = std::is_enum_v<T>>
struct NumberOf {
  using type = T;
};
template <class T>
struct NumberOf<T, true> {
  using type = std::underlying_type_t<T>;
};

template <class T>
std::string ItemName() {
  if constexpr (std::is_same_v<T, bool>) return "boolean";
  else if constexpr (std::is_same_v<T, std::string>) return "string";
  else if constexpr (std::is_same_v<T, float>) return "float";
  else if constexpr (std::is_same_v<T, double>) return "double";
  else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
    using I = typename NumberOf<T>::type;
    std::string n;
    if constexpr (sizeof(I) == 1) n = "byte";
    else if constexpr (sizeof(I) == 2) n = "short";
    else if constexpr (sizeof(I) == 4) n = "int";
    else n = "long";
    if constexpr (std::is_unsigned_v<I>) n = "unsigned" + std::string(1, static_cast<char>(n[0] - 'a' + 'A')) + n.substr(1);
    return n;
  } else if constexpr (XmlRecordType<T>) return std::string(XmlMembers<T>::name);
  else if constexpr (IsVector<T>::value) {
    std::string item = ItemName<typename T::value_type>();
    item[0] = static_cast<char>(item[0] >= 'a' && item[0] <= 'z' ? item[0] - 'a' + 'A' : item[0]);
    return "ArrayOf" + item;
  } else static_assert(sizeof(T) == 0, "type has no XML form: give it XmlMembers");
}

template <class T>
void Write(const Element& e, const T& value) {
  if constexpr (std::is_same_v<T, bool>) e.SetText(FormatBool(value));
  else if constexpr (std::is_same_v<T, std::string>) e.SetText(value);
  else if constexpr (std::is_same_v<T, float>) e.SetText(FormatFloat(value));
  else if constexpr (std::is_same_v<T, double>) e.SetText(FormatDouble(value));
  else if constexpr (std::is_enum_v<T>) Write(e, static_cast<std::underlying_type_t<T>>(value));
  else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) e.SetText(FormatSigned(value));
  else if constexpr (std::is_integral_v<T>) e.SetText(FormatUnsigned(value));
  else if constexpr (XmlRecordType<T>) {
    std::apply([&](const auto&... m) { (Write(e.AppendChild(m.name), value.*(m.pointer)), ...); },
               XmlMembers<T>::members);
  } else if constexpr (IsVector<T>::value) {
    const std::string item = ItemName<typename T::value_type>();
    for (const auto& v : value) Write(e.AppendChild(item), static_cast<const typename T::value_type&>(v));
  } else {
    static_assert(sizeof(T) == 0, "type has no XML form: give it XmlMembers");
  }
}

template <class T>
void Read(const Element& e, T& value, int depth) {
  if (depth > MaxDepth) ThrowTooDeep();
  if constexpr (std::is_same_v<T, std::string>) {
    value = e.Text();
  } else if constexpr (std::is_same_v<T, bool>) {
    const auto v = ParseBool(e.Text());
    if (!v) ThrowBadValue(e, "boolean");
    value = *v;
  } else if constexpr (std::is_same_v<T, float>) {
    const auto v = ParseFloat(e.Text());
    if (!v) ThrowBadValue(e, "float");
    value = *v;
  } else if constexpr (std::is_same_v<T, double>) {
    const auto v = ParseDouble(e.Text());
    if (!v) ThrowBadValue(e, "double");
    value = *v;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    Read(e, raw, depth);
    value = static_cast<T>(raw);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    const auto v = ParseSigned(e.Text(), std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    if (!v) ThrowBadValue(e, "integer");
    value = static_cast<T>(*v);
  } else if constexpr (std::is_integral_v<T>) {
    const auto v = ParseUnsigned(e.Text(), std::numeric_limits<T>::max());
    if (!v) ThrowBadValue(e, "unsigned integer");
    value = static_cast<T>(*v);
  } else if constexpr (XmlRecordType<T>) {
    std::apply(
        [&](const auto&... m) {
          ((void)[&] {
             if (const Element child = e.FirstChild(m.name)) Read(child, value.*(m.pointer), depth + 1);
           }(),
           ...);
        },
        XmlMembers<T>::members);
  } else if constexpr (IsVector<T>::value) {
    using Item = typename T::value_type;
    const std::string item = ItemName<Item>();
    value.clear();
    for (Element c = e.FirstChildElement(); c; c = c.NextSiblingElement()) {
      if (c.Name() != item) continue;
      Item v{};
      Read(c, v, depth + 1);
      value.push_back(std::move(v));
    }
  } else {
    static_assert(sizeof(T) == 0, "type has no XML form: give it XmlMembers");
  }
}

}  // namespace detail

// The record as an XML document (UTF-8, with a declaration, indented by two spaces).
template <XmlRecordType T>
std::string ToXml(const T& data) {
  detail::Document doc;
  detail::Write(doc.CreateRoot(XmlMembers<T>::name), data);
  return doc.Save();
}

// The record read back from such a document; empty when the root element is another type's.
// Malformed XML, a DOCTYPE, or a value that does not fit its member throws
// InvalidOperationException.
template <XmlRecordType T>
std::optional<T> FromXml(std::string_view xml) {
  detail::Document doc;
  doc.Load(xml);
  const detail::Element root = doc.Root();
  if (root.Name() != XmlMembers<T>::name) return std::nullopt;
  T data{};
  detail::Read(root, data, 0);
  return data;
}

}  // namespace XmlRecord
