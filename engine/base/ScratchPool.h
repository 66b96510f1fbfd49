#pragma once
// Reusable vectors for walks that may re-enter themselves (an OnEnable that activates another
// object, a pause raised inside Update). Each lease takes the vector of the next depth and
// gives it back cleared but with its capacity, so a walk in steady state allocates nothing.
// Leases live on the stack, so they end in the reverse order of their start.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

template <class T>
class ScratchPool {
 public:
  class Lease {
   public:
    explicit Lease(ScratchPool& pool) : pool_(pool), items_(pool.Acquire()) {}
    ~Lease() {
      items_.clear();
      --pool_.depth_;
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    std::vector<T>& operator*() { return items_; }
    std::vector<T>* operator->() { return &items_; }

   private:
    ScratchPool& pool_;
    std::vector<T>& items_;
  };


 private:
  std::vector<T>& Acquire() {
    // Each vector is held by pointer: a deeper lease that adds one must not move the others.
    if (depth_ == buffers_.size()) buffers_.push_back(std::make_unique<std::vector<T>>());
    return *buffers_[depth_++];
  }

  std::vector<std::unique_ptr<std::vector<T>>> buffers_;
  std::size_t depth_ = 0;
};

}  // namespace engine
