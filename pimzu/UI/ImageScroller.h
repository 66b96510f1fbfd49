#pragma once
// Scrolls the texture of the raw image on its object by moving its UV rectangle every frame
// after the updates, on scaled frame time (it stands still at time scale 0). With
// isStretchWidth the rectangle is first widened by the screen's aspect against 9:16.
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Rect.h"

namespace engine {
class RawImage;
}

class ImageScroller : public engine::MonoBehaviour {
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
