#pragma once
// A headless world with a small sound pack (clips at the loopback device's 48 kHz, so one
// frame of 1/60 s mixes 800 of their frames), a fresh data folder, and the sound manager
// on a persistent object of its own.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "pimzu/Managers/SoundManager.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempContentDir.h"
#include "tests/support/TempDataDir.h"

namespace testing_support {

class SoundFixture : public HeadlessWorld {
 protected:
  // Addresses: "se/click" (0.5 s, named "click"), "se/chime" (1 s), "a/hit" and "b/hit"
  // (0.5 s each, both named "hit"), "voice/hello" (0.5 s), "bgm/track" and "bgm/track_b"
  // (2 s), "se/broken" (a truncated file); mixer groups "mixer/BGM", "mixer/SE", "mixer/Voice".
  SoundFixture();
  ~SoundFixture() override;

  // The manager on the object "Managers" (made on first use, with the pack's mixer groups).
  engine::Ref<SoundManager> Manager();
  // The sources on the manager's object that are not being destroyed, in the order added.
  std::vector<engine::Ref<engine::AudioSource>> Sources();
  int PlayingCount();

  TempContentDir pack_;
  TempDataDir data_;
  engine::Ref<SoundManager> manager_;
};

}  // namespace testing_support
