/*
 * Keeps the table of reflected types and the JSON reading, writing and cloning built on it.
 * Register fills the table, and lookups walk from a type to its bases through Base, so a base must
 * be registered too for inherited members to be found. Records and listener lists use those
 * lookups to match JSON names to fields and methods. The context's field path is extended on the
 * way in and put back on the way out, so an error can name the exact place.
 */
#include "engine/reflect/TypeInfo.h"

#include <charconv>
#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <unordered_map>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/text/Format.h"
#include "engine/text/Utf16.h"

namespace engine {

namespace {
// byType owns the entries; byName only points at them. Nothing here removes an entry, so a
// TypeInfo pointer stays good while the table lives.
struct TypeTable {
  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
  std::map<std::string, TypeInfo*, std::less<>> byName;
};
// Built on first use, so it is ready even for a registration that runs during static
// initialisation.
TypeTable& Table() {
  static TypeTable t;
  return t;
}
}  // namespace

TypeInfo& TypeInfo::Register(std::type_index type, std::string name) {
  auto& t = Table();
  auto& slot = t.byType[type];
  // A second registration of a type reuses its entry, so pointers already handed out stay valid.
  if (!slot) slot = std::make_unique<TypeInfo>();
  slot->type = type;
  slot->name = name;
  t.byName[name] = slot.get();
  return *slot;
}

const TypeInfo* TypeInfo::Find(std::type_index type) {
  auto& t = Table();
  auto it = t.byType.find(type);
  return it == t.byType.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeInfo::FindByName(std::string_view name) {
  auto& t = Table();
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : it->second;
}

// Looks up the object's dynamic type, so an unregistered derived type gives null even when its
// base is registered.
const TypeInfo* TypeInfo::Of(const Object& object) { return Find(typeid(object)); }

// Turns a compiler type name into a dotted one: N6engine3Foo3BarE demangles to engine::Foo::Bar
// and ends as Foo.Bar. Text that does not demangle is used as it stands.
std::string TypeInfo::Readable(std::string_view cppName) {
  std::string name(cppName);
  int status = 0;
  if (char* out = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status); out && status == 0) {
    name = out;
    // The demangler allocates with malloc, so the buffer needs free.
    std::free(out);
  }
  for (std::string_view prefix : {"engine::", "class ", "struct "})
    if (name.starts_with(prefix)) name.erase(0, prefix.size());
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name.compare(i, 2, "::") == 0) {
      out += '.';
      ++i;
    } else if (name[i] != ' ') {
      out += name[i];
    }
  }
  return out;
}

const TypeInfo* TypeInfo::Base() const { return base == typeid(void) ? nullptr : Find(base); }

// Base fields come first, root to leaf, which sets the order in which WriteRecord and CopyRecord
// visit them.
void TypeInfo::ForEachField(const std::function<void(const TypeInfo&, const FieldInfo&)>& fn) const {
  if (auto* b = Base()) b->ForEachField(fn);
  for (const auto& f : fields) fn(*this, f);
}

// Starts at this type and moves up, so a field hides one of the same name in a base. owner, when
// wanted, receives the declaring type and is left untouched on a miss.
const FieldInfo* TypeInfo::FindField(std::string_view n, const TypeInfo** owner) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    for (const auto& f : t->fields) {
      bool match = f.name == n;
      for (const auto& a : f.aliases) match = match || a == n;
      if (match) {
        if (owner) *owner = t;
        return &f;
      }
    }
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n, const TypeInfo** owner) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    for (const auto& m : t->methods)
      if (m.name == n) {
        if (owner) *owner = t;
        return &m;
      }
  return nullptr;
}

bool TypeInfo::IsA(std::type_index other) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    if (t->type == other) return true;
  return false;
}

void WriteContext::Fail(const std::string& problem) const {
  throw ContentError(field.empty() ? problem : field + ": " + problem);
}

// ---- codecs ----------------------------------------------------------------------------

namespace detail {

std::string JsonKind(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a bool";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    default: return "an unknown value";
  }
}

double JsonNumber(const Json& j, ReadContext& ctx) {
  if (!j.is_number()) ctx.Fail("expected a number, found " + JsonKind(j));
  return j.get<double>();
}

// Goes through text so the JSON holds the digits ToString prints; 0.1f widened directly to double
// would be 0.10000000149011612.
double FloatForJson(float f) { return std::strtod(ToString(f).c_str(), nullptr); }

