/*
 * Plays music, sound effects, looping effects and voices, and keeps their volumes and on/off
 * switches in the settings file. Music has one reused source; every other sound gets a source of
 * its own, held in a PlayingAudio entry in a list or, for loops, in a map. A source's volume is
 * the sound's own volume times that of its category, times a factor while a fade runs. LateUpdate
 * removes effects and voices that have ended and runs their callbacks, while the Stop methods drop
 * entries without running them. Pausing the application silences the music and turns away new
 * effects and voices until a short wait after the return.
 */
#include "pimzu/Managers/SoundManager.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodec.h"
#include "pimzu/Extensions/ActionExtensions.h"
#include "pimzu/Extensions/MonoBehaviourExtensions.h"
#include "pimzu/Managers/PimzuStorageManager.h"
#include "pimzu/Utilities/Addressables/MonoBehaviourExtensions.h"

using engine::AudioClip;
using engine::AudioMixerGroup;
using engine::AudioSource;
using engine::Ref;

namespace {

constexpr PimzuStorageFilename kSettings = PimzuStorageFilename::Settings_Data;

float FadeInCurve(float p) { return std::min(p * p, 1.0f); }
float FadeOutCurve(float p) { return 1.0f - std::min(p * p, 1.0f); }

}  // namespace

// ---- PlayingAudio

SoundManager::PlayingAudio::PlayingAudio(std::string name, Ref<AudioSource> audioSource, float uniqueVolume,
                                         CallBack callBack)
    : audioSource(std::move(audioSource)), name(std::move(name)), callBack(std::move(callBack)),
      uniqueVolume(uniqueVolume) {}

// An entry without a source counts as ended, so Prune drops it and runs its callback.
bool SoundManager::PlayingAudio::IsPlaying() const { return audioSource && audioSource->isPlaying(); }

void SoundManager::PlayingAudio::PlayCallBack() {
  // Destroys the source when the scope is left, so it goes after the callback has run and also
  // when the callback throws.
  struct Destroyer {
    Ref<AudioSource> source;
    ~Destroyer() {
      if (source) engine::Object::Destroy(source);
    }
  } destroyer{audioSource};
  callBack();
}

void SoundManager::PlayingAudio::Stop() {
  if (audioSource) audioSource->Stop();
}

// Leaves the callback unrun. The entry should be out of its list by then, or Prune would take the
// stopped sound for one that had ended and call back after all.
void SoundManager::PlayingAudio::StopDestroy() {
  if (!audioSource) return;
  audioSource->Stop();
  engine::Object::Destroy(audioSource);
}

void SoundManager::PlayingAudio::ChangeVolume(float volume) {
  if (audioSource) audioSource->set_volume(uniqueVolume * volume);
}

void SoundManager::PlayingAudio::ChangeMute(bool mute) {
  if (audioSource) audioSource->set_mute(mute);
}

// ---- creation and the frame

void SoundManager::Awake() {
  if (CheckInstance()) return;
  // The tags must match those in the Save methods below. Settings whose content does not parse
  // read as empty, so every switch then starts on.
  enabledBGM = PimzuStorageManager::LoadOrDefault<bool>(kSettings, "EnabledBGM", true);
  enabledSE = PimzuStorageManager::LoadOrDefault<bool>(kSettings, "EnabledSE", true);
  enabledVoice = PimzuStorageManager::LoadOrDefault<bool>(kSettings, "EnabledVoice", true);
  // The field's present value is the default, so a volume that was not saved before stays as it
  // is.
  bgmVolume = PimzuStorageManager::LoadOrDefault<float>(kSettings, "VolumeBGM", bgmVolume);
  seVolume = PimzuStorageManager::LoadOrDefault<float>(kSettings, "VolumeSE", seVolume);
  voiceVolume = PimzuStorageManager::LoadOrDefault<float>(kSettings, "VolumeVoice", voiceVolume);
}

// Loops are left out: they stay in seLoopSourceDic until a StopSELoop call removes them.
void SoundManager::LateUpdate() {
  Prune(seSourceList);
  Prune(voiceSourceList);
}

