#include "engine/core/World.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/core/GUIEvent.h"
#include "engine/core/Messaging.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
World* current = nullptr;
}

World::World(std::shared_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_shared<ManualClock>()),
      routines_(std::make_unique<RoutineScheduler>(*this)) {
  previous_ = current;
  current = this;
  lastReal_ = clock_->RealSeconds();
  // The damping helpers' default step is the running world's frame time.
  Mathf::DefaultDeltaTime = [] { return World::Require().time_.deltaTime; };
  time_.realtimeSinceStartup = 0;
}

World::~World() {
  World* saved = current;
  current = this;
  // Everything goes, persistent objects and templates too, with their hooks.
  std::vector<ObjectHandle> roots;
  for (GameObject* go : objectOrder_)
    if (!go->transformRef().parentPtr()) roots.push_back(go->handle());
  for (auto h : roots)
    if (auto* go = static_cast<GameObject*>(ObjectRegistry::Resolve(h))) DestroyNow(go);
  routines_.reset();
  owned_.clear();
  objectOrder_.clear();
  systems_.clear();
  // Moved out first: an asset's destructor may release others.
  auto assets = std::move(assets_);
  assets.clear();
  assets_.clear();
  current = saved == this ? previous_ : saved;
}

World* World::Current() { return current; }

World* World::Find(const char* caller) {
  World* world = World::Current();
  if (!world && caller) Debug::LogError(std::string(caller) + ": no world is running");
  return world;
}

World& World::Require() {
  if (World* world = Find(nullptr)) return *world;
  throw InvalidOperationException("no world is running");
}

void World::MakeCurrent() { current = this; }

// ---- objects ---------------------------------------------------------------------------

Ref<GameObject> World::CreateGameObject(std::string name, Residence residence) {
  auto* go = new GameObject(*this, std::move(name), residence);
  Register(go);
  return Ref<GameObject>(go);
}

void World::Register(GameObject* go) {
  owned_.emplace_back(go);
  objectOrder_.push_back(go);
}

void World::ComponentAdded(Component& c, const TypeInfo* type) {
  if (auto* mb = dynamic_cast<MonoBehaviour*>(&c)) {
    mb->executionOrder_ = type ? type->executionOrder : 0;
    mb->order_ = ++behaviourSeq_;
    auto pos = std::upper_bound(behaviours_.begin(), behaviours_.end(), mb, [](MonoBehaviour* a, ObjectHandle h) {
      auto* b = static_cast<MonoBehaviour*>(ObjectRegistry::Resolve(h));
      if (!b) return false;
      return a->executionOrder_ < b->executionOrder_ ||
             (a->executionOrder_ == b->executionOrder_ && a->order_ < b->order_);
    });
    behaviours_.insert(pos, mb->handle());
  }
  GameObject& go = *c.owner();
  if (constructing_ > 0 || go.IsTemplate() || !go.activeInHierarchy()) return;
  ObjectHandle h = c.handle();
  c.awoken_ = true;
  Guard([&] { c.EngineAwake(); });
  if (ObjectRegistry::Resolve(h) && c.SelfEnabled() && go.activeInHierarchy()) EnableComponent(c);
}

void World::EnableComponent(Component& c) {
  if (c.enableCalled_) return;
  c.enableCalled_ = true;
  ObjectHandle h = c.handle();
  Guard([&] { c.EngineEnable(); });
  if (!ObjectRegistry::Resolve(h)) return;
  if (auto* mb = dynamic_cast<MonoBehaviour*>(&c); mb && !mb->started_ && !mb->startQueued_) {
    mb->startQueued_ = true;
    pendingStart_.push_back(h);
  }
}

void World::DisableComponent(Component& c) {
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  Guard([&] { c.EngineDisable(); });
}

void World::OnBehaviourEnabledChanged(Component& c) {
  GameObject& go = *c.owner();
  if (constructing_ > 0 || go.IsTemplate() || !go.activeInHierarchy() || !c.awoken_ || go.removing_) return;
  if (c.SelfEnabled()) EnableComponent(c);
  else DisableComponent(c);
}

void World::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (std::size_t i = out.size() - 1; i < out.size(); ++i)
    for (Transform* c : out[i]->transformRef().children()) out.push_back(c->owner());
}

