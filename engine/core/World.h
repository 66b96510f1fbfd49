#pragma once
// The running platform: owns every object, steps one frame in the fixed order the game
// relies on, runs routines, deferred destroys and scene loads. Tests step a headless world
// with exact deltas; the application runner paces real frames.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/core/Coroutine.h"
#include "engine/base/Debug.h"
#include "engine/core/GUIEvent.h"
#include "engine/core/GameObject.h"
#include "engine/base/ScratchPool.h"

namespace engine {

class MonoBehaviour;
class RoutineScheduler;

// A platform module that takes part in the frame (physics, input, tweens, rendering, ...).
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void FixedStep() {}        // after FixedUpdate: moves, physics step, triggers
  virtual void Input() {}            // input and UI event dispatch
  virtual void AfterUpdate() {}      // tweens
  virtual void AfterLateUpdate() {}  // animation, particles
  virtual void Render() {}
  virtual void GUI() {}
  virtual void EndOfFrame() {}
  virtual void BeforeSceneUnload() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
};

struct TimeState {
  double time = 0;  // scaled, since start
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  double fixedTime = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float smoothDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  float timeScale = 1;
  std::uint64_t frameCount = 0;
  bool inFixedStep = false;
  bool smoothSeeded = false;
  double fixedAccumulator = 0;
  std::uint64_t fixedStepCount = 0;
};

class World {
 public:
  explicit World(std::shared_ptr<Clock> clock = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The static entry points' one way to the world they act on (Time, Physics, Input,
  // Object::Destroy, FindObjectOfType, ...): the one made current last. Systems and
  // components use the world they belong to instead. Require throws
  // InvalidOperationException when no world runs; Find gives null then, and logs an error
  // naming the caller unless caller is null (the caller says so itself, or no world is a
  // state it documents).
  static World& Require();
  static World* Find(const char* caller);
  void MakeCurrent();

  // One frame with the given real delta in seconds.
  void Step(double realDelta);
  // Steps n frames of dt each.
  void StepFrames(int n, double dt = 1.0 / 60.0);

  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  Clock& clock() { return *clock_; }
  // Live real time since this world started (runs at time scale 0 and between frames).
  double RealtimeSinceStartup() const { return clock_->RealSeconds() - lastReal_; }

  // Objects.
  Ref<GameObject> CreateGameObject(std::string name, Residence residence = Residence::Scene);
  const std::vector<GameObject*>& objects() const { return objectOrder_; }
  void Destroy(Object* object);
  void DestroyImmediate(Object* object);
  void DontDestroyOnLoad(GameObject* root);
  Ref<GameObject> Instantiate(GameObject& original, Transform* parent, bool keepWorld, const Vector3* position,
                              const Quaternion* rotation);

  // Assets made at run time (materials, meshes, textures, sprites, ...): the world owns them
  // until Destroy or DestroyImmediate, or its own end. A counted asset (a renderer's own
  // material copy) also goes when its last holder releases it.
  Ref<Object> AdoptAsset(std::unique_ptr<Object> asset, bool counted = false);
  void RetainAsset(ObjectHandle asset);
  void ReleaseAsset(ObjectHandle asset);
  bool OwnsAsset(ObjectHandle asset) const;
  std::size_t assetCount() const { return assets_.size(); }

  // Called by GameObject/Behaviour when activity changes.
  void OnActivated(GameObject& root);
  // Runs Awake/OnEnable through a freshly built tree (a copy or a loaded scene).
  void ActivateBuiltTree(GameObject& root);
  void OnDeactivated(GameObject& root);
  void OnBehaviourEnabledChanged(Component& component);
  void ComponentAdded(Component& component, const TypeInfo* type);

  // The input step queues one GUI event per input event; the frame's GUI pass delivers
  // them (after Layout, before Repaint) and empties the queue.
  void QueueGUIEvent(const GUIEvent& event) { guiQueue_.push_back(event); }

  // Routines.
  RoutineScheduler& routines() { return *routines_; }
  Coroutine StartCoroutine(MonoBehaviour& host, Routine routine);

  // Scenes: "name" loads the scene file content/scenes/<name>.json unless a builder is set.
  void LoadScene(std::string name);  // deferred to the end of the frame; requests collapse
  void LoadSceneNow(const std::string& name);
  const std::string& sceneName() const { return sceneName_; }
  using SceneBuilder = std::function<void(World&, const std::string&)>;
  void SetSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
  std::uint64_t sceneLoadCount() const { return sceneLoadCount_; }

  // Frame systems, created on first use and kept for the world's life.
  template <class S>
  S& GetSystem() {
    auto it = systemIndex_.find(typeid(S));
    if (it != systemIndex_.end()) return static_cast<S&>(*systems_[it->second]);
    systems_.push_back(std::make_unique<S>(*this));
    systemIndex_[typeid(S)] = systems_.size() - 1;
    return static_cast<S&>(*systems_.back());
  }
  template <class S>
  S* FindSystem() {
    auto it = systemIndex_.find(typeid(S));
    return it == systemIndex_.end() ? nullptr : static_cast<S*>(systems_[it->second].get());
  }

  // Application pause and resume, delivered only on real transitions.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  void Quit();
  // OnApplicationQuit to every active behaviour; the runner calls it once when the run ends.
  void DeliverApplicationQuit();
  bool quitRequested() const { return quitRequested_; }

  // Runs fn inside the exception barrier: a failure is logged and the caller goes on.
  template <class Fn>
  static bool Guard(Fn&& fn) noexcept {
    try {
      fn();
      return true;
    } catch (const std::exception& e) {
      Debug::LogException(e);
    } catch (...) {
      Debug::LogError("Exception: unknown exception");
    }
    return false;
  }

  // Start pass and updates as the frame runs them; exposed for the runner.
  void RunStartPass();

 private:
  // The current world, read by Find and Require only.
  static World* Current();
  friend class GameObject;
  friend class Transform;
  void Register(GameObject* go);
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void AwakeAndEnable(GameObject& go);
  void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);
  void SetResidence(GameObject& root, Residence r);
  void FixedStep();
  void ProcessDestroys();
  void CallOnGUI();
  void DispatchPause(bool paused);
  template <class Fn>
  void ForEachBehaviour(Fn&& fn);
  template <class Fn>
  void ForEachSystem(Fn&& fn);

