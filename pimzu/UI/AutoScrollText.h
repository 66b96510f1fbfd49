#pragma once
// Runs a UI element like a ticker inside its parent frame: it slides in from the parent's
// right edge at 3 x speed, rests 2 s at the left edge, scrolls out to the left at speed until
// it has passed completely, pauses 0.5 s and starts again (scaled time). The routine runs
// from each enable to the next disable, so only one ticker runs at a time. An element that
// is no rectangle, or has no rectangular parent, logs an error and stays where it is.
#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"

namespace engine {
class RectTransform;
}

class AutoScrollText : public engine::MonoBehaviour {
 public:
  float speed = 100;  // UI units per second

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Scroll();
  void SetAnchoredX(float x);

  engine::Ref<engine::RectTransform> rectTransform;
  float parentSizeX = 0;
  engine::Coroutine coroutine;
};
