#pragma once
// The base of the game's and the library's components: override the hooks you need. Awake
// and OnEnable run as soon as the component is on an active object; Start runs once, at the
// start of the first frame after its first OnEnable. Each frame then runs FixedUpdate once
// per physics step (triggers arrive there too), Update, the routines, LateUpdate and OnGUI,
// over the enabled components of active objects by execution order, then by the order in
// which they were added. A hook that throws is logged and the frame goes on. Routines started
// here stop when the object is deactivated or destroyed.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace engine {

class Collider;
class RenderTexture;

// Game and library components derive from this and override the hooks they need.
class MonoBehaviour : public Behaviour {
 public:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnGUI() {}
  virtual void OnRenderImage(RenderTexture& /*source*/, RenderTexture* /*destination*/) {}
  virtual void OnDidApplyAnimationProperties() {}
  virtual void OnValidate() {}

  // Runs the routine's first step now. On an inactive object: logs an error, runs nothing
  // and returns an empty handle.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(const Coroutine& handle);
  void StopAllCoroutines();

  bool started() const { return started_; }

 protected:
  void EngineAwake() override { Awake(); }
  void EngineEnable() override { OnEnable(); }
  void EngineDisable() override { OnDisable(); }
  void EngineDestroy() override { OnDestroy(); }

 private:
  friend class World;
  bool started_ = false;
  bool startQueued_ = false;
  std::uint64_t order_ = 0;  // creation sequence, the tie-break of execution order
  int executionOrder_ = 0;
};

}  // namespace engine