  std::shared_ptr<Clock> clock_;
  TimeState time_;
  double lastReal_ = 0;
  std::vector<std::unique_ptr<GameObject>> owned_;
  std::vector<GameObject*> objectOrder_;  // creation order
  std::vector<ObjectHandle> behaviours_;   // by execution order, then creation
  // Snapshots for the walks over behaviours, subtrees and components.
  ScratchPool<ObjectHandle> handleScratch_;
  ScratchPool<GameObject*> objectScratch_;
  std::vector<ObjectHandle> pendingStart_;
  std::vector<ObjectHandle> startScratch_;
  std::vector<ObjectHandle> destroyQueue_;
  struct OwnedAsset {
    std::unique_ptr<Object> object;
    int holders = 0;
    bool counted = false;
  };
  std::unordered_map<std::uint32_t, OwnedAsset> assets_;  // by handle index
  bool DropAsset(Object* object);
  std::uint64_t behaviourSeq_ = 0;
  std::unique_ptr<RoutineScheduler> routines_;
  std::vector<GUIEvent> guiQueue_;
  std::vector<GUIEvent> guiScratch_;
  std::vector<std::unique_ptr<FrameSystem>> systems_;
  std::unordered_map<std::type_index, std::size_t> systemIndex_;
  std::string sceneName_;
  std::string pendingScene_;
  bool hasPendingScene_ = false;
  SceneBuilder sceneBuilder_;
  std::uint64_t sceneLoadCount_ = 0;
  int constructing_ = 0;  // while building a copy or a scene, hooks wait
  bool behavioursDirty_ = false;
  bool paused_ = false;
  bool quitRequested_ = false;
  World* previous_ = nullptr;
  friend class ContentLoader;
  friend class ConstructionScope;
};

// A new run-time asset owned by the current world: NewAsset<Material>(shader).
template <class T, class... Args>
Ref<T> NewAsset(Args&&... args) {
  auto asset = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = asset.get();
  World::Require().AdoptAsset(std::move(asset));
  return Ref<T>(raw);
}

// One holder's share of a run-time asset: a counted asset goes when its last hold does.
// Copies share; holds live in components, which the world outlives.
class AssetHold {
 public:
  AssetHold() = default;
  AssetHold(World& world, ObjectHandle asset) : world_(&world), asset_(asset) { world_->RetainAsset(asset_); }
  AssetHold(const AssetHold& o) : world_(o.world_), asset_(o.asset_) {
    if (world_) world_->RetainAsset(asset_);
  }
  AssetHold(AssetHold&& o) noexcept : world_(o.world_), asset_(o.asset_) { o.world_ = nullptr; }
  AssetHold& operator=(AssetHold o) noexcept {
    std::swap(world_, o.world_);
    std::swap(asset_, o.asset_);
    return *this;
  }
  ~AssetHold() {
    if (world_) world_->ReleaseAsset(asset_);
  }

 private:
  World* world_ = nullptr;
  ObjectHandle asset_;
};

// Suppresses hooks while a tree is built; the builder activates the tree afterwards.
class ConstructionScope {
 public:
  explicit ConstructionScope(World& w) : world_(w) { ++world_.constructing_; }
  ~ConstructionScope() { --world_.constructing_; }
  ConstructionScope(const ConstructionScope&) = delete;
  ConstructionScope& operator=(const ConstructionScope&) = delete;

 private:
  World& world_;
};

}  // namespace engine
