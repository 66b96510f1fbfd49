#pragma once
// One registration per type serves the content loader, Instantiate's copies and the JSON
// record serialiser: its fields (by name, with aliases), its methods for wired events,
// animation events and SendMessage, and its component traits.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Exception.h"
#include "engine/base/Ref.h"
#include "engine/reflect/EnumNames.h"

namespace engine {

using Json = nlohmann::ordered_json;

class Object;
class GameObject;
class Component;

// A content or record problem, named by file, object path and field.
class ContentError : public Exception {
 public:
  using Exception::Exception;
  const char* TypeName() const noexcept override { return "ContentError"; }
};

// What a field reader needs from its surroundings: where it is (for messages), and how to
// reach objects of the same file and assets.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  [[noreturn]] virtual void Fail(const std::string& problem) const = 0;
  // Resolves a path within the file once every object exists.
  virtual void DeferObject(const std::string& path, std::function<void(GameObject*)> assign) = 0;
  virtual Ref<Object> LoadAsset(const std::string& address, const std::type_info& type) = 0;
  virtual bool AllowsObjectReferences() const { return true; }
  std::string field;  // current field path, maintained by the readers
  // Content fails on a member it does not know; JSON records skip it, as saved data may
  // come from an older or newer version of the record.
  bool ignoreUnknownFields = false;
};

class WriteContext {
 public:
  virtual ~WriteContext() = default;
  [[noreturn]] virtual void Fail(const std::string& problem) const;
  std::string field;
};

// Old handle -> new handle for references inside a copied tree.
class CloneMap {
 public:
  virtual ~CloneMap() = default;
  virtual ObjectHandle Remap(ObjectHandle h) const = 0;
};

enum class ArgKind { None, Int, Float, Bool, String, Object };

struct Argument {
  ArgKind kind = ArgKind::None;
  long long i = 0;
  float f = 0;
  bool b = false;
  std::string s;
  Ref<Object> object;
};

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(void* self, const Argument&)> invoke;
};

struct FieldInfo {
  std::string name;
  std::vector<std::string> aliases;
  std::function<void(void* owner, const Json&, ReadContext&)> read;
  std::function<Json(const void* owner, WriteContext&)> write;
  std::function<void(const void* src, void* dst, const CloneMap&)> copy;
};

class TypeInfo {
 public:
  std::string name;                // registered name, "." between namespaces
  std::type_index type = typeid(void);
  std::type_index base = typeid(void);  // registered base, void when none
  std::function<std::unique_ptr<Object>()> create;  // components only, when constructible
  void* (*upcast)(Object*) = nullptr;               // Object* -> this type's own pointer
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<std::type_index> required;
  bool disallowMultiple = false;
  int executionOrder = 0;
  bool isComponent = false;

  const TypeInfo* Base() const;
  // Own fields after the bases', base first.
  void ForEachField(const std::function<void(const TypeInfo&, const FieldInfo&)>& fn) const;
  const FieldInfo* FindField(std::string_view name, const TypeInfo** owner = nullptr) const;
  const MethodInfo* FindMethod(std::string_view name, const TypeInfo** owner = nullptr) const;
  bool IsA(std::type_index other) const;

  static const TypeInfo* Find(std::type_index type);
  static const TypeInfo* FindByName(std::string_view name);
  static const TypeInfo* Of(const Object& object);
  static TypeInfo& Register(std::type_index type, std::string name);
  static std::string Readable(std::string_view cppName);
};

// The registered name of T, or a readable one when T is not registered.
template <class T>
std::string TypeName() {
  if (auto* info = TypeInfo::Find(typeid(T))) return info->name;
  return TypeInfo::Readable(typeid(T).name());
}

// Serialisation of one field type. Specialised for values, lists, references, records.
template <class T, class Enable = void>
struct FieldCodec;

template <class T>
concept Codable = requires { FieldCodec<T>::Read; };

