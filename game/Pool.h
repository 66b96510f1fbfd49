#pragma once
// The game's object pool: reuses deactivated instances of a template, oldest first, and
// creates a new one whenever none is waiting. It never destroys or forgets an instance.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/base/Exception.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/PoolableMonoBehaviour.h"

template <class T>
class Pool {
  static_assert(std::is_base_of_v<PoolableMonoBehaviour, T>);

 public:
  // Creates initCount instances at once, each deactivated and queued. A missing template
  // throws ArgumentNullException.
  Pool(engine::Ref<engine::Transform> parent, engine::Ref<T> prefab, int initCount = 0)
      : _parent(std::move(parent)), _prefab(std::move(prefab)), self_(std::make_shared<Pool*>(this)) {
    if (!_prefab) throw engine::ArgumentNullException("Pool: the template is missing");
    queue_.resize(kInitialRoom);
    for (int i = 0; i < initCount; ++i) CreateInstance(true);
  }
  ~Pool() { *self_ = nullptr; }
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  // Every instance this pool has created, in creation order.
  std::vector<engine::Ref<T>> objList;

  // A waiting instance, activated; or a new, active one when none waits.
  engine::Ref<T> Get() {
    if (count_ == 0) return CreateInstance(false);
    engine::Ref<T> t = queue_[head_];
    queue_[head_] = nullptr;
    head_ = (head_ + 1) % queue_.size();
    --count_;
    t->gameObject()->SetActive(true);
    return t;
  }

  void PushToPool(const engine::Ref<T>& t) {
    // Only an instance that is out may come back; the effects return once per arming.
    assert(!IsQueued(t) && "an instance was returned to its pool twice");
    t->gameObject()->SetActive(false);
    if (count_ == queue_.size()) Grow();
    queue_[(head_ + count_) % queue_.size()] = t;
    ++count_;
  }

  void PushAll() {
    for (std::size_t i = 0; i < count_; ++i) queue_[(head_ + i) % queue_.size()] = nullptr;
    head_ = 0;
    count_ = 0;
    for (const auto& t : objList) PushToPool(t);
  }

  int ActiveCount() const {
    return static_cast<int>(std::ranges::count_if(objList, [](const engine::Ref<T>& t) { return IsActive(t); }));
  }
  // The listed instances whose object is active, filtered as it is walked (a hand-written
  // view: clang 14 cannot compile libstdc++ 12's range views).
  class ActiveView {
   public:
    class iterator {
     public:
      using value_type = engine::Ref<T>;
      using difference_type = std::ptrdiff_t;
      using reference = const engine::Ref<T>&;
      using pointer = const engine::Ref<T>*;
      using iterator_category = std::forward_iterator_tag;

      iterator() = default;
      iterator(pointer at, pointer end) : at_(at), end_(end) { SkipInactive(); }
      reference operator*() const { return *at_; }
      pointer operator->() const { return at_; }
      iterator& operator++() {
        ++at_;
        SkipInactive();
        return *this;
      }
      iterator operator++(int) {
        iterator before = *this;
        ++*this;
        return before;
      }
      bool operator==(const iterator& other) const { return at_ == other.at_; }

     private:
      void SkipInactive() {
        while (at_ != end_ && !IsActive(*at_)) ++at_;
      }
      pointer at_ = nullptr;
      pointer end_ = nullptr;
    };

    explicit ActiveView(const std::vector<engine::Ref<T>>& list) : list_(&list) {}
    iterator begin() const { return iterator(list_->data(), list_->data() + list_->size()); }
    iterator end() const { return iterator(list_->data() + list_->size(), list_->data() + list_->size()); }

   private:
    const std::vector<engine::Ref<T>>* list_;
  };
  ActiveView ActiveList() const { return ActiveView(objList); }

  // Instances waiting for reuse.
  int QueuedCount() const { return static_cast<int>(count_); }
  bool IsQueued(const engine::Ref<T>& t) const {
    for (std::size_t i = 0; i < count_; ++i)
      if (queue_[(head_ + i) % queue_.size()] == t) return true;
    return false;
  }

 private:
  static constexpr std::size_t kInitialRoom = 100;

  static bool IsActive(const engine::Ref<T>& t) { return t && t->gameObject()->activeSelf(); }

  engine::Ref<T> CreateInstance(bool withPush) {
    engine::Ref<T> t = engine::Object::Instantiate(_prefab, _parent, true);
    objList.push_back(t);
    std::weak_ptr<Pool*> pool = self_;
    t->returnToPool = [pool, t] {
      if (auto p = pool.lock(); p && *p) (*p)->PushToPool(t);
    };
    if (withPush) PushToPool(t);
    return t;
  }

  void Grow() {
    std::vector<engine::Ref<T>> bigger(queue_.size() * 2);
    for (std::size_t i = 0; i < count_; ++i) bigger[i] = queue_[(head_ + i) % queue_.size()];
    queue_.swap(bigger);
    head_ = 0;
  }

  engine::Ref<engine::Transform> _parent;
  engine::Ref<T> _prefab;
  // The queue (`_pool`): a ring over a buffer that starts with room for 100, so reuse
  // allocates nothing.
  std::vector<engine::Ref<T>> queue_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  // Lets the instances' callbacks outlive the pool safely.
  std::shared_ptr<Pool*> self_;
};
