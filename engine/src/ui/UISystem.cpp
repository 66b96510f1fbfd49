/*
 * Keeps per-world lists of references to UI components and drives them from the frame and input
 * hooks. Components come and go through the Add and Remove methods, and entries whose object is
 * gone are skipped or pruned as the lists are used. UpdateCanvases fits the active root canvases
 * first and then runs the layout groups, so layout works from current sizes. Render order is a
 * separate snapshot: RefreshRenderOrder must run before RenderOrderOf reflects a changed
 * hierarchy. Input events go to the first active event system, so the order of that list decides
 * which one is current.
 */
#include "engine/src/ui/UISystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/screen/Screen.h"
#include "engine/src/render/DrawKinds.h"
#include "engine/src/ui/CanvasRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextWorld.h"

namespace engine {

namespace {
// Adding an item twice keeps its first place, so registration is repeatable and the order stable.
template <class T>
void Add(std::vector<Ref<T>>& list, T& item) {
  Ref<T> r(&item);
  for (auto& x : list)
    if (x == r) return;
  list.push_back(r);
}
template <class T>
void Remove(std::vector<Ref<T>>& list, T& item) {
  // Sweeps out dead references along with the item.
  std::erase_if(list, [&](const Ref<T>& x) { return !x || x.get() == &item; });
}
}  // namespace

void UISystem::AddCanvas(Canvas& c) { Add(canvases_, c); }
void UISystem::RemoveCanvas(Canvas& c) { Remove(canvases_, c); }
void UISystem::AddRaycaster(GraphicRaycaster& r) { Add(raycasters_, r); }
void UISystem::RemoveRaycaster(GraphicRaycaster& r) { Remove(raycasters_, r); }
void UISystem::AddEventSystem(EventSystem& e) { Add(eventSystems_, e); }
void UISystem::RemoveEventSystem(EventSystem& e) { Remove(eventSystems_, e); }
void UISystem::AddLayoutGroup(LayoutGroup& g) { Add(layoutGroups_, g); }
void UISystem::RemoveLayoutGroup(LayoutGroup& g) { Remove(layoutGroups_, g); }
void UISystem::AddJoystick(Joystick& j) { Add(joysticks_, j); }
void UISystem::RemoveJoystick(Joystick& j) { Remove(joysticks_, j); }
void UISystem::AddFade(Graphic& g) { Add(fading_, g); }
void UISystem::AddWorldText(RichTextWorld& t) { Add(worldTexts_, t); }
void UISystem::RemoveWorldText(RichTextWorld& t) { Remove(worldTexts_, t); }

UISystem& UISystem::Of(World& world) {
  UISystem& ui = world.GetSystem<UISystem>();
  if (!ui.hooked_) {
    // Raised before the hooks are installed, so a nested call to Of would not register the
    // listener a second time.
    ui.hooked_ = true;
    world.GetSystem<InputSystem>().AddListener(&ui);
    DrawKinds::Use<CanvasRenderer>(world);
  }
  return ui;
}

UISystem* UISystem::Current() {
  World* w = World::Find(nullptr);
  return w ? w->FindSystem<UISystem>() : nullptr;
}

Ref<EventSystem> UISystem::currentEventSystem() {
  for (auto& e : eventSystems_)
    if (e && e->isActiveAndEnabled()) return e;
  return {};
}

void UISystem::SetCurrentEventSystem(const Ref<EventSystem>& es) {
  // Moves the event system to the front, where currentEventSystem looks first. If it is inactive,
  // the next active one still answers; an empty argument only prunes dead entries.
  std::erase_if(eventSystems_, [&](const Ref<EventSystem>& x) { return !x || x == es; });
  if (es) eventSystems_.insert(eventSystems_.begin(), es);
}

std::vector<GraphicRaycaster*> UISystem::raycasters() {
  std::vector<GraphicRaycaster*> out;
  // The result holds plain pointers, which do not notice a destroyed object, so use it at once and
  // do not store it.
  for (auto& r : raycasters_)
    if (GraphicRaycaster* p = r.get(); p && p->isActiveAndEnabled()) out.push_back(p);
  return out;
}

void UISystem::UpdateCanvas(Canvas& canvas) {
  if (!canvas.isRootCanvas()) return;
  float scale = canvas.scaleFactor_;
  auto scaler = canvas.GetComponent<CanvasScaler>();
  Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  if (scaler && scaler->isActiveAndEnabled()) scale = scaler->ScaleFactorFor(screen);
  // Written as a negation so that NaN fails the test too. Zero, negative, NaN and infinite scales
  // become 1, because the size below is divided by the scale.
  if (!(scale > 0.0f) || scale == Mathf::Infinity) scale = 1;
  canvas.scaleFactor_ = scale;
  // A world-space canvas keeps its own size and place; only its scale factor is updated.
  if (canvas.renderMode() == RenderMode::WorldSpace) return;
  auto rt = canvas.rectTransform();
  if (!rt) return;
  // A screen canvas covers the screen: pixels = units × scale, origin bottom-left.
  // Written only on a change, so nothing moves (or counts as moved) in a steady frame.
  if (!rt->anchorMin().Equals(Vector2::zero)) rt->set_anchorMin(Vector2::zero);
  if (!rt->anchorMax().Equals(Vector2::zero)) rt->set_anchorMax(Vector2::zero);
  if (!rt->pivot().Equals(Vector2{0.5f, 0.5f})) rt->set_pivot(Vector2{0.5f, 0.5f});
  // With both anchors on one point, sizeDelta is the full size. A 1920 by 1080 screen at scale 2
  // gives 960 by 540 units.
  Vector2 size{screen.x / scale, screen.y / scale};
  if (!rt->sizeDelta().Equals(size)) rt->set_sizeDelta(size);
  Camera* cam = canvas.renderMode() == RenderMode::ScreenSpaceCamera ? canvas.worldCamera().get() : nullptr;
  if (cam) {
    // planeDistance in front of the camera, filling its view.
    const Transform& ct = cam->owner()->transformRef();
    float d = canvas.planeDistance();
    // The visible height at distance d sets the world size of one canvas unit. A 90 degree view at
    // distance 100 is 200 high, so a canvas 1000 units tall gets a unit of 0.2.
    float viewHeight = cam->orthographic() ? 2.0f * cam->orthographicSize()
                                           : 2.0f * d * Mathf::Tan(cam->fieldOfView() * Mathf::Deg2Rad * 0.5f);
    float unit = size.y > 0 ? viewHeight / size.y : 1.0f;
    Vector3 pos = ct.position() + ct.forward() * d;
    if (!rt->position().Equals(pos)) rt->set_position(pos);
    if (!rt->rotation().Equals(ct.rotation())) rt->set_rotation(ct.rotation());
    Vector3 s{unit, unit, unit};
    if (!rt->localScale().Equals(s)) rt->set_localScale(s);
    return;
  }
  // The pivot is the center, so half the screen size puts the bottom-left corner at the origin.
  Vector3 pos{screen.x * 0.5f, screen.y * 0.5f, 0};
  if (!rt->localPosition().Equals(pos)) rt->set_localPosition(pos);
  Vector3 s{scale, scale, scale};
  if (!rt->localScale().Equals(s)) rt->set_localScale(s);
  if (!rt->localRotation().Equals(Quaternion::identity)) rt->set_localRotation(Quaternion::identity);
}

void UISystem::RefreshRenderOrder() {
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  // Root canvases in hierarchy order: by their root's place among the roots (creation
  // order), then by sibling indices down to the canvas.
  renderOrder_.clear();
  std::vector<std::pair<std::vector<int>, const Canvas*>> keyed;
  for (auto& c : canvases_) {
    if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    std::vector<int> key;
    const Transform* t = &c->owner()->transformRef();
    // Climbs from the canvas to its root, adds a placeholder for the root, then reverses, so keys
    // compare from the top down. Child 2 of child 1 under root 3 ends up as {3, 1, 2}, after {3}
    // for a canvas on the root itself.
    for (; t->parentPtr(); t = t->parentPtr()) key.push_back(t->GetSiblingIndex());
    key.push_back(0);
    std::reverse(key.begin(), key.end());
    keyed.emplace_back(std::move(key), c.get());
  }
  // A lone canvas needs no sorting, which saves the walk over all objects.
  if (keyed.size() > 1) {
    int rootIndex = 0;
    for (GameObject* go : world_.objects()) {
      // Only parentless objects advance rootIndex.
      if (go->transformRef().parentPtr()) continue;
      for (auto& [key, c] : keyed)
        if (c->owner()->transformRef().root().get() == &go->transformRef()) key.front() = rootIndex;
      ++rootIndex;
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  }
  for (std::size_t i = 0; i < keyed.size(); ++i) renderOrder_.emplace_back(keyed[i].second, static_cast<int>(i));
}

void UISystem::UpdateCanvases() {
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  // By index: nothing here adds canvases, and a steady frame allocates nothing.
  for (std::size_t i = 0; i < canvases_.size(); ++i)
    if (Canvas* c = canvases_[i].get(); c && c->isActiveAndEnabled()) UpdateCanvas(*c);
  RunLayout();
}

int UISystem::RenderOrderOf(const Canvas& rootCanvas) const {
  for (auto& [c, order] : renderOrder_)
    if (c == &rootCanvas) return order;
  // A canvas absent from the last refresh shares place 0 with the first one.
  return 0;
}

void UISystem::RunLayout() {
  std::erase_if(layoutGroups_, [](const Ref<LayoutGroup>& g) { return !g; });
  if (layoutGroups_.empty()) return;
  // Outer groups first: a group sizes the children an inner group lays out in.
  auto depth = [](const LayoutGroup& g) {
    int d = 0;
    for (const Transform* t = &g.owner()->transformRef(); t; t = t->parentPtr()) ++d;
    return d;
  };
  // A member rather than a local, so its storage is reused from frame to frame.
  layoutScratch_.clear();
  for (auto& g : layoutGroups_)
    if (g->isActiveAndEnabled()) layoutScratch_.emplace_back(depth(*g), g);
  // Stable, so groups at equal depth keep their registration order.
  std::stable_sort(layoutScratch_.begin(), layoutScratch_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Runs over copied references, so changes to layoutGroups_ during ApplyLayout do not disturb the
  // loop.
  for (auto& entry : layoutScratch_)
    if (Ref<LayoutGroup>& g = entry.second) World::Guard([&] { g->ApplyLayout(); });
}

void UISystem::AfterUpdate() {
  if (fading_.empty()) return;
  const float scaled = world_.time().deltaTime;
  const float unscaled = world_.time().unscaledDeltaTime;
  // A false result from StepTint takes the graphic off the list until AddFade puts it back.
  std::erase_if(fading_, [&](const Ref<Graphic>& g) { return !g || !g->StepTint(scaled, unscaled); });
}

void UISystem::OnInputEvent(const InputEvent& event) {
  if (Ref<EventSystem> es = currentEventSystem()) es->ProcessInputEvent(event);
}

void UISystem::OnInputEnd() {
  std::erase_if(joysticks_, [](const Ref<Joystick>& j) { return !j; });
  // Reads the size anew each turn, so the loop stays valid if UpdateKeyboard leads to joysticks
  // being added or removed.
  for (std::size_t i = 0; i < joysticks_.size(); ++i)
    if (Joystick* j = joysticks_[i].get(); j && j->isActiveAndEnabled()) World::Guard([&] { j->UpdateKeyboard(); });
}

}  // namespace engine
