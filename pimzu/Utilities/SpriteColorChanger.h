#pragma once
// Sets or fades the colour of every sprite renderer below its object (those of its own
// object are left alone). A new call stops a running fade where it is, without its
// callback; a fade on an inactive object sets the colours at once and runs the callback.
#include <functional>

#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"

class SpriteColorChanger : public engine::MonoBehaviour {
 public:
  void ChangeColor(const engine::Color& color);
  void ChangeColorFade(const engine::Color& color, float duration);
  // Fades on scaled time from each renderer's present colour to color, then callback.
  void ChangeColorFade(const engine::Color& color, float duration, std::function<void()> callback);

 private:
  engine::Coroutine coroutine;
};
