#pragma once
// The device's default short vibration. The desktop stand-in counts the requests.
namespace engine {

class Handheld {
 public:
  static void Vibrate();
  static int vibrateCount();
};

}  // namespace engine
