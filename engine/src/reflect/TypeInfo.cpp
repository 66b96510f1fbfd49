#include "engine/reflect/TypeInfo.h"

#include "engine/reflect/FieldCodec.h"

#include <charconv>
#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <unordered_map>

#include "engine/text/Format.h"
#include "engine/text/Utf16.h"

namespace engine {

namespace {
struct TypeTable {
  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
  std::map<std::string, TypeInfo*, std::less<>> byName;
};
TypeTable& Table() {
  static TypeTable t;
  return t;
}
}  // namespace

TypeInfo& TypeInfo::Register(std::type_index type, std::string name) {
  auto& t = Table();
  auto& slot = t.byType[type];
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

std::string TypeInfo::Readable(std::string_view cppName) {
  std::string name(cppName);
  int status = 0;
  if (char* out = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status); out && status == 0) {
    name = out;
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

void TypeInfo::ForEachField(const std::function<void(const TypeInfo&, const FieldInfo&)>& fn) const {
  if (auto* b = Base()) b->ForEachField(fn);
  for (const auto& f : fields) fn(*this, f);
}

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

double FloatForJson(float f) { return std::strtod(ToString(f).c_str(), nullptr); }

const TypeInfo& RecordInfo(std::type_index type, const char* cppName) {
  const TypeInfo* info = TypeInfo::Find(type);
  if (!info) throw InvalidOperationException("record type " + TypeInfo::Readable(cppName) + " is not registered");
  return *info;
}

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

}  // namespace detail

Json FieldCodec<std::string>::Write(const std::string& v, WriteContext& ctx) {
  if (!Utf16::IsValidUtf8(v)) ctx.Fail("text is not valid UTF-8");
  return v;
}

}  // namespace engine