// From the last entry to the first, over a snapshot: a callback may stop or start sounds.
// An entry a callback has already dropped is passed over; a sound a callback starts is
// examined from the next frame on.
void SoundManager::Prune(List& list) {
  if (list.empty()) return;
  // The copied pointers also keep each entry alive while its callback runs, even if that callback
  // empties the list.
  const List snapshot = list;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    const auto& entry = *it;
    if (entry->IsPlaying()) continue;
    auto live = std::find(list.begin(), list.end(), entry);
    if (live == list.end()) continue;
    // Removed before the callback runs, so a callback that plays the same clip again does not find
    // the ended sound still counted against maxCount, and one that throws is not run again in the
    // next frame.
    list.erase(live);
    entry->PlayCallBack();
  }
}

// ---- settings

float SoundManager::GetVolume(SoundType soundType) const {
  // Any type other than BGM and Voice is handled as SE, here and in the three methods that follow.
  switch (soundType) {
    case SoundType::BGM: return bgmVolume;
    case SoundType::Voice: return voiceVolume;
    default: return seVolume;
  }
}

bool SoundManager::IsEnabled(SoundType soundType) const {
  switch (soundType) {
    case SoundType::BGM: return enabledBGM;
    case SoundType::Voice: return enabledVoice;
    default: return enabledSE;
  }
}

// Changes the flag only: sounds already playing keep their mute state until UpdateMute, and
// nothing is stored.
void SoundManager::EnabledSound(SoundType soundType, bool enabled) {
  switch (soundType) {
    case SoundType::BGM: enabledBGM = enabled; break;
    case SoundType::Voice: enabledVoice = enabled; break;
    default: enabledSE = enabled; break;
  }
}

// Takes effect at once but is not stored; the SaveVolume methods do both.
void SoundManager::ChangeVolume(SoundType soundType, float volume) {
  switch (soundType) {
    case SoundType::BGM: ChangeVolumeBGM(volume); break;
    case SoundType::Voice: ChangeVolumeVoice(volume); break;
    default: ChangeVolumeSE(volume); break;
  }
}

void SoundManager::ChangeVolumeBGM(float volume) {
  // Kept even without a source, so that music started later uses it.
  bgmVolume = volume;
  if (!bgmSource) return;
  const float v = uniqueBGMVolume * volume;
  bgmSource->set_volume(v);
  bgmSource->set_mute(v <= 0);
}

// Lasts until the next music starts, since PlayBGM sets uniqueBGMVolume from its own argument.
void SoundManager::ChangeVolumeUniqueBGM(float volume) {
  uniqueBGMVolume = volume;
  if (bgmSource) bgmSource->set_volume(volume * bgmVolume);
}

void SoundManager::ChangeVolumeSE(float volume) {
  seVolume = volume;
  // Each entry multiplies in its own volume, so the balance between sounds stays: at a new volume
  // of 0.5, sounds of 1.0 and 0.4 play at 0.5 and 0.2.
  for (auto& e : seSourceList) e->ChangeVolume(volume);
  for (auto& [key, e] : seLoopSourceDic) e->ChangeVolume(volume);
}

void SoundManager::ChangeVolumeVoice(float volume) {
  voiceVolume = volume;
  for (auto& e : voiceSourceList) e->ChangeVolume(volume);
}

void SoundManager::SaveVolumeBGM(float volume) {
  // Stored first: if the save throws, for a value that is not finite or a failed write, the volume
  // in use is unchanged.
  PimzuStorageManager::Save<float>(kSettings, "VolumeBGM", volume);
  ChangeVolumeBGM(volume);
}

void SoundManager::SaveVolumeSE(float volume) {
  PimzuStorageManager::Save<float>(kSettings, "VolumeSE", volume);
  ChangeVolumeSE(volume);
}

void SoundManager::SaveVolumeVoice(float volume) {
  PimzuStorageManager::Save<float>(kSettings, "VolumeVoice", volume);
  ChangeVolumeVoice(volume);
}

// These three store the volume now in use. Each save rewrites the whole settings file, so a volume
// that changes continuously can go through ChangeVolume and be stored once at the end.
void SoundManager::SaveVolumeBGM() { SaveVolumeBGM(bgmVolume); }
void SoundManager::SaveVolumeSE() { SaveVolumeSE(seVolume); }
void SoundManager::SaveVolumeVoice() { SaveVolumeVoice(voiceVolume); }

void SoundManager::SaveEnabledBGM(bool enabled) {
  PimzuStorageManager::Save<bool>(kSettings, "EnabledBGM", enabled);
  enabledBGM = enabled;
  // Muted rather than stopped, so switching the music on again needs no new start.
  if (bgmSource) bgmSource->set_mute(!enabledBGM);
}

