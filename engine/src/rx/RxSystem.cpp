/*
 * Keeps two lists of per-frame callbacks, one run after Update and one after LateUpdate, and a
 * list of subscriptions tied to object lifetimes. Ending an entry only marks it dead; the next Run
 * of its list removes it, so a callback may release itself or others during a run.
 */
#include "engine/rx/RxSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/rx/Subscription.h"

namespace engine {

std::function<void()> RxSystem::Add(Phase phase, Tick tick, Object* host) {
  auto entry = std::make_shared<Entry>();
  entry->tick = std::move(tick);
  if (host) {
    entry->host = host->handle();
    if (auto* go = dynamic_cast<GameObject*>(host)) entry->hostObject = go->handle();
    else if (auto* c = dynamic_cast<Component*>(host)) entry->hostObject = c->owner()->handle();
  }
  (phase == Phase::Update ? update_ : late_).push_back(entry);
  // Held weakly, so the release function does nothing once the entry has been removed.
  std::weak_ptr<Entry> weak = entry;
  return [weak] {
    if (auto e = weak.lock()) e->dead = true;
  };
}

void RxSystem::Watch(const std::shared_ptr<rx_detail::SubscriptionState>& state) { watched_.push_back(state); }

void RxSystem::Run(std::vector<std::shared_ptr<Entry>>& entries) {
  // Entries are heap objects that stay in the list until the compaction below, so a raw
  // pointer survives the list growing under a subscriber that subscribes again.
  const std::size_t n = entries.size();
  // Entries added during this run lie beyond n and get their first tick in the next one.
  for (std::size_t i = 0; i < n; ++i) {
    Entry* e = entries[i].get();
    if (e->dead) continue;
    if (e->host) {
      auto* go = static_cast<GameObject*>(ObjectRegistry::Resolve(e->hostObject));
      if (!ObjectRegistry::Resolve(e->host) || !go) {
        e->dead = true;
        continue;
      }
      // An inactive host only pauses its entry: the count stands still and goes on from the same
      // number later.
      if (go->IsTemplate() || !go->activeInHierarchy()) continue;
    }
    const std::int64_t count = e->count++;
    World::Guard([&] { e->tick(count); });
  }
  std::erase_if(entries, [](const std::shared_ptr<Entry>& e) { return e->dead; });
}

void RxSystem::Sweep() {
  // Alive also disposes a subscription whose lifetime object is gone, so this test releases
  // entries as it filters.
  std::erase_if(watched_, [](const std::weak_ptr<rx_detail::SubscriptionState>& w) {
    auto s = w.lock();
    return !s || !s->Alive();
  });
}

void RxSystem::AfterUpdate() { Run(update_); }

void RxSystem::AfterLateUpdate() {
  Sweep();
  Run(late_);
}

}  // namespace engine
