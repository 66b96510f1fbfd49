#pragma once
// Where sound goes. Unless the application asks for the system's device before the first
// sound, the mix runs on OpenAL Soft's loopback device, rendered by each world's frame clock
// (tests, benchmarks). The game asks for the default device at start; with none (a machine
// without sound, CI) it logs one information line and keeps the loopback device.
#include <string>

namespace engine {

class AudioSettings {
 public:
  // Opens the named system device (empty: the default) now, or the loopback device when it
  // cannot be opened. A device already open stays.
  static void UseSystemDevice(const std::string& deviceName = "");
  // The open device's mixing rate, opening the device when none is.
  static int outputSampleRate();
  // "loopback", or the system device's name.
  static std::string deviceName();
};

}  // namespace engine
