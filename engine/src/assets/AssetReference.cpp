/*
 * Reads an asset reference from null, a GUID string or an object whose sole member is "guid", and
 * writes it as a plain GUID string. Null resets the reference to a default one.
 */
#include "engine/assets/AssetReference.h"

#include "engine/reflect/FieldCodec.h"

namespace engine {

void FieldCodec<AssetReference>::Read(const Json& j, AssetReference& v, ReadContext& ctx) {
  if (j.is_null()) {
    v = AssetReference();
    return;
  }
  const Json* guid = &j;
  if (j.is_object()) {
    if (j.size() != 1 || !j.contains("guid")) ctx.Fail("expected a GUID or {\"guid\": GUID}");
    guid = &j["guid"];
  }
  if (!guid->is_string()) ctx.Fail("expected a GUID string, found " + detail::JsonKind(*guid));
  v = AssetReference(guid->get<std::string>());
}

Json FieldCodec<AssetReference>::Write(const AssetReference& v, WriteContext&) { return Json(v.AssetGUID()); }

}  // namespace engine
