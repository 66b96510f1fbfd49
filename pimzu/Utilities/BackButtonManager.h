#pragma once
// A stack of handlers for the back key (Escape on desktop; Android's back key arrives as
// Escape). Whatever opens a dialog pushes the handler that closes it; the back key pops and
// runs the newest one with true; with an empty stack the generic action runs. PopAction runs
// the newest one with false (not the back key). A handler is off the stack before it runs; a
// failing one is dropped with a warning. A failing generic action reaches the frame's guard.
// Unlike most managers it keeps duplicate instances.
#include <functional>
#include <vector>

#include "pimzu/Extensions/ActionExtensions.h"
#include "pimzu/Utilities/SingletonMonoBehaviour.h"

class BackButtonManager : public SingletonMonoBehaviour<BackButtonManager> {
 public:
  void SetAction(std::function<void()> action);
  void SetAction(std::function<void(bool)> action);
  void PopAction();
  // Drop the newest handler without running it (nothing when there is none), or all.
  void DestroyOneAction();
  void DestroyAllAction();
  void SetGenericAction(std::function<void()> action);
  void SetEnable() { isEnable = true; }
  void SetDisable() { isEnable = false; }

  void Update() override;

 private:
  void PopAction(bool isPressedBackButton);

  // Newest last.
  std::vector<std::function<void(bool)>> backActionStack;
  bool isEnable = true;
  std::function<void()> genericBackAction = ActionExtensions::EmptyAction;
};