void SoundManager::SaveEnabledSE(bool enabled) {
  PimzuStorageManager::Save<bool>(kSettings, "EnabledSE", enabled);
  enabledSE = enabled;
  for (auto& e : seSourceList) e->ChangeMute(!enabledSE);
}

void SoundManager::UpdateMute() {
  if (bgmSource) bgmSource->set_mute(!enabledBGM);
  for (auto& e : seSourceList) e->ChangeMute(!enabledSE);
  for (auto& e : voiceSourceList) e->ChangeMute(!enabledVoice);
}

// ---- clips

Ref<AudioClip> SoundManager::LoadAudioClip(const std::string& filePath, SoundType /*soundType*/) {
  // A null clip left by a failed load is a hit too, so each path is loaded at most once while its
  // entry stays here.
  if (auto found = audioClipDict.find(filePath); found != audioClipDict.end()) return found->second;
  Ref<AudioClip> clip;
  try {
    clip = Pimzu::Addressables::MonoBehaviourExtensions::LoadAsset<AudioClip>(*this, filePath);
  } catch (const std::exception& e) {
    // A broken sound file is reported once; the address then plays nothing.
    engine::Debug::LogException(e);
  }
  audioClipDict[filePath] = clip;
  return clip;
}

// ---- effects and voices

std::shared_ptr<SoundManager::PlayingAudio> SoundManager::FindCountOverPlayingAudio(const std::string& clipName,
                                                                                    int maxCount,
                                                                                    const List& list) const {
  // Zero or less means no limit.
  if (maxCount <= 0) return nullptr;
  int count = 0;
  std::shared_ptr<PlayingAudio> first;
  for (const auto& e : list) {
    if (e->Name() != clipName) continue;
    if (!first) first = e;
    // New entries go to the end of the list, so the first match is the oldest. With A, B, A in the
    // list, a limit of 2 for A returns the first A, and a limit of 3 returns null, which lets
    // another one start.
    if (++count >= maxCount) return first;
  }
  return nullptr;
}

// Adds a new component for every call, so sounds can overlap and differ in pitch and volume.
// PlayCallBack or StopDestroy destroys it later through the entry that holds it.
Ref<AudioSource> SoundManager::CreateAudioSource(const Ref<AudioClip>& clip, float volume, float pitch, bool mute,
                                                 const Ref<AudioMixerGroup>& audioMixerGroup, bool loop) {
  Ref<AudioSource> source = gameObject()->AddComponent<AudioSource>();
  source->set_playOnAwake(false);
  source->Stop();
  source->set_clip(clip);
  source->set_volume(volume);
  source->set_pitch(pitch);
  source->set_mute(mute);
  source->set_loop(loop);
  source->Play();
  source->set_outputAudioMixerGroup(audioMixerGroup);
  return source;
}

// The clip must not be null; the public overloads test it. Here volume belongs to the one sound
// and categoryVolume to its kind.
void SoundManager::Play(const Ref<AudioClip>& clip, int maxCount, float volume, float pitch, CallBack callBack,
                        List& list, float categoryVolume, bool enabled, const Ref<AudioMixerGroup>& group) {
  const std::string clipName = clip->name();
  // At the limit the callback of this request is dropped with its volume and pitch; the restarted
  // entry keeps its own callback.
  if (auto over = FindCountOverPlayingAudio(clipName, maxCount, list)) {
    // The request adds nothing: the oldest one starts again, with its own settings.
    if (over->audioSource) {
      over->audioSource->Stop();
      over->audioSource->Play();
    }
    return;
  }
  Ref<AudioSource> source = CreateAudioSource(clip, categoryVolume * volume, pitch, !enabled, group);
  // The entry stores the sound's own volume without the category part, so that later changes can
  // be worked out anew: 0.5 at category 0.8 gives 0.4, and 0.3 once the category goes to 0.6.
  list.push_back(std::make_shared<PlayingAudio>(clipName, source, volume, std::move(callBack)));
}

void SoundManager::PlaySE(const std::string& filePath, int maxCount, float volume, float pitch) {
  // Tested before the load, so a request during a pause does not load a clip for nothing.
  if (isPausing) return;
  PlaySE(LoadAudioClip(filePath, SoundType::SE), maxCount, volume, pitch);
}

void SoundManager::PlaySE(const Ref<AudioClip>& clip, int maxCount, float volume, float pitch) {
  // PlayCallBack calls its function unchecked, so a sound without a callback gets an empty action
  // instead of an empty function.
  PlaySE(clip, ActionExtensions::EmptyAction, maxCount, volume, pitch);
}

