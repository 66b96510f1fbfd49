// XML to record: any document reads as a record, as nothing, or throws the documented
// exception; a record that was read writes and reads back to the same XML.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Exception.h"
#include "pimzu/Extensions/StringExtensions.h"

namespace {

enum class Kind : std::int16_t { A = 1, B = 2 };

struct Item {
  float mantissa = 0;
  std::int64_t exponent = 0;
};

struct Node {
  std::string name;
  bool flag = false;
  int count = 0;
  std::uint32_t mask = 0;
  double ratio = 0;
  Kind kind = Kind::A;
  Item item;
  std::vector<int> numbers;
  std::vector<std::string> words;
  std::vector<Node> children;
};

}  // namespace

template <>
struct XmlMembers<Item> {
  static constexpr std::string_view name = "Item";
  static constexpr auto members =
      std::tuple{XmlMember{"mantissa", &Item::mantissa}, XmlMember{"exponent", &Item::exponent}};
};

template <>
struct XmlMembers<Node> {
  static constexpr std::string_view name = "Node";
  static constexpr auto members = std::tuple{
      XmlMember{"name", &Node::name},       XmlMember{"flag", &Node::flag},       XmlMember{"count", &Node::count},
      XmlMember{"mask", &Node::mask},       XmlMember{"ratio", &Node::ratio},     XmlMember{"kind", &Node::kind},
      XmlMember{"item", &Node::item},       XmlMember{"numbers", &Node::numbers}, XmlMember{"words", &Node::words},
      XmlMember{"children", &Node::children}};
};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::optional<Node> node;
  try {
    node = StringExtensions::XMLToData<Node>(text);
  } catch (const engine::InvalidOperationException&) {
    return 0;
  }
  if (!node) return 0;
  std::string first;
  try {
    first = StringExtensions::DataToXML(*node);
  } catch (const engine::ArgumentException&) {
    return 0;  // a NUL reached a text through a character reference
  }
  const std::optional<Node> again = StringExtensions::XMLToData<Node>(first);
  if (!again || StringExtensions::DataToXML(*again) != first) __builtin_trap();
  return 0;
}
