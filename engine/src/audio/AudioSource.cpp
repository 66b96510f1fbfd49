/*
 * Plays one clip through one OpenAL source, which is created only when Play first needs it. Until
 * then the setters just store their values, and EnsureSource applies them to the new source;
 * afterwards they reach it directly. A start time set while nothing plays waits in startAt_ for
 * the next Play. The engine hooks register the component with AudioSystem, start and stop it, and
 * finally release the source.
 */
#include "engine/audio/AudioSource.h"

#include <AL/al.h>

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/src/audio/AudioDevice.h"

namespace engine {

namespace {
ALint StateOf(unsigned source) {
  ALint state = AL_INITIAL;
  if (source) alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}
}  // namespace

AudioSource::~AudioSource() { Release(); }

// Zeroing source_ makes a second call harmless, as when the destructor follows EngineDestroy.
// device_ is kept, so a later source would come from the same device.
void AudioSource::Release() {
  if (device_ && source_) device_->DeleteSource(source_);
  source_ = 0;
  buffer_ = 0;
}

// On success the device's context is also current, which Play relies on for its direct OpenAL
// calls.
bool AudioSource::EnsureSource() {
  if (source_) {
    device_->Use();
    return true;
  }
  if (!device_) device_ = AudioDevice::Shared();
  source_ = device_->NewSource();
  if (!source_) {
    Debug::LogError("AudioSource " + name() + ": the audio device has no free voice");
    return false;
  }
  ApplyGain();
  ApplyPitch();
  alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
  return true;
}

// Remembers the group version it used, which is how SyncGroup later tells whether the gain is out
// of date. Volume 0.5 in a group at 0.5 gives a gain of 0.25; mute overrides both without losing
// either.
void AudioSource::ApplyGain() {
  if (!source_) return;
  groupVersion_ = group_ ? group_->version() : 0;
  const float gain = mute_ ? 0.0f : volume_ * (group_ ? group_->volume() : 1.0f);
  device_->Use();
  alSourcef(source_, AL_GAIN, gain);
}

void AudioSource::ApplyPitch() {
  if (!source_) return;
  device_->Use();
  // OpenAL takes no negative pitch, so the sign is dropped: -2 plays forward at double speed.
  alSourcef(source_, AL_PITCH, std::fabs(pitch_));
}

// A group does not notify its sources of a new volume; the change is heard once this runs.
void AudioSource::SyncGroup() {
  if (source_ && group_ && group_->version() != groupVersion_) ApplyGain();
}

void AudioSource::set_clip(const Ref<AudioClip>& clip) {
  if (clip == clip_ && clip.handle() == clip_.handle()) return;
  clip_ = clip;
  // A pending start time was meant for the old clip. Detaching below also stops the sound, and
  // clearing buffer_ makes the next Play attach again.
  startAt_.reset();
  if (source_) {
    device_->Attach(source_, 0);
    buffer_ = 0;
  }
}

void AudioSource::set_volume(float volume) {
  if (std::isnan(volume)) {
    Debug::LogError("AudioSource " + name() + ": NaN is no volume; kept " + std::to_string(volume_));
    return;
  }
  volume_ = volume < 0 ? 0.0f : (volume > 1 ? 1.0f : volume);
  ApplyGain();
}

void AudioSource::set_pitch(float pitch) {
  if (!std::isfinite(pitch)) {
    Debug::LogError("AudioSource " + name() + ": " + std::to_string(pitch) + " is no pitch; kept " +
                    std::to_string(pitch_));
    return;
  }
  pitch_ = pitch < -3 ? -3.0f : (pitch > 3 ? 3.0f : pitch);
  ApplyPitch();
}

void AudioSource::set_mute(bool mute) {
  mute_ = mute;
  ApplyGain();
}

void AudioSource::set_loop(bool loop) {
  loop_ = loop;
  if (source_) {
    device_->Use();
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }
}

void AudioSource::set_outputAudioMixerGroup(const Ref<AudioMixerGroup>& group) {
  group_ = group;
  ApplyGain();
}

float AudioSource::time() const {
  const ALint state = StateOf(source_);
  if (state == AL_PLAYING || state == AL_PAUSED) {
    device_->Use();
    ALfloat offset = 0;
    alGetSourcef(source_, AL_SEC_OFFSET, &offset);
    return offset;
  }
  // With nothing playing or paused, this is the position the next Play will start from.
  return startAt_.value_or(0.0f);
}

void AudioSource::set_time(float seconds) {
  if (std::isnan(seconds)) {
    Debug::LogError("AudioSource " + name() + ": NaN is no time; kept " + std::to_string(time()));
    return;
  }
  const float length = clip_ ? clip_->length() : 0.0f;
  float t = seconds < 0 ? 0.0f : seconds;
  // A time at or past the end is moved to the last sample: with samples() and frequency() both
  // 48000, asking for 5 seconds gives 47999 / 48000, about 0.99998. Without a clip it becomes 0.
  if (t >= length) t = clip_ ? static_cast<float>((clip_->samples() - 1) / static_cast<double>(clip_->frequency())) : 0;
  const ALint state = StateOf(source_);
  if (state == AL_PLAYING || state == AL_PAUSED) {
    device_->Use();
    alSourcef(source_, AL_SEC_OFFSET, t);
  } else {
    startAt_ = t;
  }
}

bool AudioSource::isPlaying() const {
  if (!source_) return false;
  device_->Use();
  return StateOf(source_) == AL_PLAYING;
}

bool AudioSource::isPaused() const {
  if (!source_) return false;
  device_->Use();
  return StateOf(source_) == AL_PAUSED;
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("AudioSource " + name() + ": a disabled or inactive audio source cannot play");
    return;
  }
  if (!clip_ || !EnsureSource()) return;
  const unsigned buffer = clip_->Buffer().id;
  // The clip has already logged why there is no buffer.
  if (!buffer) return;
  if (buffer != buffer_) {
    device_->Attach(source_, buffer);
    buffer_ = buffer;
  }
  // Stopping first makes Play start over even when the source is playing or paused; on a paused
  // source, alSourcePlay alone would resume.
  alSourceStop(source_);
  alSourcePlay(source_);
  if (startAt_) {
    alSourcef(source_, AL_SEC_OFFSET, *startAt_);
    // Used once: a further Play starts at the beginning.
    startAt_.reset();
  }
}

