#pragma once
// Carries a selectable's disabled tint over to the graphics below it (labels, icons,
// frames): each descendant graphic's colour is recorded on creation; when the control turns
// non-interactable the graphics fade to their colour at that moment x the disabled colour,
// and back to the recorded colours when it turns interactable again. Acts only while the
// control's transition is the colour tint. The graphic on the control's own object is left
// alone.
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"

namespace engine {
class Graphic;
class Selectable;
template <class C>
class TypeBuilder;
}  // namespace engine

class SyncButtonColor : public engine::MonoBehaviour {
 public:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

  static void Reflect(engine::TypeBuilder<SyncButtonColor>& t);

 private:
  bool IsColorTint() const;
  void ChangeInteractable(bool interactable);
  void ImmediateChangeDisabledColor();
  void ChangeDisabledColor();
  void ChangeDefaultColor();
  void StopFades();
  void Fade(const engine::Ref<engine::Graphic>& graphic, const engine::Color& to);

  engine::Ref<engine::Selectable> selectable;
  float fadeDuration = 0;
  std::vector<std::pair<engine::Ref<engine::Graphic>, engine::Color>> graphicDefaultColorMap;
  std::vector<engine::Coroutine> fades;
};
