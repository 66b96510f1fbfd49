#pragma once
// Drives the per-frame stream sources and watches the lifetimes subscriptions were added to.
// Entries added while a phase runs wait for that phase's next frame; disposed entries only
// leave the lists between runs, so a sink is never destroyed while it runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/World.h"

namespace engine {

namespace rx_detail {
class SubscriptionState;
}

class RxSystem final : public FrameSystem {
 public:
  enum class Phase { Update, LateUpdate };
  using Tick = std::function<void(std::int64_t)>;

  explicit RxSystem(World& /*world*/) {}

  // No host: every frame. A host (a game object or a component): only while its object is
  // active in the hierarchy, and the entry ends when the host is destroyed. Returns the
  // release.
  std::function<void()> Add(Phase phase, Tick tick, Object* host = nullptr);

  // Disposes the subscription soon after an object it is bound to is gone, even when
  // nothing else notices (a component destroyed on its own).
  void Watch(const std::shared_ptr<rx_detail::SubscriptionState>& state);

  void AfterUpdate() override;
  void AfterLateUpdate() override;

  std::size_t entryCount() const { return update_.size() + late_.size(); }
  std::size_t watchCount() const { return watched_.size(); }

 private:
  struct Entry {
    Tick tick;
    ObjectHandle host;
    ObjectHandle hostObject;  // the host's game object
    std::int64_t count = 0;
    bool dead = false;
  };
  void Run(std::vector<std::shared_ptr<Entry>>& entries);
  void Sweep();

  std::vector<std::shared_ptr<Entry>> update_;
  std::vector<std::shared_ptr<Entry>> late_;
  std::vector<std::weak_ptr<rx_detail::SubscriptionState>> watched_;
};

}  // namespace engine
