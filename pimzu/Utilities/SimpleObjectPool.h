#pragma once
// The ready-made component pool: every new instance is a copy of one template placed
// under one parent, with the template's local pose.
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/rx/ObjectPool.h"

template <class T>
class SimpleObjectPool : public engine::ObjectPool<T> {
 public:
  SimpleObjectPool(engine::Ref<T> prefab_, engine::Ref<engine::Transform> parentTransform_)
      : prefab(std::move(prefab_)), parentTransform(std::move(parentTransform_)) {}

 protected:
  engine::Ref<T> CreateInstance() override { return engine::Object::Instantiate(prefab, parentTransform); }

 private:
  const engine::Ref<T> prefab;
  const engine::Ref<engine::Transform> parentTransform;
};
