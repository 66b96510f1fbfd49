/*
 * Subscribes to the slider on the same object and asks SoundManager for a sound on each
 * notification.
 */
#include "pimzu/Utilities/SliderEventReceiver.h"

#include "engine/reflect/FieldCodec.h"
#include "engine/ui/Slider.h"
#include "pimzu/Managers/SoundManager.h"

void SliderEventReceiver::Awake() {
  auto slider = GetComponent<engine::Slider>();
  if (!slider) return;
  // The listener is not removed here, so it tests self in case the component is gone. The file
  // name is read when the event fires, not when it is added.
  slider->onValueChanged.AddListener([self = engine::Ref<SliderEventReceiver>(this)](float) {
    if (!self) return;
    if (auto sound = SoundManager::Instance()) sound->PlaySE(self->onClickPlaySEFilename, 0, 1, 1);
  });
}

void SliderEventReceiver::Reflect(engine::TypeBuilder<SliderEventReceiver>& t) {
  t.Base<engine::MonoBehaviour>()
      .Requires<engine::Slider>()
      .Field("onClickPlaySEFilename", &SliderEventReceiver::onClickPlaySEFilename);
}

ENGINE_TYPE(SliderEventReceiver) { SliderEventReceiver::Reflect(t); }
