#pragma once
// The game's one audio manager: music (one source of its own), sound effects and voices
// (a new source on the manager's object for every play, destroyed once it has finished),
// each category with a volume and a switch saved in Settings_Data. Clips are loaded by
// address, bound to the manager's object, and kept for its lifetime; an address that fails
// once yields no clip from then on. Fades scale every category along p² (in) or 1 - p²
// (out) over smoothed scaled time, one fade at a time. While the application is paused, and
// for 20 frames after it returns, new effects and voices are refused; then the music
// resumes and everything fades in over a second.
//
// Effects and looping effects play through defaultSEAudioMixer, voices through
// defaultVoiceAudioMixer, music through defaultBGMAudioMixer.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Coroutine.h"
#include "pimzu/Managers/SoundType.h"
#include "pimzu/Utilities/SingletonMonoBehaviour.h"

class SoundManager : public SingletonMonoBehaviour<SoundManager> {
 public:
  // A completion callback: anything callable without arguments; an empty function counts
  // as the empty action. Never a number, so PlaySE(name, 0, 1, 1) is maxCount 0.
  class CallBack {
   public:
    CallBack() = default;
    template <class F>
      requires(std::is_invocable_v<F&> && !std::is_same_v<std::decay_t<F>, CallBack>)
    CallBack(F&& fn) : fn_(std::forward<F>(fn)) {}  // NOLINT(google-explicit-constructor)
    void operator()() const {
      if (fn_) fn_();
    }

   private:
    std::function<void()> fn_;
  };

  // One tracked sound: its clip's name (for the count limit), its source, the volume it was
  // asked for, and the callback run once when it has finished.
  class PlayingAudio {
   public:
    PlayingAudio(std::string name, engine::Ref<engine::AudioSource> audioSource, float uniqueVolume, CallBack callBack);
    const std::string& Name() const { return name; }
    bool IsPlaying() const;
    // Runs the callback, then destroys the source (at the end of the frame), also when the
    // callback throws.
    void PlayCallBack();
    void Stop();
    void StopDestroy();
    // Source volume = the asked-for volume x volume.
    void ChangeVolume(float volume);
    void ChangeMute(bool mute);

    engine::Ref<engine::AudioSource> audioSource;

   private:
    std::string name;
    CallBack callBack;
    float uniqueVolume;
  };

  // Set in content.
  engine::Ref<engine::AudioMixerGroup> defaultBGMAudioMixer;
  engine::Ref<engine::AudioMixerGroup> defaultSEAudioMixer;
  engine::Ref<engine::AudioMixerGroup> defaultVoiceAudioMixer;
  // Defaults of the saved volumes.
  float bgmVolume = 1.0f;
  float seVolume = 1.0f;
  float voiceVolume = 1.0f;
  // Music position kept by PauseTimeBGM.
  float pauseTime = 0;

  float UniqueBGMVolume() const { return uniqueBGMVolume; }

  void Awake() override;
  // Runs the callbacks of finished effects and voices and destroys their sources.
  void LateUpdate() override;
  void OnApplicationPause(bool pause) override;

  // ---- settings
  float GetVolume(SoundType soundType) const;
  bool IsEnabled(SoundType soundType) const;
  // The switch only: nothing saved, no source changed.
  void EnabledSound(SoundType soundType, bool enabled);
  void ChangeVolume(SoundType soundType, float volume);
  void ChangeVolumeBGM(float volume);
  void ChangeVolumeUniqueBGM(float volume);
  void ChangeVolumeSE(float volume);
  void ChangeVolumeVoice(float volume);
  void SaveVolumeBGM(float volume);
  void SaveVolumeSE(float volume);
  void SaveVolumeVoice(float volume);
  void SaveVolumeBGM();
  void SaveVolumeSE();
  void SaveVolumeVoice();
  void SaveEnabledBGM(bool enabled);
  // Mutes or unmutes the tracked effects; looping effects keep their mute flag.
  void SaveEnabledSE(bool enabled);

