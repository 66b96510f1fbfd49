#pragma once
// Sound and vibration feedback for the toggle on its object: switched on (by a click or by
// code that notifies), onClickPlaySEFilename as a sound effect (passed as it is, empty too),
// then the vibration pattern; switched off, nothing.
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "pimzu/Plugins/VibrationType.h"

namespace engine {
template <class C>
class TypeBuilder;
}

class ToggleEventReceiver : public engine::MonoBehaviour {
 public:
  // Set in content.
  std::string onClickPlaySEFilename;
  VibrationType vibrationType = VibrationType::None;

  void Awake() override;

  static void Reflect(engine::TypeBuilder<ToggleEventReceiver>& t);

 private:
  void OnValueChanged(bool isOn);
};
