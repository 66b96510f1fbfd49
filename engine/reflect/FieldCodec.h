#pragma once
// Field codecs: how each field type reads from content JSON, writes to a JSON record and
// copies into an Instantiate'd tree. This header brings in the JSON library: include it
// from the .cpp files that register fields (ENGINE_TYPE with Field or Property) or define
// codecs, not from public headers (see tools/check_layers.py).
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Ref.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

class GameObject;
class Component;

namespace detail {
std::string JsonKind(const Json& j);
double JsonNumber(const Json& j, ReadContext& ctx);
// The shortest text of f read back as a double, so that 0.8f is written as 0.8.
double FloatForJson(float f);
Ref<Component> ComponentOn(GameObject* go, std::type_index type);
void ReadRecord(const TypeInfo& info, void* owner, const Json& j, ReadContext& ctx);
Json WriteRecord(const TypeInfo& info, const void* owner, WriteContext& ctx);
void CopyRecord(const TypeInfo& info, const void* src, void* dst, const CloneMap& map);
const TypeInfo& RecordInfo(std::type_index type, const char* cppName);
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static void Read(const Json& j, bool& v, ReadContext& ctx) {
    if (j.is_boolean()) v = j.get<bool>();
    else if (j.is_number_integer() && (j.get<long long>() == 0 || j.get<long long>() == 1)) v = j.get<long long>() == 1;
    else ctx.Fail("expected a bool, found " + detail::JsonKind(j));
  }
  static Json Write(bool v, WriteContext&) { return v; }
  static void Copy(bool s, bool& d, const CloneMap&) { d = s; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const Json& j, T& v, ReadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected an integer, found " + detail::JsonKind(j));
    if (j.is_number_unsigned()) {
      auto u = j.get<unsigned long long>();
      if (u > static_cast<unsigned long long>(std::numeric_limits<T>::max())) ctx.Fail("integer out of range");
      v = static_cast<T>(u);
      return;
    }
    if (j.is_number_integer()) {
      auto s = j.get<long long>();
      if constexpr (std::is_unsigned_v<T>) {
        if (s < 0) ctx.Fail("integer out of range");
        if (static_cast<unsigned long long>(s) > std::numeric_limits<T>::max()) ctx.Fail("integer out of range");
      } else {
        if (s < static_cast<long long>(std::numeric_limits<T>::min()) ||
            s > static_cast<long long>(std::numeric_limits<T>::max()))
          ctx.Fail("integer out of range");
      }
      v = static_cast<T>(s);
      return;
    }
    // 1.0 and 1e2 are integers too when they are whole and in range.
    double d = j.get<double>();
    if (!(std::floor(d) == d) || d < static_cast<double>(std::numeric_limits<T>::min()) ||
        d > static_cast<double>(std::numeric_limits<T>::max()))
      ctx.Fail("expected an integer in range, found " + j.dump());
    v = static_cast<T>(d);
  }
  static Json Write(T v, WriteContext&) { return v; }
  static void Copy(T s, T& d, const CloneMap&) { d = s; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const Json& j, T& v, ReadContext& ctx) {
    double d = detail::JsonNumber(j, ctx);
    if constexpr (std::is_same_v<T, float>) {
      // From halfway above the largest float on, the value would round to infinity.
      if (std::fabs(d) >= 0x1.ffffffp127) ctx.Fail("number out of range for a float: " + j.dump());
    }
    v = static_cast<T>(d);
  }
  static Json Write(T v, WriteContext& ctx) {
    if (!std::isfinite(v)) ctx.Fail(std::isnan(v) ? "float value is NaN." : "float value is Infinity.");
    if constexpr (std::is_same_v<T, float>) return detail::FloatForJson(v);
    else return static_cast<double>(v);
  }
  static void Copy(T s, T& d, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const Json& j, std::string& v, ReadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a string, found " + detail::JsonKind(j));
    v = j.get<std::string>();
  }
  static Json Write(const std::string& v, WriteContext& ctx);
  static void Copy(const std::string& s, std::string& d, const CloneMap&) { d = s; }
};

// Enumerations as their number; names may be given where EnumNames<E> lists them.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  using U = std::underlying_type_t<E>;
  static void Read(const Json& j, E& v, ReadContext& ctx) {
    if constexpr (EnumNames<E>::defined) {
      if (j.is_string()) {
        auto text = j.get<std::string>();
        for (auto& [value, name] : EnumNames<E>::names)
          if (name == text) {
            v = value;
            return;
          }
        ctx.Fail("unknown value \"" + text + "\"");
      }
    }
    U u{};
    FieldCodec<U>::Read(j, u, ctx);
    v = static_cast<E>(u);
  }
  static Json Write(E v, WriteContext&) { return static_cast<U>(v); }
  static void Copy(E s, E& d, const CloneMap&) { d = s; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const Json& j, std::vector<T>& v, ReadContext& ctx) {
    if (j.is_null()) {
      v.clear();
      return;
    }
    if (!j.is_array()) ctx.Fail("expected a list, found " + detail::JsonKind(j));
    // Read in place: deferred references keep the address of their element.
    v.clear();
    v.resize(j.size());
    std::string base = ctx.field;
    for (std::size_t i = 0; i < j.size(); ++i) {
      ctx.field = base + "[" + std::to_string(i) + "]";
      if constexpr (std::is_same_v<T, bool>) {  // vector<bool> has no element references
        bool b = false;
        FieldCodec<bool>::Read(j[i], b, ctx);
        v[i] = b;
      } else {
        FieldCodec<T>::Read(j[i], v[i], ctx);
      }
    }
    ctx.field = base;
  }
  static Json Write(const std::vector<T>& v, WriteContext& ctx) {
    Json out = Json::array();
    std::string base = ctx.field;
    for (std::size_t i = 0; i < v.size(); ++i) {
      ctx.field = base + "[" + std::to_string(i) + "]";
      out.push_back(FieldCodec<T>::Write(v[i], ctx));
    }
    ctx.field = base;
    return out;
  }
  static void Copy(const std::vector<T>& s, std::vector<T>& d, const CloneMap& map) {
    if constexpr (std::is_same_v<T, bool>) {
      d = s;
    } else {
      d.resize(s.size());
      for (std::size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(s[i], d[i], map);
    }
  }
};

