/*
 * Rich text that registers itself with the UI system of its world while enabled. Template objects
 * are skipped in both directions, so adding and removing stay paired.
 */
#include "engine/ui/RichTextWorld.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/src/ui/UISystem.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

void RichTextWorld::EngineEnable() {
  RichTextBase::EngineEnable();
  if (GameObject* go = owner(); go && !go->IsTemplate()) UISystem::Of(go->world()).AddWorldText(*this);
}

void RichTextWorld::EngineDisable() {
  // Removal comes before the base class is disabled, the reverse of the order in EngineEnable.
  if (GameObject* go = owner(); go && !go->IsTemplate()) UISystem::Of(go->world()).RemoveWorldText(*this);
  RichTextBase::EngineDisable();
}

struct RichTextWorldFields {
  static void Reflect(TypeBuilder<RichTextWorld>& t) {
    t.Base<RichTextBase>().Field("faceCamera", &RichTextWorld::faceCamera_);
  }
};

ENGINE_TYPE(RichTextWorld) { RichTextWorldFields::Reflect(t); }

}  // namespace engine
