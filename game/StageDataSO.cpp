/*
 * Reads the stage list from a JSON file and registers that reader under the asset's type name.
 * Load checks the content as it goes, so an asset it returns has at least one entry, each with a
 * template.
 */
#include "game/StageDataSO.h"

#include "engine/assets/AssetReadContext.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentPack.h"
#include "engine/reflect/TypeInfo.h"
#include "game/Stage.h"

using namespace engine;

std::unique_ptr<StageDataSO> StageDataSO::Load(const std::string& file) {
  Json j = ContentPack::ReadJsonFile(file);
  AssetReadContext ctx(file);
  if (!j.is_object()) ctx.Fail("expected a JSON object, found " + detail::JsonKind(j));
  auto asset = std::make_unique<StageDataSO>();
  // Unknown members are looked for before _stages is required, so a misspelled key is reported by
  // its own name and not as a missing list.
  for (auto it = j.begin(); it != j.end(); ++it) {
    ctx.field = it.key();
    if (it.key() == "name") FieldCodec<std::string>::Read(it.value(), asset->name_, ctx);
    else if (it.key() != "_stages") ctx.Fail("unknown member");
  }
  ctx.field = "_stages";
  if (!j.contains("_stages")) ctx.Fail("missing: the stage list needs at least one stage");
  FieldCodec<std::vector<StageData>>::Read(j["_stages"], asset->_stages, ctx);
  if (asset->_stages.empty()) ctx.Fail("the stage list needs at least one stage");
  for (std::size_t i = 0; i < asset->_stages.size(); ++i) {
    // The index goes into the message: a missing third template is reported as _stages[2].prefab.
    ctx.field = "_stages[" + std::to_string(i) + "].prefab";
    if (!asset->_stages[i].prefab) ctx.Fail("a stage template is missing");
  }
  if (asset->name_.empty()) asset->name_ = "StageDataSO";
  return asset;
}

ENGINE_TYPE(StageDataSO) { t.Field("_stages", &StageDataSO::_stages); }

namespace {
// Only the initializer matters: it registers the loader during static initialization.
[[maybe_unused]] const bool registered = [] {
  Assets::RegisterLoader("StageDataSO", typeid(StageDataSO),
                         [](const std::string& file) -> std::unique_ptr<Object> { return StageDataSO::Load(file); });
  return true;
}();
}  // namespace