// Returns the first component of the type or of one derived from it. The exact comparison comes
// first, so a type missing from the table still matches itself. The Transform is asked for
// separately when the list has none.
Ref<Component> ComponentOn(GameObject* go, std::type_index type) {
  if (!go) return {};
  for (const auto& c : go->components()) {
    const Component& component = *c;
    if (std::type_index(typeid(component)) == type) return Ref<Component>(c.get());
    if (auto* info = TypeInfo::Of(*c); info && info->IsA(type)) return Ref<Component>(c.get());
  }
  if (type == typeid(Transform)) return Ref<Component>(&go->transformRef());
  return {};
}

const TypeInfo& RecordInfo(std::type_index type, const char* cppName) {
  const TypeInfo* info = TypeInfo::Find(type);
  if (!info) throw InvalidOperationException("record type " + TypeInfo::Readable(cppName) + " is not registered");
  return *info;
}

// Fields absent from the JSON keep their value in owner. Paths nest with dots, so a bad key x
// inside pos is reported as pos.x.
void ReadRecord(const TypeInfo& info, void* owner, const Json& j, ReadContext& ctx) {
  if (!j.is_object()) ctx.Fail("expected an object, found " + JsonKind(j));
  std::string base = ctx.field;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const FieldInfo* f = info.FindField(it.key());
    if (!f && ctx.ignoreUnknownFields) continue;
    ctx.field = base.empty() ? it.key() : base + "." + it.key();
    if (!f) ctx.Fail("unknown field");
    f->read(owner, it.value(), ctx);
  }
  ctx.field = base;
}

Json WriteRecord(const TypeInfo& info, const void* owner, WriteContext& ctx) {
  Json out = Json::object();
  std::string base = ctx.field;
  info.ForEachField([&](const TypeInfo&, const FieldInfo& f) {
    ctx.field = base.empty() ? f.name : base + "." + f.name;
    out[f.name] = f.write(owner, ctx);
  });
  ctx.field = base;
  return out;
}

void CopyRecord(const TypeInfo& info, const void* src, void* dst, const CloneMap& map) {
  info.ForEachField([&](const TypeInfo&, const FieldInfo& f) { f.copy(src, dst, map); });
}

// Accepts null, a bare list, or an object with a listeners list, and replaces the previous calls.
// Types and methods are resolved at once, while targets are left to a callback given to
// DeferObject.
void ReadPersistentCalls(const Json& j, std::vector<PersistentCall>& calls, ReadContext& ctx) {
  calls.clear();
  if (j.is_null()) return;
  const Json* list = &j;
  if (j.is_object()) {
    if (!j.contains("listeners")) ctx.Fail("expected {\"listeners\": [...]}");
    list = &j["listeners"];
  }
  if (!list->is_array()) ctx.Fail("expected a list of listeners");
  // Sized before the loop because the deferred callbacks keep references to the elements; calls
  // must not be resized or destroyed before they have run.
  calls.resize(list->size());
  std::string base = ctx.field;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& l = (*list)[i];
    ctx.field = base + "[" + std::to_string(i) + "]";
    if (!l.is_object() || !l.contains("target") || !l["target"].is_string() || !l.contains("method") ||
        !l["method"].is_string())
      ctx.Fail("a listener needs \"target\" (object path) and \"method\" (\"Type.Method\")");
    std::string method = l["method"].get<std::string>();
    // The last dot splits, so Outer.Inner.Run means method Run of type Outer.Inner.
    auto dot = method.rfind('.');
    if (dot == std::string::npos) ctx.Fail("method \"" + method + "\" must be written \"Type.Method\"");
    const TypeInfo* type = TypeInfo::FindByName(method.substr(0, dot));
    if (!type) ctx.Fail("unknown type \"" + method.substr(0, dot) + "\"");
    const TypeInfo* owner = nullptr;
    const MethodInfo* m = type->FindMethod(method.substr(dot + 1), &owner);
    if (!m) ctx.Fail("unknown method \"" + method + "\"");
    PersistentCall& call = calls[i];
    call.method = method;
    call.info = m;
    call.owner = owner;
    if (l.contains("arg")) {
      const Json& a = l["arg"];
      call.argument.kind = m->arg;
      switch (m->arg) {
        case ArgKind::Int: {
          int v = 0;
          FieldCodec<int>::Read(a, v, ctx);
          call.argument.i = v;
          break;
        }
        case ArgKind::Float: FieldCodec<float>::Read(a, call.argument.f, ctx); break;
        case ArgKind::Bool: FieldCodec<bool>::Read(a, call.argument.b, ctx); break;
        case ArgKind::String: FieldCodec<std::string>::Read(a, call.argument.s, ctx); break;
        case ArgKind::Object: FieldCodec<Ref<Object>>::Read(a, call.argument.object, ctx); break;
        case ArgKind::None: ctx.Fail("method \"" + method + "\" takes no argument");
      }
    }
    std::string path = l["target"].get<std::string>();
    // The callback may run after ctx.field has moved on, so it brings its own copy for the error.
    std::string field = ctx.field;
    ctx.DeferObject(path, [&call, &ctx, type, path, field](GameObject* go) {
      call.target = Ref<Object>(ComponentOn(go, type->type).get());
      if (!call.target) {
        ctx.field = field;
        ctx.Fail("object \"" + path + "\" has no " + type->name);
      }
    });
  }
  ctx.field = base;
}

