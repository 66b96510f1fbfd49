#pragma once
// Tweens the colour of the UI image on its object, always linearly.
#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "pimzu/SomethingTo/SomethingTo.h"

namespace engine {
class Image;
}

class ImageColorTo : public SomethingTo {
 public:
  void Awake() override;

  // Sets the colour at once; a running tween writes over it at its next step.
  void ChangeColor(const engine::Color& targetColor);
  // From the image's current colour.
  void ChangeColor(const engine::Color& targetColor, float interval);
  void ChangeColor(const engine::Color& targetColor, float interval, Action callback);
  // Sets fromColor at once, then tweens from it.
  void ChangeColor(const engine::Color& fromColor, const engine::Color& targetColor, float interval);
  void ChangeColor(const engine::Color& fromColor, const engine::Color& targetColor, float interval, Action callback);

 private:
  engine::Image& Target();
  void Step(float t);

  engine::Color fromColor;
  engine::Color targetColor;
  engine::Ref<engine::Image> image;
};
