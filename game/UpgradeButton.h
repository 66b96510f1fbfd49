#pragma once
// One purchase button of the upgrade panel: level, cost, and a mask with a notice when it
// cannot be bought.
#include "engine/core/MonoBehaviour.h"

namespace engine {
class Button;
class RichText;
}  // namespace engine

class UpgradeButton : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::RichText> text_lv;
  engine::Ref<engine::RichText> text_cost;
  engine::Ref<engine::GameObject> _mask;
  engine::Ref<engine::GameObject> text_needCoin;
  engine::Ref<engine::GameObject> text_needPower;
  bool canUpgrade = false;

  void SetButton(int lv, int cost, bool coinOK, bool powerOK);
};