void World::AwakeAndEnable(GameObject& go) {
  ScratchPool<ObjectHandle>::Lease snapshot(handleScratch_);
  for (auto& c : go.components_) snapshot->push_back(c->handle());
  ObjectHandle self = go.handle();
  for (auto h : *snapshot) {
    if (!ObjectRegistry::Resolve(self) || !go.activeInHierarchy_) return;
    auto* c = static_cast<Component*>(ObjectRegistry::Resolve(h));
    if (!c) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      Guard([&] { c->EngineAwake(); });
      if (!ObjectRegistry::Resolve(h) || !ObjectRegistry::Resolve(self) || !go.activeInHierarchy_) continue;
    }
    if (c->SelfEnabled()) EnableComponent(*c);
  }
}

void World::OnActivated(GameObject& root) {
  ScratchPool<ObjectHandle>::Lease turnedOn(handleScratch_);
  {
    ScratchPool<GameObject*>::Lease tree(objectScratch_);
    CollectSubtree(root, *tree);
    for (GameObject* go : *tree) {
      Transform* p = go->transformRef().parentPtr();
      bool now = go->activeSelf_ && (!p || p->owner()->activeInHierarchy_);
      if (now && !go->activeInHierarchy_) turnedOn->push_back(go->handle());
      go->activeInHierarchy_ = now;
    }
  }
  if (constructing_ > 0) return;
  for (auto h : *turnedOn) {
    auto* go = static_cast<GameObject*>(ObjectRegistry::Resolve(h));
    if (go && go->activeInHierarchy_ && !go->IsTemplate()) AwakeAndEnable(*go);
  }
}

void World::ActivateBuiltTree(GameObject& root) {
  std::vector<GameObject*> tree;
  CollectSubtree(root, tree);
  for (GameObject* go : tree) {
    Transform* p = go->transformRef().parentPtr();
    go->activeInHierarchy_ = go->activeSelf_ && (!p || p->owner()->activeInHierarchy_);
  }
  if (constructing_ > 0 || root.IsTemplate()) return;
  std::vector<ObjectHandle> handles;
  for (GameObject* go : tree) handles.push_back(go->handle());
  for (auto h : handles) {
    auto* go = static_cast<GameObject*>(ObjectRegistry::Resolve(h));
    if (go && go->activeInHierarchy_) AwakeAndEnable(*go);
  }
}

void World::OnDeactivated(GameObject& root) {
  ScratchPool<ObjectHandle>::Lease turnedOff(handleScratch_);
  {
    ScratchPool<GameObject*>::Lease tree(objectScratch_);
    CollectSubtree(root, *tree);
    for (GameObject* go : *tree) {
      Transform* p = go->transformRef().parentPtr();
      bool now = go->activeSelf_ && (!p || p->owner()->activeInHierarchy_);
      if (!now && go->activeInHierarchy_) turnedOff->push_back(go->handle());
      go->activeInHierarchy_ = now;
    }
  }
  for (auto h : *turnedOff) {
    auto* go = static_cast<GameObject*>(ObjectRegistry::Resolve(h));
    if (!go) continue;
    routines_->StopAllHostedBy(go);
    ScratchPool<ObjectHandle>::Lease snapshot(handleScratch_);
    for (auto& c : go->components_) snapshot->push_back(c->handle());
    for (auto ch : *snapshot)
      if (auto* c = static_cast<Component*>(ObjectRegistry::Resolve(ch))) DisableComponent(*c);
  }
}

void World::SetResidence(GameObject& root, Residence r) {
  ScratchPool<GameObject*>::Lease tree(objectScratch_);
  CollectSubtree(root, *tree);
  for (GameObject* go : *tree) go->residence_ = r;
}

void World::DontDestroyOnLoad(GameObject* go) {
  Transform* t = &go->transformRef();
  while (t->parentPtr()) t = t->parentPtr();
  if (t->owner()->IsTemplate()) return;
  SetResidence(*t->owner(), Residence::Persistent);
}

// ---- destruction -----------------------------------------------------------------------