template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F>
  TypeBuilder& Field(std::string name, F C::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member](void* o, const Json& j, ReadContext& ctx) {
      FieldCodec<F>::Read(j, static_cast<C*>(o)->*member, ctx);
    };
    f.write = [member](const void* o, WriteContext& ctx) {
      return FieldCodec<F>::Write(static_cast<const C*>(o)->*member, ctx);
    };
    f.copy = [member](const void* src, void* dst, const CloneMap& map) {
      FieldCodec<F>::Copy(static_cast<const C*>(src)->*member, static_cast<C*>(dst)->*member, map);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A value reached through a getter and a setter.
  template <class G, class S>
  TypeBuilder& Property(std::string name, G getter, S setter) {
    using V = std::decay_t<std::invoke_result_t<G, const C&>>;
    FieldInfo f;
    f.name = std::move(name);
    f.read = [getter, setter](void* o, const Json& j, ReadContext& ctx) {
      V v = std::invoke(getter, *static_cast<C*>(o));
      FieldCodec<V>::Read(j, v, ctx);
      std::invoke(setter, *static_cast<C*>(o), v);
    };
    f.write = [getter](const void* o, WriteContext& ctx) {
      return FieldCodec<V>::Write(std::invoke(getter, *static_cast<const C*>(o)), ctx);
    };
    f.copy = [getter, setter](const void* src, void* dst, const CloneMap& map) {
      V v = std::invoke(getter, *static_cast<C*>(dst));
      FieldCodec<V>::Copy(std::invoke(getter, *static_cast<const C*>(src)), v, map);
      std::invoke(setter, *static_cast<C*>(dst), v);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // An old serialised name read into the last field added.
  TypeBuilder& Alias(std::string oldName) {
    if (info_.fields.empty()) throw InvalidOperationException("Alias needs a field");
    info_.fields.back().aliases.push_back(std::move(oldName));
    return *this;
  }

  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, C>);
    info_.base = typeid(B);
    return *this;
  }

  template <class R>
  TypeBuilder& Requires() {
    info_.required.push_back(typeid(R));
    return *this;
  }
  TypeBuilder& DisallowMultiple() {
    info_.disallowMultiple = true;
    return *this;
  }
  TypeBuilder& ExecutionOrder(int order) {
    info_.executionOrder = order;
    return *this;
  }

  TypeBuilder& Method(std::string name, void (C::*method)());
  template <class A>
  TypeBuilder& Method(std::string name, void (C::*method)(A));

 private:
  TypeInfo& info_;
};

template <class C>
class TypeRegistrar {
 public:
  TypeRegistrar(const char* cppName, void (*reflect)(TypeBuilder<C>&)) {
    TypeInfo& info = TypeInfo::Register(typeid(C), TypeInfo::Readable(cppName));
    if constexpr (std::is_base_of_v<Object, C>) {
      info.upcast = [](Object* o) -> void* { return static_cast<C*>(o); };
      info.isComponent = std::is_base_of_v<Component, C>;
      if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>)
        info.create = [] { return std::unique_ptr<Object>(new C()); };
    }
    TypeBuilder<C> builder(info);
    reflect(builder);
  }
};

}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
#define ENGINE_TYPE_IMPL(T, fn)                                                        \
  static void fn(::engine::TypeBuilder<T>& t);                                         \
  [[maybe_unused]] static const ::engine::TypeRegistrar<T> ENGINE_CONCAT(fn, _registrar)(#T, &fn); \
  static void fn([[maybe_unused]] ::engine::TypeBuilder<T>& t)
// Registers a component or record type; the block that follows adds its fields:
//   ENGINE_TYPE(StageManager) { t.Base<MonoBehaviour>().Field("_stageContainer", &StageManager::_stageContainer); }
#define ENGINE_TYPE(T) ENGINE_TYPE_IMPL(T, ENGINE_CONCAT(engine_reflect_, __COUNTER__))

#include "engine/reflect/TypeInfo.inl"
