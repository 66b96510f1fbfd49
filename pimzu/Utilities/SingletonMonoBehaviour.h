#pragma once
// The base of every manager: one registered instance per type, found lazily among the
// active scene objects and forgotten when it is destroyed. It never creates a missing
// manager and never keeps one across scene loads.
#include "engine/base/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/reflect/TypeInfo.h"

template <class T>
class SingletonMonoBehaviour : public engine::MonoBehaviour {
 public:
  // Logs "<Type> is nothing." and yields none when no active T exists.
  static engine::Ref<T> Instance() {
    FindInstance();
    if (!instance_) {
      engine::Debug::LogError(engine::TypeName<T>() + " is nothing.");
      return {};
    }
    return instance_;
  }

  // The silent test; registers what it finds.
  static bool ExistsInstance() {
    FindInstance();
    return static_cast<bool>(instance_);
  }

  void OnDestroy() override {
    if (instance_.get() == static_cast<T*>(this)) instance_ = nullptr;
  }

 protected:
  SingletonMonoBehaviour() = default;

  // True (after removing this component, not its object) when another is the instance.
  bool CheckInstance() {
    engine::Ref<T> registered = Instance();
    if (registered.get() != static_cast<T*>(this)) {
      engine::Object::Destroy(engine::Ref<engine::Object>(this));
      return true;
    }
    return false;
  }

 private:
  static void FindInstance() {
    if (instance_) return;
    instance_ = engine::Object::FindObjectOfType<T>();
  }

  static inline engine::Ref<T> instance_;
};
