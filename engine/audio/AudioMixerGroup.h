#pragma once
// A named output group: its volume multiplies the volume of every source routed to it.
// An asset (catalogue type "AudioMixerGroup": {"name": ..., "volume": 0..1}).
#include <string>

#include "engine/core/Object.h"

namespace engine {

class AudioMixerGroup final : public Object {
 public:
  explicit AudioMixerGroup(std::string name = "Master", float volume = 1.0f);

  float volume() const { return volume_; }
  // Held to [0, 1]; NaN is refused with an error log and the volume kept.
  void set_volume(float volume);
  // Rises with every change, so sources see when to apply it.
  unsigned version() const { return version_; }

 private:
  float volume_ = 1.0f;
  unsigned version_ = 0;
};

}  // namespace engine
