/*
 * Builds a small sound pack on disk and a SoundManager that uses it. The constructor writes the
 * catalog and the files it names into the temporary content folder; Manager() makes the manager on
 * its first call and returns the same one afterwards. Sources and PlayingCount go through
 * Manager(), so calling either one also creates it.
 */
#include "tests/support/SoundFixture.h"

#include "engine/assets/Assets.h"
#include "pimzu/Managers/PimzuStorageManager.h"
#include "tests/support/WavBytes.h"

namespace testing_support {

// pack_ and data_ are members, so both temporary folders are in place before this body runs.
SoundFixture::SoundFixture() {
  world().MakeCurrent();
  PimzuStorageManager::Reset();
  pack_.Write("catalog.json", R"({
    "se/click": {"type": "AudioClip", "file": "sounds/click.wav"},
    "se/chime": {"type": "AudioClip", "file": "sounds/chime.wav"},
    "a/hit": {"type": "AudioClip", "file": "sounds/a/hit.wav"},
    "b/hit": {"type": "AudioClip", "file": "sounds/b/hit.wav"},
    "voice/hello": {"type": "AudioClip", "file": "sounds/hello.wav"},
    "bgm/track": {"type": "AudioClip", "file": "sounds/track.wav"},
    "bgm/track_b": {"type": "AudioClip", "file": "sounds/track_b.wav"},
    "se/broken": {"type": "AudioClip", "file": "sounds/broken.wav"},
    "mixer/BGM": {"type": "AudioMixerGroup", "file": "mixer.json#BGM"},
    "mixer/SE": {"type": "AudioMixerGroup", "file": "mixer.json#SE"},
    "mixer/Voice": {"type": "AudioMixerGroup", "file": "mixer.json#Voice"}
  })");
  pack_.Write("sounds/click.wav", WavBytes(Tone(24000)));
  pack_.Write("sounds/chime.wav", WavBytes(Tone(48000)));
  pack_.Write("sounds/a/hit.wav", WavBytes(Tone(24000)));
  pack_.Write("sounds/b/hit.wav", WavBytes(Tone(24000, 0.3f)));
  pack_.Write("sounds/hello.wav", WavBytes(Tone(24000)));
  pack_.Write("sounds/track.wav", WavBytes(Tone(96000)));
  pack_.Write("sounds/track_b.wav", WavBytes(Tone(96000, 0.4f, 220.0f)));
  // 2400 samples make 44 header bytes and 4800 data bytes; the cut to 100 leaves 56 data bytes
  // under a header that still declares 4800.
  pack_.Write("sounds/broken.wav", WavBytes(Tone(2400)).substr(0, 100));
  pack_.Write("mixer.json", R"({"BGM": {}, "SE": {}, "Voice": {}})");
}

// The world goes first, while pack_ and data_ still exist: members are destroyed only after this
// body.
SoundFixture::~SoundFixture() {
  world_.reset();
  PimzuStorageManager::Reset();
}

engine::Ref<SoundManager> SoundFixture::Manager() {
  if (manager_) return manager_;
  auto go = NewObject("Managers");
  engine::Object::DontDestroyOnLoad(go);
  // Kept inactive until the three mixer groups are assigned, so the manager is activated with them
  // already set.
  go->SetActive(false);
  manager_ = go->AddComponent<SoundManager>();
  manager_->defaultBGMAudioMixer = engine::Assets::Load<engine::AudioMixerGroup>("mixer/BGM");
  manager_->defaultSEAudioMixer = engine::Assets::Load<engine::AudioMixerGroup>("mixer/SE");
  manager_->defaultVoiceAudioMixer = engine::Assets::Load<engine::AudioMixerGroup>("mixer/Voice");
  go->SetActive(true);
  return manager_;
}

std::vector<engine::Ref<engine::AudioSource>> SoundFixture::Sources() {
  std::vector<engine::Ref<engine::AudioSource>> out;
  for (auto& s : Manager()->GetComponents<engine::AudioSource>())
    if (!s->IsDestroyPending()) out.push_back(s);
  return out;
}

int SoundFixture::PlayingCount() {
  int n = 0;
  for (auto& s : Sources()) n += s->isPlaying() ? 1 : 0;
  return n;
}

}  // namespace testing_support