void AudioSource::Stop() {
  // Cleared even when there is no source yet, so the next Play begins at 0.
  startAt_.reset();
  if (!source_) return;
  device_->Use();
  alSourceStop(source_);
}

void AudioSource::Pause() {
  if (!source_) return;
  device_->Use();
  if (StateOf(source_) == AL_PLAYING) alSourcePause(source_);
}

void AudioSource::UnPause() {
  if (!source_) return;
  device_->Use();
  // Only a paused source is resumed, so this cannot start one that was stopped or has finished.
  if (StateOf(source_) == AL_PAUSED) alSourcePlay(source_);
}

void AudioSource::EngineAwake() {
  owner()->world().GetSystem<AudioSystem>().Add(*this);
  // Set only after Add has returned, so EngineDestroy removes just what was added.
  registered_ = true;
}

void AudioSource::EngineEnable() {
  // Tested on every call, not only the first, so enabling again after EngineDisable has stopped
  // the sound plays it from the beginning.
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::EngineDisable() { Stop(); }

void AudioSource::EngineDestroy() {
  if (registered_) owner()->world().GetSystem<AudioSystem>().Remove(*this);
  registered_ = false;
  Release();
}

// The properties are written through the setters, so reflected values get the same clamping and
// NaN checks as values set from code.
void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
  t.Base<Behaviour>()
      .Property("clip", &AudioSource::clip, &AudioSource::set_clip)
      .Property("volume", &AudioSource::volume, &AudioSource::set_volume)
      .Property("pitch", &AudioSource::pitch, &AudioSource::set_pitch)
      .Property("mute", &AudioSource::mute, &AudioSource::set_mute)
      .Property("loop", &AudioSource::loop, &AudioSource::set_loop)
      .Property("playOnAwake", &AudioSource::playOnAwake, &AudioSource::set_playOnAwake)
      .Property("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup,
                &AudioSource::set_outputAudioMixerGroup);
}

ENGINE_TYPE(AudioSource) { AudioSource::Reflect(t); }

}  // namespace engine
