#pragma once
// On narrow (tall) screens, switches its canvas scaler to follow the screen width alone, so
// that layouts authored for 16:9 keep their width; other screens keep the scaler's setting.
#include "engine/core/MonoBehaviour.h"

namespace engine {
class CanvasScaler;
template <class C>
class TypeBuilder;
}  // namespace engine

class CanvasFitter : public engine::MonoBehaviour {
 public:
  void Awake() override;

  static void Reflect(engine::TypeBuilder<CanvasFitter>& t);

 private:
  // The scaler on this object when none is wired.
  engine::Ref<engine::CanvasScaler> canvasScaler;
};