void SoundManager::PlaySE(const std::string& filePath, CallBack callBack, int maxCount, float volume) {
  if (isPausing) return;
  PlaySE(LoadAudioClip(filePath, SoundType::SE), std::move(callBack), maxCount, volume, 1.0f);
}

void SoundManager::PlaySE(const Ref<AudioClip>& clip, CallBack callBack, int maxCount, float volume, float pitch) {
  // A request turned away here is dropped without its callback, unlike a voice.
  if (!clip || isPausing) return;
  Play(clip, maxCount, volume, pitch, std::move(callBack), seSourceList, seVolume, enabledSE, defaultSEAudioMixer);
}

void SoundManager::PlayVoice(const std::string& filePath, int maxCount, float volume, float pitch) {
  if (isPausing) return;
  PlayVoice(LoadAudioClip(filePath, SoundType::Voice), maxCount, volume, pitch);
}

void SoundManager::PlayVoice(const Ref<AudioClip>& clip, int maxCount, float volume, float pitch) {
  PlayVoice(clip, ActionExtensions::EmptyAction, maxCount, volume, pitch);
}

void SoundManager::PlayVoice(const std::string& filePath, CallBack callBack, int maxCount, float volume) {
  if (isPausing) {
    callBack();
    return;
  }
  PlayVoice(LoadAudioClip(filePath, SoundType::Voice), std::move(callBack), maxCount, volume, 1.0f);
}

void SoundManager::PlayVoice(const Ref<AudioClip>& clip, CallBack callBack, int maxCount, float volume, float pitch) {
  // A voice that cannot start calls back at once, so code waiting for its end still goes on. The
  // callback must therefore be callable even when nothing plays.
  if (!clip || isPausing) {
    callBack();
    return;
  }
  Play(clip, maxCount, volume, pitch, std::move(callBack), voiceSourceList, voiceVolume, enabledVoice,
       defaultVoiceAudioMixer);
}

Ref<AudioSource> SoundManager::PlaySELoop(const std::string& filePath, float volume, float pitch) {
  // One loop per key: a second request returns the running source and ignores the new volume and
  // pitch. The key here is the path, while the clip overload uses the clip's name, so a loop has
  // to be stopped by the same key it was started with. For a clip named "rain" loaded from
  // "se/rain", StopSELoop with the clip looks for "rain" and misses the loop started by path.
  if (auto found = seLoopSourceDic.find(filePath); found != seLoopSourceDic.end()) return found->second->audioSource;
  Ref<AudioClip> clip = LoadAudioClip(filePath, SoundType::SE);
  if (!clip) return {};
  Ref<AudioSource> source = CreateAudioSource(clip, seVolume * volume, pitch, !enabledSE, defaultSEAudioMixer, true);
  seLoopSourceDic[filePath] = std::make_shared<PlayingAudio>(clip->name(), source, volume, ActionExtensions::EmptyAction);
  return source;
}

Ref<AudioSource> SoundManager::PlaySELoop(const Ref<AudioClip>& clip, float volume, float pitch) {
  if (!clip) return {};
  if (auto found = seLoopSourceDic.find(clip->name()); found != seLoopSourceDic.end())
    return found->second->audioSource;
  Ref<AudioSource> source = CreateAudioSource(clip, seVolume * volume, pitch, !enabledSE, defaultSEAudioMixer, true);
  seLoopSourceDic[clip->name()] =
      std::make_shared<PlayingAudio>(clip->name(), source, volume, ActionExtensions::EmptyAction);
  return source;
}

void SoundManager::StopSE() {
  // The entries leave the list before they are stopped, so Prune does not see them and their
  // callbacks are not run. The clear gives the moved-from list a definite empty state.
  const List stopped = std::move(seSourceList);
  seSourceList.clear();
  for (const auto& e : stopped) e->StopDestroy();
}

void SoundManager::StopSE(const Ref<AudioClip>& clip) {
  if (!clip) return;
  const std::string clipName = clip->name();
  List stopped;
  // Matches by name, so different clips that share a name stop together.
  std::erase_if(seSourceList, [&](const auto& e) {
    if (e->Name() != clipName) return false;
    stopped.push_back(e);
    return true;
  });
  for (const auto& e : stopped) e->StopDestroy();
}

