/*
 * Forwards to the shared audio device; each call here, the two queries included, opens that device
 * if it is not open yet.
 */
#include "engine/audio/AudioSettings.h"

#include "engine/src/audio/AudioDevice.h"

namespace engine {

void AudioSettings::UseSystemDevice(const std::string& deviceName) {
  AudioDevice::PreferSystemDevice(deviceName);
  AudioDevice::Shared();
}

int AudioSettings::outputSampleRate() { return AudioDevice::Shared()->frequency(); }

std::string AudioSettings::deviceName() { return AudioDevice::Shared()->name(); }

}  // namespace engine
