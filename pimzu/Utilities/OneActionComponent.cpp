#include "pimzu/Utilities/OneActionComponent.h"

#include "engine/core/GameObject.h"

void OneActionComponent::SetAction(std::function<void()> a) {
  action = std::move(a);
  hasAction = true;
}

void OneActionComponent::Update() {
  if (!hasAction) return;
  // Cleared and scheduled first, so an action that throws does not run again next frame.
  hasAction = false;
  engine::Object::Destroy(gameObject());
  auto run = std::move(action);
  run();
}

ENGINE_TYPE(OneActionComponent) { t.Base<engine::MonoBehaviour>(); }
