/*
 * Base behaviour of drawable UI elements: colour and material, tint fades, the default quad mesh,
 * and the check whether a screen point may hit the element. The colour is baked into the mesh
 * vertices, while the tint is kept apart and multiplied in by drawColor. CrossFadeColor sets a
 * fade up and registers it with the UISystem, and StepTint advances it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/src/ui/UISystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

void Graphic::set_color(const Color& value) {
  color_ = value;
  SetVerticesDirty();
}

namespace {
Ref<Material> DefaultMaterialIn(World& world) {
  return world.GetSystem<RendererRegistry>().DefaultMaterial("UI/Default");
}
}  // namespace

Ref<Material> Graphic::material() const { return material_ ? material_ : DefaultMaterialIn(owner()->world()); }

void Graphic::set_material(const Ref<Material>& value) {
  material_ = value;
  SetMaterialDirty();
}

Ref<Material> Graphic::defaultGraphicMaterial() {
  World* w = World::Find("Graphic.defaultGraphicMaterial");
  return w ? DefaultMaterialIn(*w) : Ref<Material>{};
}

// Stops a running fade, which would otherwise overwrite this value at its next step. The vertices
// are not marked dirty because the mesh does not hold the tint.
void Graphic::SetTintColor(const Color& value) {
  tint_ = value;
  tintRunning_ = false;
}

void Graphic::CrossFadeColor(const Color& targetColor, float duration, bool ignoreTimeScale, bool useAlpha,
                             bool useRGB) {
  if (!useRGB && !useAlpha) return;
  Color to = targetColor;
  // Channels left out of the fade take their current tint as target, so they stay unchanged.
  if (!useRGB) {
    to.r = tint_.r;
    to.g = tint_.g;
    to.b = tint_.b;
  }
  if (!useAlpha) to.a = tint_.a;
  GameObject* go = owner();
  // The target is applied at once when the duration is zero, negative or NaN, or when the object
  // is inactive or a template.
  if (!(duration > 0.0f) || !go || !go->activeInHierarchy() || go->IsTemplate()) {
    SetTintColor(to);
    return;
  }
  // Starting from the current tint lets a new fade take over from a running one without a jump.
  tintFrom_ = tint_;
  tintTo_ = to;
  tintElapsed_ = 0;
  tintDuration_ = duration;
  tintRealtime_ = ignoreTimeScale;
  tintRunning_ = true;
  UISystem::Of(go->world()).AddFade(*this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  // The white is ignored, since useRGB is false; only alpha fades.
  CrossFadeColor(Color{1, 1, 1, alpha}, duration, ignoreTimeScale, true, false);
}

bool Graphic::StepTint(float scaledDelta, float unscaledDelta) {
  if (!tintRunning_) return false;
  if (!owner()->activeInHierarchy()) {
    // A fade stops where it is when its object goes inactive.
    tintRunning_ = false;
    return false;
  }
  tintElapsed_ += tintRealtime_ ? unscaledDelta : scaledDelta;
  float p = Mathf::Clamp01(tintElapsed_ / tintDuration_);
  tint_ = Color::Lerp(tintFrom_, tintTo_, p);
  if (p >= 1.0f) tintRunning_ = false;
  return tintRunning_;
}

Color Graphic::drawColor() const {
  Color c = color() * tint_;
  c.a *= CanvasGroup::EffectiveAlpha(*owner());
  return c;
}

Ref<RectTransform> Graphic::rectTransform() const { return transform().As<RectTransform>(); }

// The nearest enabled canvas, starting at the object itself; disabled canvases are passed over,
// and the result is empty when none is found.
Ref<Canvas> Graphic::canvas() const {
  for (const Transform* t = &owner()->transformRef(); t; t = t->parentPtr())
    for (const auto& c : t->owner()->components())
      if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && canvas->enabled()) return Ref<Canvas>(canvas);
  return {};
}

Rect Graphic::GetPixelAdjustedRect() const {
  auto rt = rectTransform();
  return rt ? rt->rect() : Rect{};
}

// Walks from this object up through its ancestors and asks every enabled raycast filter on the
// way; the first one that refuses ends the walk with false.
bool Graphic::Raycast(Vector2 screenPoint, const Ref<Camera>& eventCamera) const {
  if (!isActiveAndEnabled()) return false;
  bool ignoreParentGroups = false;
  std::vector<Ref<Component>> level;
  for (const Transform* t = &owner()->transformRef(); t;) {
    bool continueTraversal = true;
    level.clear();
    // Filters may run arbitrary code, so the components are held as refs and the parent is read
    // beforehand. A component that is gone by its turn is skipped by the null check.
    for (const auto& c : t->owner()->components()) level.emplace_back(c.get());
    const Transform* parent = t->parentPtr();
    for (auto& ref : level) {
      Component* c = ref.get();
      if (!c) continue;
      // A canvas with its own sorting ends the walk after this object, but the object's remaining
      // components are still asked.
      if (auto* cv = dynamic_cast<Canvas*>(c); cv && cv->enabled() && cv->overrideSorting()) continueTraversal = false;
      auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c);
      if (!filter) continue;
      if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->enabled()) continue;
      bool valid = true;
      if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
        // A group that ignores its parents is still asked itself; groups after it are skipped,
        // while filters that are not groups keep their say.
        if (!ignoreParentGroups && group->ignoreParentGroups()) {
          ignoreParentGroups = true;
          valid = filter->IsRaycastLocationValid(screenPoint, eventCamera);
        } else if (!ignoreParentGroups) {
          valid = filter->IsRaycastLocationValid(screenPoint, eventCamera);
        }
      } else {
        valid = filter->IsRaycastLocationValid(screenPoint, eventCamera);
      }
      if (!valid) return false;
    }
    t = continueTraversal ? parent : nullptr;
  }
  return true;
}

void Graphic::PopulateMesh(VertexHelper& vh) {
  vh.Clear();
  OnPopulateMesh(vh);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  Rect r = GetPixelAdjustedRect();
  Color32 c = color();
  vh.Clear();
  vh.AddVert(Vector3{r.xMin(), r.yMin(), 0}, c, Vector2{0, 0});
  vh.AddVert(Vector3{r.xMin(), r.yMax(), 0}, c, Vector2{0, 1});
  vh.AddVert(Vector3{r.xMax(), r.yMax(), 0}, c, Vector2{1, 1});
  vh.AddVert(Vector3{r.xMax(), r.yMin(), 0}, c, Vector2{1, 0});
  // The corners run lower left, upper left, upper right, lower right, so with y up both triangles
  // wind clockwise and share the diagonal from 0 to 2.
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

// The colour goes through its setter, so writing it marks the vertices dirty; raycastTarget and
// material are bound to the members directly.
void Graphic::Reflect(TypeBuilder<Graphic>& t) {
  t.Base<MonoBehaviour>()
      .Requires<RectTransform>()
      .Property("color", &Graphic::color, &Graphic::set_color)
      .Field("raycastTarget", &Graphic::raycastTarget_)
      .Field("material", &Graphic::material_);
}

ENGINE_TYPE(Graphic) { Graphic::Reflect(t); }

}  // namespace engine