void SoundManager::StopVoice() {
  const List stopped = std::move(voiceSourceList);
  voiceSourceList.clear();
  for (const auto& e : stopped) e->StopDestroy();
}

void SoundManager::StopSELoop() {
  auto stopped = std::move(seLoopSourceDic);
  seLoopSourceDic.clear();
  for (auto& [key, e] : stopped) e->StopDestroy();
}

void SoundManager::StopSELoop(const std::string& filePath) {
  auto found = seLoopSourceDic.find(filePath);
  if (found == seLoopSourceDic.end()) return;
  // Holds the entry past the erase, which drops the map's own pointer to it.
  auto e = found->second;
  seLoopSourceDic.erase(found);
  e->StopDestroy();
}

void SoundManager::StopSELoop(const Ref<AudioClip>& clip) {
  if (clip) StopSELoop(clip->name());
}

// ---- music

void SoundManager::PlayBGM(const std::string& filePath, float volume, bool loop) {
  if (bgmFilePath.find(filePath) != std::string::npos) return;
  bgmFilePath = filePath;
  PlayBGM(LoadAudioClip(filePath, SoundType::BGM), volume, loop);
}

void SoundManager::PlayBGM(const Ref<AudioClip>& clip, float volume, bool loop) {
  if (!bgmSource) {
    bgmSource = gameObject()->AddComponent<AudioSource>();
    bgmSource->set_playOnAwake(false);
  }
  // The clip already set is not restarted, and its volume and loop setting stay. StopBGM sets the
  // clip to null, so the same music can be started again after it.
  if (bgmSource->clip() == clip) return;
  // Otherwise UnPauseTimeBGM could move the new music to a position remembered from the old one.
  pauseTime = 0;
  uniqueBGMVolume = volume;
  bgmSource->set_time(0);
  bgmSource->Stop();
  bgmSource->set_clip(clip);
  bgmSource->set_loop(loop);
  bgmSource->set_volume(uniqueBGMVolume * bgmVolume);
  bgmSource->set_mute(!enabledBGM);
  bgmSource->Play();
  bgmSource->set_outputAudioMixerGroup(defaultBGMAudioMixer);
}

void SoundManager::ChangeFadeBGM(const std::string& filePath, float interval, float volume, bool loop) {
  if (bgmFilePath.find(filePath) != std::string::npos) return;
  // With no path recorded there is nothing to fade out, so the music starts at once at full
  // volume.
  if (bgmFilePath.empty()) {
    PlayBGM(filePath, volume, loop);
    return;
  }
  // Half the interval goes to each direction: 2 s gives 1 s out and 1 s in. The path is captured
  // by copy because the switch happens after this call has returned. Another fade started during
  // the first half drops this callback, and the new music then does not start.
  FadeOut(interval * 0.5f, [this, filePath, interval, volume, loop] {
    PlayBGM(filePath, volume, loop);
    FadeIn(interval * 0.5f, ActionExtensions::EmptyAction);
  });
}

void SoundManager::PauseBGM() {
  if (bgmSource) bgmSource->Pause();
}

void SoundManager::UnPauseBGM() {
  if (bgmSource) bgmSource->UnPause();
}

void SoundManager::PauseTimeBGM() {
  if (!bgmSource) return;
  pauseTime = bgmSource->time();
  bgmSource->Pause();
}

void SoundManager::UnPauseTimeBGM() {
  if (!bgmSource) return;
  bgmSource->UnPause();
  // Needs a PauseTimeBGM since the music started; without one pauseTime is still 0 and the music
  // goes back to its beginning.
  bgmSource->set_time(pauseTime);
}

void SoundManager::ReplayBGM() {
  if (!bgmSource) return;
  bgmSource->Stop();
  bgmSource->Play();
}

void SoundManager::StopBGM() {
  if (!bgmSource) return;
  // Path and clip are both cleared because each PlayBGM overload tests one of them for music
  // already set; if either stayed, a request for the same music would be ignored.
  bgmFilePath.clear();
  bgmSource->Stop();
  bgmSource->set_clip(nullptr);
}

void SoundManager::StopAll() {
  StopBGM();
  StopSE();
  StopSELoop();
  StopVoice();
}

void SoundManager::StopAllFade(float interval) {
  // The callbacks of effects and voices stopped at the end are not run, though a sound that ends
  // by itself during the fade still calls back.
  FadeOut(interval, [this] { StopAll(); });
}

void SoundManager::ChangeBGMAudioMixerGroup(const Ref<AudioMixerGroup>& amg) {
  if (bgmSource) bgmSource->set_outputAudioMixerGroup(amg);
}

