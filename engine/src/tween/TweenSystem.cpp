#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/tween/Tweens.h"

namespace engine {

namespace {
std::uint64_t nextTweenId = 0;  // process-wide, so a handle never matches a later tween
}

TweenSystem::TweenSystem(World& world) : world_(world) {
  slots_.reserve(64);
  active_.reserve(64);
  free_.reserve(64);
}

TweenSystem::~TweenSystem() = default;

Tween TweenSystem::Create(float duration, std::function<void()> capture, std::function<void(float, bool)> apply) {
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(std::make_unique<TweenCore>());
  }
  TweenCore& c = *slots_[slot];
  c = TweenCore{};
  c.id = ++nextTweenId;
  c.active = true;
  c.duration = duration;
  c.ease = Tweens::defaultEase;
  c.capture = std::move(capture);
  c.apply = std::move(apply);
  active_.push_back(slot);
  return Tween(slot, c.id);
}

TweenCore* TweenSystem::Resolve(std::uint32_t slot, std::uint64_t id) {
  if (slot >= slots_.size()) return nullptr;
  TweenCore* c = slots_[slot].get();
  return c->id == id && c->active ? c : nullptr;
}

bool TweenSystem::TargetDead(const TweenCore& c) const {
  return c.linked && ObjectRegistry::Resolve(c.target) == nullptr;
}

void TweenSystem::Kill(TweenCore& c, bool complete) {
  if (!c.active) return;
  // Inactive first: a callback that kills or completes it again does nothing.
  c.active = false;
  if (!complete || TargetDead(c)) return;
  bool ok = true;
  if (!c.started) {
    c.started = true;
    if (c.capture) ok = World::Guard(c.capture);
  }
  if (ok && c.apply) ok = World::Guard([&] { c.apply(1.0f, true); });
  if (!ok) return;
  if (c.onUpdate) World::Guard(c.onUpdate);
  if (c.onComplete) World::Guard(c.onComplete);
}

void TweenSystem::KillAll() {
  for (std::uint32_t s : active_) slots_[s]->active = false;
}

int TweenSystem::activeCount() const {
  int n = 0;
  for (std::uint32_t s : active_)
    if (slots_[s]->active && !TargetDead(*slots_[s])) ++n;
  return n;
}

void TweenSystem::Step(TweenCore& c, float dt) {
  if (TargetDead(c)) {
    c.active = false;
    return;
  }
  if (!c.started) {
    c.started = true;
    // A start value that cannot be read (a dead object behind the getter) ends the tween.
    if (c.capture && !World::Guard(c.capture)) {
      c.active = false;
      return;
    }
  }
  c.elapsed += dt;
  // A duration <= 0 completes at its first step, with progress 1, never 0 / 0.
  bool done = !(c.duration > 0) || c.elapsed >= static_cast<double>(c.duration);
  float t = done ? 1.0f : static_cast<float>(c.elapsed / static_cast<double>(c.duration));
  float u = EaseManager::Evaluate(c.ease, t);
  if (c.apply && !World::Guard([&] { c.apply(u, done); })) {
    c.active = false;
    return;
  }
  if (c.onUpdate) World::Guard(c.onUpdate);
  if (!c.active || !done) return;
  c.active = false;
  if (c.onComplete) World::Guard(c.onComplete);
}

void TweenSystem::Release(std::uint32_t slot) {
  TweenCore& c = *slots_[slot];
  c.id = 0;
  c.capture = nullptr;
  c.apply = nullptr;
  c.onUpdate = nullptr;
  c.onComplete = nullptr;
  free_.push_back(slot);
}

void TweenSystem::BeforeSceneUnload() {
  for (std::uint32_t s : active_)
    if (!slots_[s]->linked) slots_[s]->active = false;
}

void TweenSystem::AfterUpdate() {
  if (stepping_) return;
  stepping_ = true;
  float dt = world_.time().deltaTime;
  // Tweens started by a callback in this walk take their first step next frame.
  std::size_t n = active_.size();
  for (std::size_t i = 0; i < n; ++i) {
    TweenCore& c = *slots_[active_[i]];
    if (c.active) Step(c, dt);
  }
  stepping_ = false;
  // Dead slots are released only here, so a reused slot never sits twice in the list.
  auto keep = std::remove_if(active_.begin(), active_.end(), [this](std::uint32_t s) {
    if (slots_[s]->active) return false;
    Release(s);
    return true;
  });
  active_.erase(keep, active_.end());
}

}  // namespace engine
