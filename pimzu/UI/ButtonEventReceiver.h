#pragma once
// Sound and vibration feedback for the button on its object: on every click, a random one of
// randomPlaySEFilenames as a sound effect, a random one of randomPlayVoiceFilenames as a
// voice, onClickPlaySEFilename (when not empty) as a sound effect, then the vibration
// pattern (None too; the vibration manager decides). The managers are looked up at the
// click.
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "pimzu/Plugins/VibrationType.h"

namespace engine {
template <class C>
class TypeBuilder;
}

class ButtonEventReceiver : public engine::MonoBehaviour {
 public:
  // Set in content.
  std::string onClickPlaySEFilename;
  std::vector<std::string> randomPlaySEFilenames;
  std::vector<std::string> randomPlayVoiceFilenames;
  VibrationType vibrationType = VibrationType::None;

  void Awake() override;

  static void Reflect(engine::TypeBuilder<ButtonEventReceiver>& t);

 private:
  void OnClick();
};