void SoundManager::ResetBGMAudioMixerGroup() {
  if (bgmSource) bgmSource->set_outputAudioMixerGroup(defaultBGMAudioMixer);
}

// ---- fades and pause

void SoundManager::FadeIn(float duration, CallBack callback) { Fade(duration, &FadeInCurve, std::move(callback)); }

// Leaves the sources playing at volume zero; stopping them is up to the callback.
void SoundManager::FadeOut(float duration, CallBack callback) { Fade(duration, &FadeOutCurve, std::move(callback)); }

void SoundManager::Fade(float duration, float (*lerpToVolume)(float), CallBack callback) {
  // One fade at a time: the running one stops, its callback unrun.
  MonoBehaviourExtensions::SafeStopCoroutine(*this, fadeCoroutine);
  fadeCoroutine = MonoBehaviourExtensions::CallLerpSmooth(
      *this, duration,
      [this, lerpToVolume](float p) {
        // Only the sources are scaled, not bgmVolume, seVolume or voiceVolume, so the settings
        // outlast the fade. With f = 0.75, seVolume 0.8 and a sound's own volume 0.5, the source
        // is set to 0.3. The lists are read anew at each step, so sounds started during the fade
        // are scaled too.
        const float f = lerpToVolume(p);
        if (bgmSource) bgmSource->set_volume(f * uniqueBGMVolume * bgmVolume);
        for (auto& e : seSourceList) e->ChangeVolume(f * seVolume);
        for (auto& [key, e] : seLoopSourceDic) e->ChangeVolume(f * seVolume);
        for (auto& e : voiceSourceList) e->ChangeVolume(f * voiceVolume);
      },
      [this, callback = std::move(callback)] {
        // Ended: a fade the callback starts has none to stop.
        fadeCoroutine = engine::Coroutine();
        callback();
      });
}

void SoundManager::OnApplicationPause(bool pause) {
  if (!bgmSource) return;
  if (pause) {
    // isPause tells that a pause has not yet been answered by a resume. isPausing lasts longer,
    // until ReturnPause has finished waiting, and is what turns new effects and voices away.
    isPause = true;
    // Stays at zero after the resume until the fade at the end of ReturnPause raises it, so the
    // music does not return at full volume.
    bgmSource->set_volume(0);
    PauseBGM();
    isPausing = true;
    // A resume still waiting gives way to this pause; the next resume waits anew.
    MonoBehaviourExtensions::SafeStopCoroutine(*this, returnPauseCoroutine);
    returnPauseCoroutine = engine::Coroutine();
  } else if (isPause) {
    // A resume without a recorded pause is ignored; clearing the flag makes each pause start one
    // ReturnPause at most.
    isPause = false;
    returnPauseCoroutine = StartCoroutine(ReturnPause());
  }
}

engine::Routine SoundManager::ReturnPause() {
  co_await engine::NextFrame();
  // With the wait above this makes 20 frames, about a third of a second at 60 frames per second.
  for (int i = 0; i < 19; ++i) co_await engine::NextFrame();
  // Forgotten before the routine ends, so a later pause does not try to stop one that has
  // finished.
  returnPauseCoroutine = engine::Coroutine();
  isPausing = false;
  UnPauseBGM();
  FadeIn(1.0f, ActionExtensions::EmptyAction);
}

// Registers the mixer groups, volumes and switches only; running state such as pauseTime,
// uniqueBGMVolume and the sound lists is left out.
void SoundManager::Reflect(engine::TypeBuilder<SoundManager>& t) {
  t.Base<engine::MonoBehaviour>()
      .Field("defaultBGMAudioMixer", &SoundManager::defaultBGMAudioMixer)
      .Field("defaultSEAudioMixer", &SoundManager::defaultSEAudioMixer)
      .Field("defaultVoiceAudioMixer", &SoundManager::defaultVoiceAudioMixer)
      .Field("bgmVolume", &SoundManager::bgmVolume)
      .Field("seVolume", &SoundManager::seVolume)
      .Field("voiceVolume", &SoundManager::voiceVolume)
      .Field("enabledBGM", &SoundManager::enabledBGM)
      .Field("enabledSE", &SoundManager::enabledSE)
      .Field("enabledVoice", &SoundManager::enabledVoice);
}

ENGINE_TYPE(SoundManager) { SoundManager::Reflect(t); }
