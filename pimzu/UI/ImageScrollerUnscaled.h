#pragma once
// ImageScroller's twin on unscaled frame time: it keeps moving in a paused game.
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Rect.h"

namespace engine {
class RawImage;
}

class ImageScrollerUnscaled : public engine::MonoBehaviour {
 public:
  void Awake() override;
  void LateUpdate() override;

  // Set in the editor.
  float speedX = 0;  // UV units per second
  float speedY = 0;
  bool isStretchWidth = false;

 private:
  engine::Ref<engine::RawImage> rawImage;
  engine::Rect rect;
};
