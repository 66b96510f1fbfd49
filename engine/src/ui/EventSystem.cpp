/*
 * Keeps the selected object, hands input events to an owned pointer module, and merges the hits of
 * the world's raycasters into one list with the topmost first. Enabling registers the object with
 * the world's UISystem; disabling releases the module before unregistering. Selection changes
 * reach the old and new objects through ExecuteEvents.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Camera.h"
#include "engine/src/ui/ExecuteEvents.h"
#include "engine/src/ui/PointerInputModule.h"
#include "engine/src/ui/UISystem.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

EventSystem::EventSystem() : module_(std::make_unique<PointerInputModule>(*this)) {}
EventSystem::~EventSystem() = default;

// Empty when no world is found or the world has no UISystem.
Ref<EventSystem> EventSystem::current() {
  World* w = World::Find("EventSystem.current");
  UISystem* ui = w ? w->FindSystem<UISystem>() : nullptr;
  return ui ? ui->currentEventSystem() : Ref<EventSystem>{};
}

void EventSystem::set_current(const Ref<EventSystem>& value) {
  if (World* w = World::Find("EventSystem.current")) UISystem::Of(*w).SetCurrentEventSystem(value);
}

void EventSystem::SetSelectedGameObject(const Ref<GameObject>& selected) {
  BaseEventData data(Ref<EventSystem>(this));
  SetSelectedGameObject(selected, data);
}

// OnDeselect runs while selected_ still holds the old object, and OnSelect once it holds the new
// one. A handler that calls back in here gets the error and changes nothing, even for the same
// object. Outside a handler, selecting the current object again sends no events.
void EventSystem::SetSelectedGameObject(const Ref<GameObject>& selected, BaseEventData& eventData) {
  if (selecting_) {
    Debug::LogError("Attempting to select " + (selected ? selected->name() : std::string("nothing")) +
                    " while already selecting an object.");
    return;
  }
  if (selected == selected_) return;
  selecting_ = true;
  Ref<GameObject> previous = selected_;
  ExecuteEvents::Execute<IDeselectHandler>(previous, [&](IDeselectHandler& h) { h.OnDeselect(eventData); });
  selected_ = selected;
  ExecuteEvents::Execute<ISelectHandler>(selected_, [&](ISelectHandler& h) { h.OnSelect(eventData); });
  selecting_ = false;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  results.clear();
  UISystem* ui = owner()->world().FindSystem<UISystem>();
  if (!ui) return;
  // Must come before the raycasts: each raycaster copies its root canvas's render order into its
  // results, and the sort below reads it.
  ui->RefreshRenderOrder();
  for (GraphicRaycaster* r : ui->raycasters()) r->Raycast(eventData, results);
  // Across canvases: the camera drawn last, sorting order, then drawing order; inside one,
  // later graphics first.
  auto cameraDepth = [](const RaycastResult& r, float& depth) {
    GraphicRaycaster* m = r.module.get();
    Camera* c = m ? m->eventCamera().get() : nullptr;
    if (c) depth = c->depth();
    return c != nullptr;
  };
  std::stable_sort(results.begin(), results.end(), [&](const RaycastResult& a, const RaycastResult& b) {
    float da = 0, db = 0;
    // Camera depth decides only when both hits come from different raycasters that each have an
    // event camera; otherwise the sorting fields decide.
    if (a.module != b.module && cameraDepth(a, da) && cameraDepth(b, db) && da != db) return da > db;
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.renderOrder != b.renderOrder) return a.renderOrder > b.renderOrder;
    // Each raycaster counts depth from zero, so depths compare only within one module.
    if (a.module == b.module && a.depth != b.depth) return a.depth > b.depth;
    return a.distance < b.distance;
  });
  // Numbered after sorting, so index 0 is the topmost hit.
  for (std::size_t i = 0; i < results.size(); ++i) results[i].index = static_cast<int>(i);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const { return module_->IsPointerOver(pointerId); }

void EventSystem::ProcessInputEvent(const InputEvent& event) { module_->Process(event); }

void EventSystem::EngineEnable() {
  UISystem::Of(owner()->world()).AddEventSystem(*this);
  MonoBehaviour::EngineEnable();
}

void EventSystem::EngineDisable() {
  MonoBehaviour::EngineDisable();
  module_->Release();
  UISystem::Of(owner()->world()).RemoveEventSystem(*this);
}

void EventSystem::Reflect(TypeBuilder<EventSystem>& t) {
  t.Base<MonoBehaviour>().DisallowMultiple().Field("pixelDragThreshold", &EventSystem::pixelDragThreshold_);
}

ENGINE_TYPE(EventSystem) { EventSystem::Reflect(t); }

}  // namespace engine