void World::Destroy(Object* object) {
  if (object->destroyPending_) return;
  if (dynamic_cast<Transform*>(object)) {
    Debug::LogError("Destroying the transform component is not permitted. Destroy the GameObject instead.");
    return;
  }
  object->destroyPending_ = true;
  destroyQueue_.push_back(object->handle());
}

void World::DestroyImmediate(Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyNow(go);
  } else if (dynamic_cast<Transform*>(object)) {
    Debug::LogError("Destroying the transform component is not permitted. Destroy the GameObject instead.");
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    DestroyComponentNow(c);
  } else if (!DropAsset(object)) {
    Debug::LogError("Destroying assets is not permitted to avoid data loss.");
  }
}

Ref<Object> World::AdoptAsset(std::unique_ptr<Object> asset, bool counted) {
  if (!asset) return {};
  Object* raw = asset.get();
  OwnedAsset& entry = assets_[raw->handle().index];
  entry.object = std::move(asset);
  entry.counted = counted;
  return Ref<Object>(raw);
}

void World::RetainAsset(ObjectHandle h) {
  auto it = assets_.find(h.index);
  if (it != assets_.end() && it->second.object->handle() == h) ++it->second.holders;
}

void World::ReleaseAsset(ObjectHandle h) {
  auto it = assets_.find(h.index);
  if (it == assets_.end() || it->second.object->handle() != h) return;
  if (it->second.holders > 0) --it->second.holders;
  if (it->second.counted && it->second.holders == 0) {
    auto gone = std::move(it->second.object);
    assets_.erase(it);
  }
}

bool World::OwnsAsset(ObjectHandle h) const {
  auto it = assets_.find(h.index);
  return it != assets_.end() && it->second.object->handle() == h;
}

bool World::DropAsset(Object* object) {
  auto it = assets_.find(object->handle().index);
  if (it == assets_.end() || it->second.object.get() != object) return false;
  auto gone = std::move(it->second.object);
  assets_.erase(it);
  return true;
}

void World::DestroyComponentNow(Component* c) {
  GameObject* go = c->owner();
  if (go->removing_) return;
  ObjectHandle h = c->handle();
  routines_->StopAllOf(h);
  DisableComponent(*c);
  if (!ObjectRegistry::Resolve(h)) return;
  bool isMono = dynamic_cast<MonoBehaviour*>(c) != nullptr;
  if (!isMono || c->awoken_) Guard([&] { c->EngineDestroy(); });
  if (!ObjectRegistry::Resolve(h)) return;
  auto it = std::find_if(go->components_.begin(), go->components_.end(), [c](auto& p) { return p.get() == c; });
  if (it != go->components_.end()) go->components_.erase(it);
  behavioursDirty_ = true;
}

void World::DestroyNow(GameObject* root) {
  if (root->removing_) return;
  std::vector<GameObject*> tree;
  CollectSubtree(*root, tree);
  for (GameObject* go : tree) go->removing_ = true;
  std::vector<ObjectHandle> handles;
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) handles.push_back((*it)->handle());
  // Children first: disable, then destroy hooks.
  for (auto h : handles) {
    auto* go = static_cast<GameObject*>(ObjectRegistry::Resolve(h));
    if (!go) continue;
    routines_->StopAllHostedBy(go);
    std::vector<ObjectHandle> comps;
    for (auto& c : go->components_) comps.push_back(c->handle());
    for (auto ch : comps)
      if (auto* c = static_cast<Component*>(ObjectRegistry::Resolve(ch))) DisableComponent(*c);
    for (auto ch : comps) {
      auto* c = static_cast<Component*>(ObjectRegistry::Resolve(ch));
      if (!c) continue;
      bool isMono = dynamic_cast<MonoBehaviour*>(c) != nullptr;
      if (!isMono || c->awoken_) Guard([&] { c->EngineDestroy(); });
    }
  }
  if (Transform* p = root->transformRef().parentPtr()) std::erase(p->children_, &root->transformRef());
  root->transformRef().parent_ = nullptr;
  std::erase_if(objectOrder_, [](GameObject* go) { return go->removing_; });
  // Deleting runs component destructors; the vector must not be touched meanwhile.
  std::vector<std::unique_ptr<GameObject>> dying;
  for (auto& p : owned_)
    if (p && p->removing_) dying.push_back(std::move(p));
  std::erase_if(owned_, [](auto& p) { return !p; });
  for (auto& go : dying) go->transformRef().children_.clear();
  dying.clear();
  behavioursDirty_ = true;
}