// References: a path inside the same file ("Canvas/Panel/Button"), {"asset": "address"}, or
// null. A component reference takes the first component of that type on the object.
template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(const Json& j, Ref<T>& v, ReadContext& ctx) {
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    if (j.is_object() && j.contains("asset") && j["asset"].is_string()) {
      Ref<Object> asset = ctx.LoadAsset(j["asset"].get<std::string>(), typeid(T));
      v = asset.template As<T>();
      if (!v) ctx.Fail("asset \"" + j["asset"].get<std::string>() + "\" is not a " + TypeName<T>());
      return;
    }
    // Assets (materials, textures, meshes, ...) are only ever named by address.
    constexpr bool isSceneObject =
        std::is_same_v<T, GameObject> || std::is_same_v<T, Object> || std::is_base_of_v<Component, T>;
    if constexpr (!isSceneObject) {
      ctx.Fail("expected {\"asset\": address} or null, found " + detail::JsonKind(j));
    } else {
      ReadObjectPath(j, v, ctx);
    }
  }
  static void ReadObjectPath(const Json& j, Ref<T>& v, ReadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected an object path or {\"asset\": address}, found " + detail::JsonKind(j));
    if (!ctx.AllowsObjectReferences()) ctx.Fail("object references are not allowed here");
    if constexpr (!std::is_same_v<T, GameObject> && !std::is_same_v<T, Object> && !std::is_base_of_v<Component, T>)
      ctx.Fail("a " + TypeName<T>() + " is an asset: expected {\"asset\": address}");
    std::string path = j.get<std::string>();
    std::string field = ctx.field;
    ctx.DeferObject(path, [&, path, field](GameObject* go) {
      if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>) {
        v = Ref<T>(go);
      } else if constexpr (std::is_base_of_v<Component, T>) {
        v = detail::ComponentOn(go, typeid(T)).template As<T>();
        if (!v) {
          ctx.field = field;
          ctx.Fail("object \"" + path + "\" has no " + TypeName<T>());
        }
      }
    });
  }
  static Json Write(const Ref<T>&, WriteContext& ctx) {
    ctx.Fail("object references cannot be written");
    return {};
  }
  static void Copy(const Ref<T>& s, Ref<T>& d, const CloneMap& map);
};

namespace detail {
template <class T>
const TypeInfo& RegisterRecordOnFirstUse() {
  TypeRegistrar<T> registrar(typeid(T).name(), &T::Reflect);
  return *TypeInfo::Find(typeid(T));
}
}  // namespace detail

// Plain records registered with ENGINE_TYPE: a JSON object with their fields by name. A
// class template cannot be registered once per instantiation in a .cpp, so a record may
// instead name `static void Reflect(engine::TypeBuilder<Self>&)`, which registers it at
// first use. A record's hooks run around reading and writing when it has them:
// `void OnBeforeSerialize() const` (mark the fields it refreshes mutable) and
// `void OnAfterDeserialize()`.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_class_v<T> && !std::is_base_of_v<Object, T> && requires { T::kRecord; }>> {
  static const TypeInfo& Info() {
    if constexpr (requires(TypeBuilder<T>& b) { T::Reflect(b); }) {
      static const TypeInfo& info = detail::RegisterRecordOnFirstUse<T>();
      return info;
    } else {
      return detail::RecordInfo(typeid(T), typeid(T).name());
    }
  }
  static void Read(const Json& j, T& v, ReadContext& ctx) {
    detail::ReadRecord(Info(), &v, j, ctx);
    if constexpr (requires(T& r) { r.OnAfterDeserialize(); }) v.OnAfterDeserialize();
  }
  static Json Write(const T& v, WriteContext& ctx) {
    if constexpr (requires(T& r) { r.OnBeforeSerialize(); }) {
      static_assert(requires(const T& r) { r.OnBeforeSerialize(); },
                    "OnBeforeSerialize must be const; mark the fields it refreshes mutable");
      v.OnBeforeSerialize();
    }
    return detail::WriteRecord(Info(), &v, ctx);
  }
  static void Copy(const T& s, T& d, const CloneMap& map) { detail::CopyRecord(Info(), &s, &d, map); }
};

template <class T>
void FieldCodec<Ref<T>>::Copy(const Ref<T>& s, Ref<T>& d, const CloneMap& map) {
  ObjectHandle h = map.Remap(s.handle());
  d = Ref<T>(static_cast<T*>(ObjectRegistry::Resolve(h)));
  if (!d && s) d = s;
}

}  // namespace engine

#include "engine/reflect/MathCodec.h"
