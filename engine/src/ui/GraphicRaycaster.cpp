/*
 * Finds the graphics of one canvas under a pointer position and appends them as raycast results,
 * last drawn first. Raycast walks the hierarchy in drawing order, numbering graphics as it goes,
 * and filters them by rectangle, facing and Graphic::Raycast. Being enabled keeps the raycaster
 * registered with the UISystem, whose list also tells it which nested canvases to leave alone.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Camera.h"
#include "engine/src/ui/ComponentCast.h"
#include "engine/src/ui/UISystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

Ref<Canvas> GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

// Empty for overlay canvases, so Raycast then tests with no camera.
Ref<Camera> GraphicRaycaster::eventCamera() const {
  auto c = canvas();
  if (!c || c->renderMode() == RenderMode::ScreenSpaceOverlay) return {};
  return c->worldCamera();
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) {
  Canvas* cv = canvas().get();
  if (!cv || !cv->isActiveAndEnabled() || !isActiveAndEnabled()) return;
  Ref<Camera> cam = eventCamera();
  Vector2 sp = eventData.position;
  struct Hit {
    Graphic* graphic;
    int depth;
  };
  std::vector<Hit> hits;
  int depth = 0;
  // The other objects with an enabled raycaster on an enabled canvas: nested canvases that
  // answer for themselves.
  std::vector<const GameObject*> nested;
  for (GraphicRaycaster* r : UISystem::Of(owner()->world()).raycasters()) {
    if (r == this || !r->isActiveAndEnabled()) continue;
    auto rc = r->GetComponent<Canvas>();
    if (rc && rc->isActiveAndEnabled()) nested.push_back(r->owner());
  }
  // Drawing order: depth first, siblings in order.
  std::vector<const Transform*> stack{&owner()->transformRef()};
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    GameObject* go = t->owner();
    // Skipping here leaves the children unpushed, so the whole subtree is dropped, both for
    // inactive objects and for nested canvases with their own raycaster.
    if (!go->activeInHierarchy()) continue;
    if (go != owner() && std::find(nested.begin(), nested.end(), go) != nested.end()) continue;
    for (const auto& c : go->components()) {
      auto* g = ui_detail::CastComponent<Graphic>(c.get());
      if (!g) continue;
      // Counted before the filters, so disabled graphics and those that are not raycast targets
      // also take a number.
      ++depth;
      if (!g->isActiveAndEnabled() || !g->raycastTarget()) continue;
      auto* rt = ui_detail::CastComponent<RectTransform>(t);
      if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(*rt, sp, cam)) continue;
      if (ignoreReversedGraphics_) {
        // A graphic turned away from the viewer takes no input.
        if (Camera* c = cam.get()) {
          const Transform& ct = c->owner()->transformRef();
          Vector3 nearPoint = ct.position() + ct.forward() * c->nearClipPlane();
          // A graphic faces the viewer when its forward axis points away from the camera. With the
          // near point at z -9.7 and the graphic at z 0, forward +z gives 9.7 and stays; turned
          // half round it gives -9.7 and is skipped.
          if (Vector3::Dot(t->position() - nearPoint, t->forward()) < 0) continue;
        } else if (Vector3::Dot(Vector3{0, 0, 1}, t->rotation() * Vector3{0, 0, 1}) <= 0) {
          continue;
        }
      }
      if (!g->Raycast(sp, cam)) continue;
      hits.push_back({g, depth});
    }
    // Pushed in reverse because the stack pops the last one first: for children A, B this pushes B
    // then A, so A and its subtree are numbered before B.
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
  }
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.depth > b.depth; });
  Ref<Canvas> root = cv->rootCanvas();
  int renderOrder = UISystem::Of(owner()->world()).RenderOrderOf(*root);
  for (const Hit& h : hits) {
    RaycastResult r;
    r.gameObject = h.graphic->gameObject();
    r.module = Ref<GraphicRaycaster>(this);
    r.depth = h.depth;
    r.sortingLayer = cv->sortingLayerID();
    r.sortingOrder = root->sortingOrder();
    r.renderOrder = renderOrder;
    r.screenPosition = sp;
    if (auto rt = h.graphic->rectTransform()) {
      Vector3 world;
      if (RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, sp, cam, world)) r.worldPosition = world;
      r.worldNormal = rt->rotation() * Vector3{0, 0, -1};
      if (cam) {
        Ray ray = RectTransformUtility::ScreenPointToRay(cam, sp);
        r.distance = Vector3::Distance(ray.origin(), world);
      }
    }
    // Appends without clearing, so several raycasters can fill one list, as
    // EventSystem::RaycastAll does.
    resultAppendList.push_back(r);
  }
}

void GraphicRaycaster::EngineEnable() {
  UISystem::Of(owner()->world()).AddRaycaster(*this);
  MonoBehaviour::EngineEnable();
}

void GraphicRaycaster::EngineDisable() {
  MonoBehaviour::EngineDisable();
  UISystem::Of(owner()->world()).RemoveRaycaster(*this);
}

void GraphicRaycaster::Reflect(TypeBuilder<GraphicRaycaster>& t) {
  t.Base<MonoBehaviour>()
      .Requires<Canvas>()
      .DisallowMultiple()
      .Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics_);
}

ENGINE_TYPE(GraphicRaycaster) { GraphicRaycaster::Reflect(t); }

}  // namespace engine
