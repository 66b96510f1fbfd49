#pragma once
// The HUD's coin counter: when coins arrive, the coin text (a count-up text) counts up to
// the new count over a short smoothed lerp instead of jumping to it. At rest it shows what
// the player manager writes (the count in decimal digits); when the count drops (a
// purchase) the player manager's own count-down is left alone.
#include "engine/core/MonoBehaviour.h"

namespace Pimzu::UI {
class TextMeshProUGUIWithCountUpInt;
}

class CoinTextCountUp : public engine::MonoBehaviour {
 public:
  float duration = 0.25f;  // seconds of smoothed frame time

  void Awake() override;
  void Update() override;

 private:
  engine::Ref<Pimzu::UI::TextMeshProUGUIWithCountUpInt> text;
  int shown = -1;  // the count last seen; -1 before the first
  bool counting = false;
};
