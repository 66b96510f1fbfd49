#pragma once
// The panel shown at the goal; its Next button reloads the scene.
#include "engine/core/MonoBehaviour.h"

namespace engine {
class Button;
}

class ResultPanel : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Button> button_next;

  void Start() override;
  void Show();
  void Hide();
};
