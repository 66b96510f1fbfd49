#pragma once
// Scrolls the main texture ("_MainTex") of its renderer's own material at a constant
// speed on the smoothed frame time. The offset keeps only its fraction (x - trunc(x)), so
// it stays within (-1, 1) whatever the speed.
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"

namespace engine {
class Renderer;
}  // namespace engine

class UVScroller : public engine::MonoBehaviour {
 public:
  void Awake() override;
  void Update() override;

  engine::Vector2 offset() const { return uv; }

  // Editor settings.
  engine::Vector2 scrollSpeed;    // offset change per second
  engine::Vector2 defaultOffset;  // the starting offset
  engine::Ref<engine::Renderer> _renderer;

 private:
  engine::Vector2 uv;
};