void World::ProcessDestroys() {
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto h : queue) {
      Object* o = ObjectRegistry::Resolve(h);
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) DestroyNow(go);
      else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
      else if (!DropAsset(o)) o->destroyPending_ = false;  // a loaded asset stays
    }
  }
  if (behavioursDirty_) {
    std::erase_if(behaviours_, [](ObjectHandle h) { return ObjectRegistry::Resolve(h) == nullptr; });
    behavioursDirty_ = false;
  }
}

// ---- copies ----------------------------------------------------------------------------

namespace {
class HandleMap : public CloneMap {
 public:
  std::unordered_map<std::uint32_t, ObjectHandle> map;
  ObjectHandle Remap(ObjectHandle h) const override {
    auto it = map.find(h.index);
    if (it == map.end()) return h;
    return ObjectRegistry::Resolve(h) ? it->second : h;
  }
};
}  // namespace

Ref<GameObject> World::Instantiate(GameObject& original, Transform* parent, bool keepWorld, const Vector3* position,
                                   const Quaternion* rotation) {
  Residence residence = parent ? parent->owner()->residence() : Residence::Scene;
  if (residence == Residence::Template) residence = Residence::Template;
  HandleMap map;
  std::vector<std::pair<Component*, Component*>> pairs;
  GameObject* copyRoot = nullptr;
  {
    ConstructionScope scope(*this);
    // Objects first (pre-order), so references to any of them can be remapped.
    std::vector<std::pair<GameObject*, GameObject*>> objects;
    std::vector<GameObject*> tree;
    CollectSubtree(original, tree);
    for (GameObject* src : tree) {
      auto* dst = new GameObject(*this, src == &original ? src->name() + "(Clone)" : src->name(), residence);
      Register(dst);
      dst->layer_ = src->layer_;
      dst->tag_ = src->tag_;
      dst->activeSelf_ = src->activeSelf_;
      dst->activeInHierarchy_ = false;
      dst->hideFlags = src->hideFlags;
      map.map[src->handle().index] = dst->handle();
      if (const TypeInfo* kind = TypeInfo::Of(*src->transform_); kind && kind->type != typeid(Transform)) {
        dst->ReplaceTransform(*kind);
        pairs.emplace_back(src->transform_, dst->transform_);
      }
      map.map[src->transform_->handle().index] = dst->transform_->handle();
      Transform& st = *src->transform_;
      Transform& dt = *dst->transform_;
      dt.localPosition_ = st.localPosition_;
      dt.localRotation_ = st.localRotation_;
      dt.localScale_ = st.localScale_;
      if (src != &original) {
        GameObject* dstParent = static_cast<GameObject*>(ObjectRegistry::Resolve(map.map.at(st.parent_->owner()->handle().index)));
        dt.parent_ = dstParent->transform_;
        dstParent->transform_->children_.push_back(&dt);
      } else {
        copyRoot = dst;
      }
      objects.emplace_back(src, dst);
    }
    for (auto& [src, dst] : objects) {
      for (std::size_t i = 1; i < src->components_.size(); ++i) {
        Component* sc = src->components_[i].get();
        const TypeInfo* info = TypeInfo::Of(*sc);
        if (!info || !info->create)
          throw InvalidOperationException("Instantiate: component type " + sc->TypeName() + " is not registered");
        auto made = info->create();
        auto* dc = static_cast<Component*>(made.release());
        if (auto* sb = dynamic_cast<Behaviour*>(sc)) static_cast<Behaviour*>(dc)->enabled_ = sb->enabled_;
        dst->AttachComponent(std::unique_ptr<Component>(dc), info);
        map.map[sc->handle().index] = dc->handle();
        pairs.emplace_back(sc, dc);
      }
    }
    // The root joins its parent before the fields are copied, so fields measured against
    // the parent (a UI rectangle's anchored position) keep their values under it.
    Transform& rt = *copyRoot->transform_;
    if (parent) {
      rt.parent_ = parent;
      parent->children_.push_back(&rt);
    }
    for (auto& [sc, dc] : pairs) {
      for (const TypeInfo* info = TypeInfo::Of(*sc); info; info = info->Base()) {
        if (!info->upcast) continue;
        void* s = info->upcast(sc);
        void* d = info->upcast(dc);
        for (const auto& f : info->fields) f.copy(s, d, map);
      }
    }
    Vector3 worldPos = original.transform_->position();
    Quaternion worldRot = original.transform_->rotation();
    if (position) worldPos = *position;
    if (rotation) worldRot = *rotation;
    if (parent) {
      if (keepWorld) {
        rt.localPosition_ = parent->InverseTransformPoint(worldPos);
        rt.localRotation_ = Quaternion::Inverse(parent->rotation()) * worldRot;
      }
    } else {
      rt.localPosition_ = worldPos;
      rt.localRotation_ = worldRot;
    }
    rt.MarkChanged();
  }
  ActivateBuiltTree(*copyRoot);
  return Ref<GameObject>(copyRoot);
}

