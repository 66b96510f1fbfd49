/*
 * Connects the toggle on the same object to its feedback: Awake adds the listener, and each change
 * to on plays the sound and then the vibration. A missing toggle or manager only drops its own
 * part.
 */
#include "pimzu/UI/ToggleEventReceiver.h"

#include "engine/reflect/FieldCodec.h"
#include "engine/ui/Toggle.h"
#include "pimzu/Managers/SoundManager.h"
#include "pimzu/Managers/VibrationManager.h"

void ToggleEventReceiver::Awake() {
  auto toggle = GetComponent<engine::Toggle>();
  if (!toggle) return;
  // Holds a Ref, not a bare this: the toggle's listener may still be called after this component
  // is destroyed, and must then do nothing.
  toggle->onValueChanged.AddListener([self = engine::Ref<ToggleEventReceiver>(this)](bool isOn) {
    if (self) self->OnValueChanged(isOn);
  });
}

void ToggleEventReceiver::OnValueChanged(bool isOn) {
  if (!isOn) return;
  if (auto sound = SoundManager::Instance()) sound->PlaySE(onClickPlaySEFilename, 0, 1, 1);
  if (auto vibration = VibrationManager::Instance()) vibration->PlayVibration(vibrationType);
}

void ToggleEventReceiver::Reflect(engine::TypeBuilder<ToggleEventReceiver>& t) {
  t.Base<engine::MonoBehaviour>()
      .Requires<engine::Toggle>()
      .Field("onClickPlaySEFilename", &ToggleEventReceiver::onClickPlaySEFilename)
      .Field("vibrationType", &ToggleEventReceiver::vibrationType);
}

ENGINE_TYPE(ToggleEventReceiver) { ToggleEventReceiver::Reflect(t); }
