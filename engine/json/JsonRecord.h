#pragma once
// The JSON form of plain records (structs with `static constexpr bool kRecord = true;`,
// registered with ENGINE_TYPE or a static Reflect), through the same field registration
// as content loading.
//
// Writing is compact (no spaces, no line breaks), members in declaration order, lists as
// arrays, floats as the shortest text that reads back to the same float; a non-finite float
// or invalid UTF-8 throws ContentError, and nothing is produced.
// Reading accepts any JSON number form (0.8, 8e-1, 1, 1.0) and a leading byte-order mark,
// skips unknown members, keeps defaults for missing ones, reads a missing or null list as
// empty and range-checks integers. Empty or malformed text throws ArgumentException ("JSON
// parse error: ..."); a value of the wrong kind throws ContentError naming the field.
// OnBeforeSerialize / OnAfterDeserialize run when the record has them (see FieldCodec.h).
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/reflect/FieldCodec.h"

namespace engine {

template <class T>
concept JsonRecordType = std::is_class_v<T> && !std::is_base_of_v<Object, T> && requires { T::kRecord; };

namespace detail {
// Records hold values only: references to scene objects or assets are refused.
class RecordReadContext : public ReadContext {
 public:
  RecordReadContext() { ignoreUnknownFields = true; }
  [[noreturn]] void Fail(const std::string& problem) const override;
  void DeferObject(const std::string& path, std::function<void(GameObject*)> assign) override;
  Ref<Object> LoadAsset(const std::string& address, const std::type_info& type) override;
  bool AllowsObjectReferences() const override { return false; }
};
}  // namespace detail

class JsonRecord {
 public:
  template <JsonRecordType T>
  static std::string ToJson(const T& record) {
    WriteContext ctx;
    return Dump(FieldCodec<T>::Write(record, ctx));
  }

  template <JsonRecordType T>
  static T FromJson(std::string_view text) {
    Json j = Parse(text);
    T record{};
    detail::RecordReadContext ctx;
    FieldCodec<T>::Read(j, record, ctx);
    return record;
  }

  // The parse and dump steps on their own, with the rules above.
  static Json Parse(std::string_view text);
  static std::string Dump(const Json& json);
};

}  // namespace engine