// ---- routines --------------------------------------------------------------------------

Coroutine World::StartCoroutine(MonoBehaviour& host, Routine routine) {
  GameObject* go = host.owner();
  if (!go->activeInHierarchy() || go->IsTemplate()) {
    Debug::LogError("Coroutine couldn't be started because the the game object '" + go->name() + "' is inactive!");
    return {};
  }
  return routines_->Start(host, std::move(routine));
}

// ---- scenes ----------------------------------------------------------------------------

void World::LoadScene(std::string name) {
  pendingScene_ = std::move(name);
  hasPendingScene_ = true;
}

void World::LoadSceneNow(const std::string& name) {
  ForEachSystem([&](FrameSystem& s) { s.BeforeSceneUnload(); });
  std::vector<ObjectHandle> roots;
  for (GameObject* go : objectOrder_)
    if (go->residence() == Residence::Scene && !go->transformRef().parentPtr()) roots.push_back(go->handle());
  for (auto h : roots)
    if (auto* go = static_cast<GameObject*>(ObjectRegistry::Resolve(h))) DestroyNow(go);
  ProcessDestroys();
  sceneName_ = name;
  ++sceneLoadCount_;
  if (!sceneBuilder_) throw InvalidOperationException("no scene builder for scene '" + name + "'");
  sceneBuilder_(*this, name);
}

// ---- the frame -------------------------------------------------------------------------

template <class Fn>
void World::ForEachSystem(Fn&& fn) {
  // By index: a system may be created during a phase and grow the list.
  for (std::size_t i = 0; i < systems_.size(); ++i) {
    FrameSystem& s = *systems_[i];
    Guard([&] { fn(s); });
  }
}

template <class Fn>
void World::ForEachBehaviour(Fn&& fn) {
  // A hook may start another walk (a pause inside Update): each depth has its snapshot.
  ScratchPool<ObjectHandle>::Lease snapshot(handleScratch_);
  snapshot->assign(behaviours_.begin(), behaviours_.end());
  for (ObjectHandle h : *snapshot) {
    auto* mb = static_cast<MonoBehaviour*>(ObjectRegistry::Resolve(h));
    if (!mb || !mb->started_ || !mb->enableCalled_) continue;
    const GameObject* go = mb->owner();
    if (!go->activeInHierarchy_ || go->IsTemplate()) continue;
    Guard([&] { fn(*mb); });
  }
}

void World::RunStartPass() {
  bool startedAny = true;
  while (startedAny && !pendingStart_.empty()) {
    startedAny = false;
    startScratch_.swap(pendingStart_);
    pendingStart_.clear();
    for (ObjectHandle h : startScratch_) {
      auto* mb = static_cast<MonoBehaviour*>(ObjectRegistry::Resolve(h));
      if (!mb) continue;
      mb->startQueued_ = false;
      if (mb->started_ || !mb->enableCalled_) continue;  // queued again at its next OnEnable
      mb->started_ = true;
      startedAny = true;
      Guard([&] { mb->Start(); });
    }
    startScratch_.clear();
  }
}

