#pragma once
// Base of the components a Pool hands out.
#include <functional>

#include "engine/core/MonoBehaviour.h"

class PoolableMonoBehaviour : public engine::MonoBehaviour {
 public:
  // Set by the pool that created the object; pushes it back into that pool.
  std::function<void()> returnToPool;

  virtual void ReturnToPool();
};
