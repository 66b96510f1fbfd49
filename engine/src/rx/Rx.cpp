/*
 * Builds observables that tick once per frame or once per period. Nothing is registered until
 * someone subscribes: the subscribe function then finds the world, adds an entry to its RxSystem
 * and returns the function that releases that entry. Hosted streams follow the host's world and
 * stop with it, while the others use the current world.
 */
#include "engine/rx/Rx.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/base/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/rx/RxSystem.h"

namespace engine::Rx {

namespace {

using Sink = Observable<std::int64_t>::Sink;

Observable<std::int64_t> EveryFrame(RxSystem::Phase phase, ObjectHandle host) {
  // Remembered apart from the handle's target, so that a stream made without a host is told from
  // one whose host has died.
  const bool hosted = static_cast<bool>(host);
  return Observable<std::int64_t>([phase, host, hosted](Sink sink) -> std::function<void()> {
    Object* hostObject = nullptr;
    GameObject* hostOwner = nullptr;
    if (hosted) {
      hostObject = ObjectRegistry::Resolve(host);
      if (!hostObject) return {};  // the host died before the subscription
      hostOwner = dynamic_cast<GameObject*>(hostObject);
      if (auto* c = dynamic_cast<Component*>(hostObject)) hostOwner = c->owner();
    }
    // A host's world runs its entry.
    World& world = hostOwner ? hostOwner->world() : World::Require();
    return world.GetSystem<RxSystem>().Add(
        phase, [sink = std::move(sink)](std::int64_t count) { sink(count); }, hostObject);
  });
}

Observable<std::int64_t> LateUpdateOf(const Object* host) {
  if (!host) throw ArgumentNullException("Value cannot be null. (Parameter 'host')");
  return EveryFrame(RxSystem::Phase::LateUpdate, host->handle());
}

}  // namespace

Observable<std::int64_t> EveryUpdate() { return EveryFrame(RxSystem::Phase::Update, {}); }

Observable<std::int64_t> EveryLateUpdate(const Ref<Component>& host) { return LateUpdateOf(host.get()); }

Observable<std::int64_t> EveryLateUpdate(const Ref<GameObject>& host) { return LateUpdateOf(host.get()); }

Observable<std::int64_t> Interval(TimeSpan period) {
  const double seconds = period.TotalSeconds();
  return Observable<std::int64_t>([seconds](Sink sink) -> std::function<void()> {
    // Written as a negation so that NaN is refused along with zero and negative periods.
    if (!(seconds > 0)) {
      Debug::LogError("Interval: period must be greater than zero; no ticks.");
      return {};
    }
    World& world = World::Require();
    // The frame of the subscription has already run its time; counting starts after it.
    const std::uint64_t startFrame = world.time().frameCount;
    return world.GetSystem<RxSystem>().Add(
        RxSystem::Phase::Update,
        [sink = std::move(sink), seconds, startFrame, &world, elapsed = 0.0,
         ticks = std::int64_t{0}](std::int64_t) mutable {
          if (world.time().frameCount == startFrame) return;
          elapsed += world.time().deltaTime;
          if (elapsed < seconds) return;
          // With a period of 0.5 and 1.7 seconds gathered, one value is sent, 1.2 is left, and
          // fmod cuts that to 0.2, which keeps the phase of the ticks.
          elapsed -= seconds;
          // One value per frame: a long frame does not queue up a burst.
          if (elapsed >= seconds) elapsed = std::fmod(elapsed, seconds);
          sink(ticks++);
        });
  });
}

}  // namespace engine::Rx