void World::FixedStep() {
  time_.inFixedStep = true;
  float savedDelta = time_.deltaTime;
  time_.deltaTime = time_.fixedDeltaTime;
  time_.fixedTime += time_.fixedDeltaTime;
  ForEachBehaviour([](MonoBehaviour& mb) { mb.FixedUpdate(); });
  ForEachSystem([&](FrameSystem& s) { s.FixedStep(); });
  ++time_.fixedStepCount;
  routines_->RunFixedStep();
  time_.deltaTime = savedDelta;
  time_.inFixedStep = false;
}

void World::CallOnGUI() {
  auto deliver = [this](const GUIEvent& e) {
    GUIEvent::current() = e;
    ForEachBehaviour([](MonoBehaviour& mb) { mb.OnGUI(); });
  };
  deliver(GUIEvent{});  // Layout
  guiScratch_.clear();
  guiScratch_.swap(guiQueue_);
  for (const GUIEvent& e : guiScratch_) deliver(e);
  GUIEvent repaint;
  repaint.type = GUIEventType::Repaint;
  deliver(repaint);
}

void World::Step(double realDelta) {
  if (paused_) return;
  World* saved = current;
  current = this;
  if (auto* manual = dynamic_cast<ManualClock*>(clock_.get())) manual->Advance(realDelta);
  // 1. time
  auto dt = static_cast<float>(realDelta);
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += realDelta;
  time_.realtimeSinceStartup = clock_->RealSeconds() - lastReal_;
  time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
  if (!time_.smoothSeeded) {
    time_.smoothDeltaTime = time_.deltaTime;
    time_.smoothSeeded = true;
  } else {
    time_.smoothDeltaTime += (time_.deltaTime - time_.smoothDeltaTime) * 0.2f;
  }
  ++time_.frameCount;
  // 2. start pass
  RunStartPass();
  // 3. fixed steps
  if (time_.timeScale > 0) {
    time_.fixedAccumulator += time_.deltaTime;
    while (time_.fixedAccumulator + 1e-7 >= time_.fixedDeltaTime) {
      time_.fixedAccumulator -= time_.fixedDeltaTime;
      FixedStep();
    }
  }
  // 4. input and UI events
  Messaging::Deliver();
  ForEachSystem([&](FrameSystem& s) { s.Input(); });
  // 5. updates, tweens, routines, late updates
  ForEachBehaviour([](MonoBehaviour& mb) { mb.Update(); });
  ForEachSystem([&](FrameSystem& s) { s.AfterUpdate(); });
  routines_->RunFrame();
  ForEachBehaviour([](MonoBehaviour& mb) { mb.LateUpdate(); });
  // 6. animation, particles, rendering, GUI
  ForEachSystem([&](FrameSystem& s) { s.AfterLateUpdate(); });
  ForEachSystem([&](FrameSystem& s) { s.Render(); });
  CallOnGUI();
  ForEachSystem([&](FrameSystem& s) { s.GUI(); });
  // 7. end of frame
  routines_->RunEndOfFrame();
  ForEachSystem([&](FrameSystem& s) { s.EndOfFrame(); });
  ProcessDestroys();
  if (hasPendingScene_) {
    hasPendingScene_ = false;
    std::string name = std::move(pendingScene_);
    Guard([&] { LoadSceneNow(name); });
  }
  current = saved ? saved : this;
}

void World::StepFrames(int n, double dt) {
  for (int i = 0; i < n; ++i) Step(dt);
}

void World::DispatchPause(bool paused) {
  ForEachBehaviour([paused](MonoBehaviour& mb) { mb.OnApplicationPause(paused); });
  ForEachSystem([&](FrameSystem& s) { s.OnApplicationPause(paused); });
}

void World::SetPaused(bool paused) {
  if (paused == paused_) return;
  if (paused) {
    DispatchPause(true);
    paused_ = true;
  } else {
    paused_ = false;
    DispatchPause(false);
  }
}

void World::Quit() { quitRequested_ = true; }

void World::DeliverApplicationQuit() {
  ForEachBehaviour([](MonoBehaviour& mb) { mb.OnApplicationQuit(); });
  ForEachSystem([](FrameSystem& s) { s.OnApplicationQuit(); });
}

}  // namespace engine
