/*
 * Reads listener lists from JSON into bound calls, runs such a call with a stored or a passed
 * argument, and copies events between objects. Reading resolves the type and method names at once
 * but defers the target, which is looked up by path through the context. Copying passes object
 * handles through the clone map.
 */
#include "engine/core/Event.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

void PersistentCall::Invoke(const Argument* dynamicArg) const {
  Object* t = target.get();
  if (!t || !info || !owner) return;
  static const Argument none;
  // A stored argument wins over the one passed in; with neither, an empty argument is sent.
  const Argument& arg = argument.kind != ArgKind::None ? argument : (dynamicArg ? *dynamicArg : none);
  // The pointer is converted through the type that FindMethod reported as owner, which need not be
  // the type named in the JSON.
  info->invoke(owner->upcast(t), arg);
}

void PersistentEventCodec::Read(const Json& j, PersistentEvent& event, ReadContext& ctx) {
  std::vector<PersistentCall>& calls = event.persistentCalls();
  calls.clear();
  if (j.is_null()) return;
  const Json* list = &j;
  if (j.is_object()) {
    if (!j.contains("listeners")) ctx.Fail("expected {\"listeners\": [...]}");
    list = &j["listeners"];
  }
  if (!list->is_array()) ctx.Fail("expected a list of listeners");
  // Sized once before the loop, because the deferred callbacks keep references to the elements and
  // later growth would leave them dangling.
  calls.resize(list->size());
  std::string base = ctx.field;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& l = (*list)[i];
    ctx.field = base + "[" + std::to_string(i) + "]";
    if (!l.is_object() || !l.contains("target") || !l["target"].is_string() || !l.contains("method") ||
        !l["method"].is_string())
      ctx.Fail("a listener needs \"target\" (object path) and \"method\" (\"Type.Method\")");
    std::string method = l["method"].get<std::string>();
    // The last dot splits the name, so "A.B.Run" gives type "A.B" and method "Run".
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
    std::string field = ctx.field;
    // The callback holds call and ctx by reference, so both must outlive the deferred lookup; path
    // and field are copied because they end with this iteration.
    ctx.DeferObject(path, [&call, &ctx, type, path, field](GameObject* go) {
      call.target = Ref<Object>(detail::ComponentOn(go, type->type).get());
      if (!call.target) {
        // The loop has moved ctx.field on by now, so the saved field is put back for the error
        // message.
        ctx.field = field;
        ctx.Fail("object \"" + path + "\" has no " + type->name);
      }
    });
  }
  ctx.field = base;
}

Json PersistentEventCodec::Write(const PersistentEvent&, WriteContext& ctx) {
  ctx.Fail("events cannot be written");
  return {};
}

void PersistentEventCodec::Copy(const PersistentEvent& src, PersistentEvent& dst, const CloneMap& map) {
  dst.persistentCalls() = src.persistentCalls();
  for (auto& c : dst.persistentCalls()) {
    // A handle that resolves to nothing leaves the target empty, and Invoke then skips the call.
    c.target = Ref<Object>(ObjectRegistry::Resolve(map.Remap(c.target.handle())));
    if (c.argument.kind == ArgKind::Object)
      c.argument.object = Ref<Object>(ObjectRegistry::Resolve(map.Remap(c.argument.object.handle())));
  }
}

}  // namespace engine