  // ---- sound effects and voices; maxCount 0 or less is no limit. A request over the
  // limit restarts the oldest tracked sound of that clip name and adds nothing.
  void PlaySE(const std::string& filePath, int maxCount = 0, float volume = 1.0f, float pitch = 1.0f);
  void PlaySE(const engine::Ref<engine::AudioClip>& clip, int maxCount = 0, float volume = 1.0f, float pitch = 1.0f);
  void PlaySE(const std::string& filePath, CallBack callBack, int maxCount = 0, float volume = 1.0f);
  void PlaySE(const engine::Ref<engine::AudioClip>& clip, CallBack callBack, int maxCount = 0, float volume = 1.0f,
              float pitch = 1.0f);
  // A refused voice runs its callback at once.
  void PlayVoice(const std::string& filePath, int maxCount = 0, float volume = 1.0f, float pitch = 1.0f);
  void PlayVoice(const engine::Ref<engine::AudioClip>& clip, int maxCount = 0, float volume = 1.0f,
                 float pitch = 1.0f);
  void PlayVoice(const std::string& filePath, CallBack callBack, int maxCount = 0, float volume = 1.0f);
  void PlayVoice(const engine::Ref<engine::AudioClip>& clip, CallBack callBack, int maxCount = 0,
                 float volume = 1.0f, float pitch = 1.0f);
  // Keyed by the address (or the clip's name): a key already looping returns its source
  // unchanged. None when there is no clip.
  engine::Ref<engine::AudioSource> PlaySELoop(const std::string& filePath, float volume = 1.0f, float pitch = 1.0f);
  engine::Ref<engine::AudioSource> PlaySELoop(const engine::Ref<engine::AudioClip>& clip, float volume = 1.0f,
                                              float pitch = 1.0f);

  // Stopped sources are destroyed; their callbacks never run.
  void StopSE();
  void StopSE(const engine::Ref<engine::AudioClip>& clip);
  void StopVoice();
  void StopSELoop();
  void StopSELoop(const std::string& filePath);
  void StopSELoop(const engine::Ref<engine::AudioClip>& clip);

  // ---- music. An address the remembered one contains (the empty one too) counts as
  // already playing.
  void PlayBGM(const std::string& filePath, float volume = 1.0f, bool loop = true);
  void PlayBGM(const engine::Ref<engine::AudioClip>& clip, float volume = 1.0f, bool loop = true);
  void ChangeFadeBGM(const std::string& filePath, float interval, float volume = 1.0f, bool loop = true);
  void PauseBGM();
  void UnPauseBGM();
  void PauseTimeBGM();
  void UnPauseTimeBGM();
  void ReplayBGM();
  void StopBGM();
  void StopAll();
  void StopAllFade(float interval);
  void ChangeBGMAudioMixerGroup(const engine::Ref<engine::AudioMixerGroup>& amg);
  void ResetBGMAudioMixerGroup();

  static void Reflect(engine::TypeBuilder<SoundManager>& t);

 private:
  using List = std::vector<std::shared_ptr<PlayingAudio>>;

  engine::Ref<engine::AudioClip> LoadAudioClip(const std::string& filePath, SoundType soundType);
  void Play(const engine::Ref<engine::AudioClip>& clip, int maxCount, float volume, float pitch, CallBack callBack,
            List& list, float categoryVolume, bool enabled, const engine::Ref<engine::AudioMixerGroup>& group);
  std::shared_ptr<PlayingAudio> FindCountOverPlayingAudio(const std::string& clipName, int maxCount,
                                                          const List& list) const;
  engine::Ref<engine::AudioSource> CreateAudioSource(const engine::Ref<engine::AudioClip>& clip, float volume,
                                                     float pitch, bool mute,
                                                     const engine::Ref<engine::AudioMixerGroup>& audioMixerGroup,
                                                     bool loop = false);
  void Prune(List& list);
  void UpdateMute();
  void FadeIn(float duration, CallBack callback);
  void FadeOut(float duration, CallBack callback);
  void Fade(float duration, float (*lerpToVolume)(float), CallBack callback);
  engine::Routine ReturnPause();

  std::string bgmFilePath;
  engine::Ref<engine::AudioSource> bgmSource;
  float uniqueBGMVolume = 0;
  List seSourceList;
  std::map<std::string, std::shared_ptr<PlayingAudio>> seLoopSourceDic;
  List voiceSourceList;
  bool enabledBGM = true;
  bool enabledSE = true;
  bool enabledVoice = true;
  std::map<std::string, engine::Ref<engine::AudioClip>> audioClipDict;
  bool isPause = false;
  bool isPausing = false;
  engine::Coroutine fadeCoroutine;
  engine::Coroutine returnPauseCoroutine;
};
