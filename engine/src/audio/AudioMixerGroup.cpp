/*
 * Holds a volume limited to 0 to 1, and a version that goes up with each accepted volume so that
 * sources can spot a change by comparing numbers.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <cmath>

#include "engine/base/Debug.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string name, float volume) {
  set_name(std::move(name));
  set_volume(volume);
}

void AudioMixerGroup::set_volume(float volume) {
  if (std::isnan(volume)) {
    Debug::LogError("AudioMixerGroup " + name() + ": NaN is no volume; kept " + std::to_string(volume_));
    return;
  }
  volume_ = volume < 0 ? 0.0f : (volume > 1 ? 1.0f : volume);
  ++version_;
}

ENGINE_TYPE(AudioMixerGroup) {}

}  // namespace engine
