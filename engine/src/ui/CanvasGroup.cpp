#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Selectable.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

namespace {
template <class Fn>
void ForEachGroup(const GameObject& object, Fn&& fn) {
  for (const Transform* t = &object.transformRef(); t; t = t->parentPtr()) {
    bool stop = false;
    for (const auto& c : t->owner()->components()) {
      auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !g->enabled()) continue;
      if (!fn(*g)) return;
      if (g->ignoreParentGroups()) stop = true;
    }
    if (stop) return;
  }
}
}  // namespace

void CanvasGroup::set_alpha(float v) { alpha_ = Mathf::Clamp01(v); }

void CanvasGroup::set_interactable(bool v) {
  if (interactable_ == v) return;
  interactable_ = v;
  NotifySelectables();
}

void CanvasGroup::set_ignoreParentGroups(bool v) {
  if (ignoreParentGroups_ == v) return;
  ignoreParentGroups_ = v;
  NotifySelectables();
}

bool CanvasGroup::IsRaycastLocationValid(Vector2, const Ref<Camera>&) const { return blocksRaycasts_; }

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    if (!g.interactable()) allowed = false;
    return allowed;
  });
  return allowed;
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

void CanvasGroup::NotifySelectables() {
  GameObject* go = owner();
  if (!go || go->IsTemplate()) return;
  for (auto& s : go->GetComponentsInChildren<Selectable>(true))
    if (s) s->OnCanvasGroupChanged();
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
  t.Base<Behaviour>()
      .Property("alpha", &CanvasGroup::alpha, &CanvasGroup::set_alpha)
      .Field("interactable", &CanvasGroup::interactable_)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

ENGINE_TYPE(CanvasGroup) { CanvasGroup::Reflect(t); }

}  // namespace engine
