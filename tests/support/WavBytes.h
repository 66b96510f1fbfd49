#pragma once
// WAV files made in tests: the bytes of a RIFF/WAVE file holding given samples, in the
// integer PCM or float formats the reader takes.
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct WavFormat {
  int channels = 1;
  int frequency = 48000;
  int bits = 16;
  bool isFloat = false;
  bool extensible = false;
};

// Samples in [-1, 1], interleaved.
std::string WavBytes(const std::vector<float>& samples, const WavFormat& format = {});
// frames of a sine at hz with the given amplitude.
std::vector<float> Tone(int frames, float amplitude = 0.5f, float hz = 440.0f, int frequency = 48000);

}  // namespace testing_support
