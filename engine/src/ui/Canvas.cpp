#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Camera.h"
#include "engine/src/ui/UISystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

template <>
struct EnumNames<RenderMode> {
  static constexpr bool defined = true;
  static constexpr std::pair<RenderMode, const char*> names[] = {{RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                                                                 {RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
                                                                 {RenderMode::WorldSpace, "WorldSpace"}};
};

void Canvas::set_renderMode(RenderMode mode) {
  renderMode_ = mode;
  if (isActiveAndEnabled()) UISystem::Of(owner()->world()).UpdateCanvas(*this);
}

void Canvas::set_scaleFactor(float v) {
  if (!(v > 0.0f)) return;
  scaleFactor_ = v;
  if (isActiveAndEnabled()) UISystem::Of(owner()->world()).UpdateCanvas(*this);
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = owner()->transformRef().parentPtr(); t; t = t->parentPtr())
    for (const auto& c : t->owner()->components())
      if (auto* canvas = dynamic_cast<const Canvas*>(c.get()); canvas && canvas->enabled()) return false;
  return true;
}

Ref<Canvas> Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (const Transform* t = owner()->transformRef().parentPtr(); t; t = t->parentPtr())
    for (const auto& c : t->owner()->components())
      if (auto* canvas = dynamic_cast<const Canvas*>(c.get()); canvas && canvas->enabled()) root = canvas;
  return Ref<Canvas>(const_cast<Canvas*>(root));
}

Ref<RectTransform> Canvas::rectTransform() const { return transform().As<RectTransform>(); }

void Canvas::ForceUpdateCanvases() {
  if (World* w = World::Find("Canvas.ForceUpdateCanvases")) UISystem::Of(*w).UpdateCanvases();
}

void Canvas::EngineEnable() {
  UISystem& ui = UISystem::Of(owner()->world());
  ui.AddCanvas(*this);
  ui.UpdateCanvas(*this);
}

void Canvas::EngineDisable() { UISystem::Of(owner()->world()).RemoveCanvas(*this); }

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  t.Base<Behaviour>()
      .Requires<RectTransform>()
      .DisallowMultiple()
      .Field("renderMode", &Canvas::renderMode_)
      .Field("sortingOrder", &Canvas::sortingOrder_)
      .Field("overrideSorting", &Canvas::overrideSorting_)
      .Field("sortingLayerID", &Canvas::sortingLayerID_)
      .Field("worldCamera", &Canvas::worldCamera_)
      .Field("planeDistance", &Canvas::planeDistance_)
      .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit_)
      .Field("scaleFactor", &Canvas::scaleFactor_);
}

ENGINE_TYPE(Canvas) { Canvas::Reflect(t); }

}  // namespace engine
