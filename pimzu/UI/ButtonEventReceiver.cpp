/*
 * Turns a click on the object's button into sound and vibration requests. Awake subscribes to the
 * button, and each click then runs OnClick, which asks the managers available at that moment and
 * skips those that are absent.
 */
#include "pimzu/UI/ButtonEventReceiver.h"

#include "engine/reflect/FieldCodec.h"
#include "engine/ui/Button.h"
#include "pimzu/Extensions/ArrayExtensions.h"
#include "pimzu/Managers/SoundManager.h"
#include "pimzu/Managers/VibrationManager.h"

void ButtonEventReceiver::Awake() {
  auto button = GetComponent<engine::Button>();
  if (!button) return;
  // The listener holds a Ref and tests it on each click, because the button can still raise clicks
  // after this component is gone.
  button->onClick.AddListener([self = engine::Ref<ButtonEventReceiver>(this)] {
    if (self) self->OnClick();
  });
}

void ButtonEventReceiver::OnClick() {
  // An empty list is skipped before RandomChoose has to pick from it. This effect and the fixed
  // one below are independent, so one click can request both.
  if (!randomPlaySEFilenames.empty())
    if (auto sound = SoundManager::Instance()) sound->PlaySE(ArrayExtensions::RandomChoose(randomPlaySEFilenames), 0, 1, 1);
  if (!randomPlayVoiceFilenames.empty())
    if (auto sound = SoundManager::Instance())
      sound->PlayVoice(ArrayExtensions::RandomChoose(randomPlayVoiceFilenames), 0, 1, 1);
  if (!onClickPlaySEFilename.empty())
    if (auto sound = SoundManager::Instance()) sound->PlaySE(onClickPlaySEFilename, 0, 1, 1);
  if (auto vibration = VibrationManager::Instance()) vibration->PlayVibration(vibrationType);
}

void ButtonEventReceiver::Reflect(engine::TypeBuilder<ButtonEventReceiver>& t) {
  t.Base<engine::MonoBehaviour>()
      .Requires<engine::Button>()
      .Field("onClickPlaySEFilename", &ButtonEventReceiver::onClickPlaySEFilename)
      .Field("randomPlaySEFilenames", &ButtonEventReceiver::randomPlaySEFilenames)
      .Field("randomPlayVoiceFilenames", &ButtonEventReceiver::randomPlayVoiceFilenames)
      .Field("vibrationType", &ButtonEventReceiver::vibrationType);
}

ENGINE_TYPE(ButtonEventReceiver) { ButtonEventReceiver::Reflect(t); }
