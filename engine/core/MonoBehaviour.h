#pragma once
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
