/*
 * Stores both kinds of handler in one stack and runs them through a single private PopAction,
 * whose flag tells a handler whether the back key caused the call. Update acts only on the frame
 * the key goes down and while enabled; the public PopAction works even when disabled.
 */
#include "pimzu/Utilities/BackButtonManager.h"

#include <exception>
#include <utility>

#include "engine/base/Debug.h"
#include "engine/core/KeyCode.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeInfo.h"

using namespace engine;

void BackButtonManager::SetAction(std::function<void()> action) {
  // Wrapped to fit the stack's signature; the flag is ignored.
  backActionStack.emplace_back([action = std::move(action)](bool) { action(); });
}

void BackButtonManager::SetAction(std::function<void(bool)> action) { backActionStack.push_back(std::move(action)); }

void BackButtonManager::PopAction() { PopAction(false); }

void BackButtonManager::DestroyOneAction() {
  if (!backActionStack.empty()) backActionStack.pop_back();
}

void BackButtonManager::DestroyAllAction() { backActionStack.clear(); }

void BackButtonManager::SetGenericAction(std::function<void()> action) { genericBackAction = std::move(action); }

void BackButtonManager::Update() {
  if (!isEnable || !Input::GetKeyDown(KeyCode::Escape)) return;
  if (backActionStack.empty()) {
    if (genericBackAction) genericBackAction();
    return;
  }
  PopAction(true);
}

void BackButtonManager::PopAction(bool isPressedBackButton) {
  if (backActionStack.empty()) return;
  // Moved out and removed before the call, because the handler may itself push or pop. Removing it
  // afterwards could take away a handler it had just pushed.
  std::function<void(bool)> action = std::move(backActionStack.back());
  backActionStack.pop_back();
  try {
    if (action) action(isPressedBackButton);
  } catch (const std::exception& e) {
    Debug::LogWarning("BackButtonManager: a back action failed and was dropped: " + Debug::DescribeException(e));
  } catch (...) {
    Debug::LogWarning("BackButtonManager: a back action failed and was dropped");
  }
}

ENGINE_TYPE(BackButtonManager) { t.Base<MonoBehaviour>(); }