// Copies the calls, then redirects each target, and any object argument, to the handle the clone
// map gives for it. info and owner stay shared, as they describe types.
void CopyPersistentCalls(const std::vector<PersistentCall>& src, std::vector<PersistentCall>& dst,
                         const CloneMap& map) {
  dst = src;
  for (auto& c : dst) {
    c.target = Ref<Object>(ObjectRegistry::Resolve(map.Remap(c.target.handle())));
    if (c.argument.kind == ArgKind::Object)
      c.argument.object = Ref<Object>(ObjectRegistry::Resolve(map.Remap(c.argument.object.handle())));
  }
}

}  // namespace detail

Json FieldCodec<std::string>::Write(const std::string& v, WriteContext& ctx) {
  if (!Utf16::IsValidUtf8(v)) ctx.Fail("text is not valid UTF-8");
  return v;
}

// An argument stored with the listener wins over the one passed in, and a default one stands in
// when there is neither. A call whose target is gone or was never resolved does nothing.
void PersistentCall::Invoke(const Argument* dynamicArg) const {
  Object* t = target.get();
  if (!t || !info || !owner) return;
  static const Argument none;
  const Argument& arg = argument.kind != ArgKind::None ? argument : (dynamicArg ? *dynamicArg : none);
  // owner is the type declaring the method, which may be a base of the type named in the JSON, so
  // the cast goes through it.
  info->invoke(owner->upcast(t), arg);
}

void FieldCodec<Color32>::Read(const Json& j, Color32& v, ReadContext& ctx) {
  if (j.is_string()) {
    Color c;
    if (!ColorUtility::TryParseHtmlString(j.get<std::string>(), c)) ctx.Fail("not a colour: " + j.dump());
    v = Color32(c);
    return;
  }
  const char* names[] = {"r", "g", "b", "a"};
  std::uint8_t* members[] = {&v.r, &v.g, &v.b, &v.a};
  if (j.is_array()) {
    if (j.size() != 4) ctx.Fail("expected 4 numbers");
    for (int i = 0; i < 4; ++i) FieldCodec<std::uint8_t>::Read(j[i], *members[i], ctx);
    return;
  }
  if (!j.is_object()) ctx.Fail("expected a colour, found " + detail::JsonKind(j));
  for (int i = 0; i < 4; ++i)
    if (j.contains(names[i])) FieldCodec<std::uint8_t>::Read(j[names[i]], *members[i], ctx);
}

Json FieldCodec<Color32>::Write(const Color32& v, WriteContext&) {
  return Json{{"r", v.r}, {"g", v.g}, {"b", v.b}, {"a", v.a}};
}

}  // namespace engine

using engine::Behaviour;
using engine::Component;
using engine::MonoBehaviour;
using engine::Transform;

ENGINE_TYPE(Component) {}
ENGINE_TYPE(Transform) { t.Base<Component>(); }
// enabled is registered with its getter and setter, not as a plain field like those added through
// Field.
ENGINE_TYPE(Behaviour) { t.Base<Component>().Property("enabled", &Behaviour::enabled, &Behaviour::set_enabled); }
ENGINE_TYPE(MonoBehaviour) { t.Base<Behaviour>(); }
