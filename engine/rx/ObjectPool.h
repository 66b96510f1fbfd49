#pragma once
// The generic pool of components: a subclass says how to make an instance; renting
// activates one (reused or new), returning deactivates and queues it, clearing destroys the
// queued ones. Instances destroyed while they wait are skipped and forgotten.
#include <algorithm>
#include <deque>
#include <memory>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/base/Exception.h"
#include "engine/core/GameObject.h"
#include "engine/base/Numeric.h"
#include "engine/datetime/TimeSpan.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Rx.h"

namespace engine {

template <class T>
class ObjectPool {
  static_assert(std::is_base_of_v<Component, T>, "pooled instances are components");

 public:
  ObjectPool() : self_(std::make_shared<ObjectPool*>(this)) {}
  // Leaves the waiting instances in the scene; timers and preloads stop at their next step.
  virtual ~ObjectPool() = default;
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // Instances waiting to be rented.
  int Count() const {
    return static_cast<int>(
        std::count_if(queue_.begin(), queue_.end(), [](const Ref<T>& r) { return static_cast<bool>(r); }));
  }

  Ref<T> Rent() {
    ThrowIfDisposed();
    DropDead();
    Ref<T> instance;
    if (!queue_.empty()) {
      instance = queue_.front();
      queue_.pop_front();
    } else {
      instance = CreateInstance();
    }
    OnBeforeRent(instance);
    return instance;
  }

  void Return(const Ref<T>& instance) {
    ThrowIfDisposed();
    if (!instance) throw ArgumentNullException("Value cannot be null. (Parameter 'instance')");
    OnBeforeReturn(instance);
    queue_.push_back(instance);
  }

  // OnClear on every waiting instance (after OnBeforeRent when asked).
  void Clear(bool callOnBeforeRent = false) {
    DropDead();
    while (!queue_.empty()) {
      Ref<T> instance = queue_.front();
      queue_.pop_front();
      if (callOnBeforeRent) OnBeforeRent(instance);
      OnClear(instance);
    }
  }

  // Keeps max(minSize, (int)(Count × ratio)) waiting instances, ratio clamped to [0, 1]
  // (NaN as 0), and clears the oldest of the rest.
  void Shrink(float instanceCountRatio, int minSize, bool callOnBeforeRent = false) {
    DropDead();
    if (!(instanceCountRatio > 0.0f)) instanceCountRatio = 0.0f;
    if (instanceCountRatio >= 1.0f) instanceCountRatio = 1.0f;
    int size = SaturatingCast<int>(static_cast<float>(queue_.size()) * instanceCountRatio);
    size = std::max(minSize, size);
    while (static_cast<long long>(queue_.size()) > size) {
      Ref<T> instance = queue_.front();
      queue_.pop_front();
      if (callOnBeforeRent) OnBeforeRent(instance);
      OnClear(instance);
    }
  }

  // Shrinks every interval of scaled time until the pool is disposed or gone.
  Subscription StartShrinkTimer(TimeSpan checkInterval, float instanceCountRatio, int minSize,
                                bool callOnBeforeRent = false) {
    std::weak_ptr<ObjectPool*> weak = self_;
    auto self = std::make_shared<Subscription>();
    *self = Rx::Interval(checkInterval)
                .Subscribe([weak, self, instanceCountRatio, minSize, callOnBeforeRent](std::int64_t) {
                  auto pool = weak.lock();
                  if (!pool || (*pool)->disposed_) {
                    self->Dispose();
                    return;
                  }
                  (*pool)->Shrink(instanceCountRatio, minSize, callOnBeforeRent);
                });
    return *self;
  }

  // Fills the pool up to preloadCount waiting instances, at most perFrame creations per
  // frame (one batch after the updates of each frame, from the subscription on), then yields
  // one value. A failing creation is logged and ends the preload without that value.
  Observable<Unit> PreloadAsync(int preloadCount, int perFrame) {
    if (perFrame <= 0) throw ArgumentOutOfRangeException("perFrame must be greater than zero. (Parameter 'perFrame')");
    std::weak_ptr<ObjectPool*> weak = self_;
    return Observable<Unit>([weak, preloadCount, perFrame](Observable<Unit>::Sink sink) -> std::function<void()> {
      auto frames = std::make_shared<Subscription>();
      *frames =
          Rx::EveryUpdate().Subscribe([weak, preloadCount, perFrame, frames, sink = std::move(sink)](std::int64_t) {
            auto pool = weak.lock();
            if (!pool) {
              frames->Dispose();
              return;
            }
            try {
              const int create = std::min(preloadCount - (*pool)->Count(), perFrame);
              for (int i = 0; i < create; ++i) (*pool)->Return((*pool)->CreateInstance());
            } catch (...) {
              frames->Dispose();
              throw;
            }
            if ((*pool)->Count() >= preloadCount) {
              frames->Dispose();
              sink(Unit{});
            }
          });
      return [frames] { frames->Dispose(); };
    });
  }

  // Clears the pool; later Rent or Return throws ObjectDisposedException. Idempotent.
  void Dispose() {
    if (disposed_) return;
    Clear(false);
    disposed_ = true;
  }

 protected:
  virtual Ref<T> CreateInstance() = 0;
  virtual void OnBeforeRent(const Ref<T>& instance) { instance->gameObject()->SetActive(true); }
  virtual void OnBeforeReturn(const Ref<T>& instance) { instance->gameObject()->SetActive(false); }
  virtual void OnClear(const Ref<T>& instance) {
    if (!instance) return;
    Object::Destroy(instance->gameObject());
  }

 private:
  void ThrowIfDisposed() const {
    if (disposed_) throw ObjectDisposedException("ObjectPool was already disposed.");
  }
  void DropDead() {
    std::erase_if(queue_, [](const Ref<T>& r) { return !r; });
  }

  std::deque<Ref<T>> queue_;
  bool disposed_ = false;
  std::shared_ptr<ObjectPool*> self_;  // timers and preloads hold it weakly
};

}  // namespace engine
