#include "engine/tween/Ease.h"

namespace engine {

float EaseManager::Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2.0f);
    case Ease::InOutQuad: {
      float s = t * 2.0f;
      if (s < 1.0f) return 0.5f * s * s;
      s -= 1.0f;
      return -0.5f * (s * (s - 2.0f) - 1.0f);
    }
  }
  return t;
}

}  // namespace engine
