#pragma once
// Plays one clip on the audio device. A muted source keeps advancing and ends on time; a
// source plays at volume x its mixer group's volume. isPlaying is true from Play (also while
// muted, and while the whole device is paused with the application) until the clip ends
// (when not looping), Stop or Pause. Disabling, deactivating or destroying the source stops
// it. Pitch 2 plays twice as fast, so the clip ends in half its length.
#include <memory>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"

namespace engine {

class AudioDevice;
template <class C>
class TypeBuilder;

class AudioSource final : public Behaviour {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  Ref<AudioClip> clip() const { return clip_; }
  // Stops the source when it holds another clip.
  void set_clip(const Ref<AudioClip>& clip);
  float volume() const { return volume_; }
  // Held to [0, 1]; NaN is refused with an error log.
  void set_volume(float volume);
  float pitch() const { return pitch_; }
  // Held to [-3, 3]; a negative pitch plays forward at its size (no reverse playback). A
  // non-finite pitch is refused with an error log.
  void set_pitch(float pitch);
  bool mute() const { return mute_; }
  void set_mute(bool mute);
  bool loop() const { return loop_; }
  void set_loop(bool loop);
  // Plays the clip when the source is enabled on an active object.
  bool playOnAwake() const { return playOnAwake_; }
  void set_playOnAwake(bool value) { playOnAwake_ = value; }
  Ref<AudioMixerGroup> outputAudioMixerGroup() const { return group_; }
  void set_outputAudioMixerGroup(const Ref<AudioMixerGroup>& group);

  // Playback position in seconds. Set while playing or paused it seeks; set while stopped
  // it is where the next Play starts. Held to the clip; NaN is refused with an error log.
  float time() const;
  void set_time(float seconds);

  bool isPlaying() const;
  bool isPaused() const;
  // From the start (or the position set while stopped); restarts a playing source.
  void Play();
  void Stop();
  void Pause();
  // Resumes a paused source where it was; anything else is left alone.
  void UnPause();

  // Applies the mixer group's volume when it changed (the audio system, each frame).
  void SyncGroup();

  static void Reflect(TypeBuilder<AudioSource>& t);

 protected:
  void EngineAwake() override;
  void EngineEnable() override;
  void EngineDisable() override;
  void EngineDestroy() override;

 private:
  bool EnsureSource();
  void ApplyGain();
  void ApplyPitch();
  void Release();

  Ref<AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool mute_ = false;
  bool loop_ = false;
  bool playOnAwake_ = true;
  Ref<AudioMixerGroup> group_;
  unsigned groupVersion_ = 0;
  std::optional<float> startAt_;
  std::shared_ptr<AudioDevice> device_;
  unsigned source_ = 0;
  unsigned buffer_ = 0;  // attached to source_
  bool registered_ = false;
};

}  // namespace engine
