// Sound effects, voices, settings and clip loading on the loopback device.
#include "pimzu/Managers/SoundManager.h"

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "pimzu/Managers/PimzuStorageManager.h"
#include "tests/support/SoundFixture.h"

using namespace engine;

namespace {

// Fixture for effects, voices and settings. Callbacks write their names into calls, so one
// comparison checks which ran, how often and in which order.
class SoundManagerTest : public testing_support::SoundFixture {
 protected:
  std::vector<std::string> calls;
  // The text is captured by value because the callback outlives this call; calls is reached
  // through the fixture.
  SoundManager::CallBack Note(std::string what) {
    return [this, what] { calls.push_back(what); };
  }
};

// The click lasts 30 frames. The first one starts at frame 0, the second at frame 6, and the third
// request finds two running and rewinds the first at frame 6. Both then end at frame 36, in the
// same pruning pass.
TEST_F(SoundManagerTest, ACountLimitRestartsTheOldestSoundAndAddsNothing) {
  auto sm = Manager();
  sm->PlaySE("se/click", Note("first"), 2);
  Steps(6);  // 0.1 s
  sm->PlaySE("se/click", Note("second"), 2);
  sm->PlaySE("se/click", Note("third"), 2, 0.5f);  // over the limit: the first starts again
  ASSERT_EQ(Sources().size(), 2u);
  EXPECT_EQ(PlayingCount(), 2);
  EXPECT_EQ(Sources().at(0)->time(), 0.0f);
  // The third request asked for 0.5; it lends the old entry neither its volume nor its callback.
  EXPECT_EQ(Sources().at(0)->volume(), 1.0f) << "the restarted sound keeps its own volume";
  Steps(29);
  EXPECT_TRUE(calls.empty());
  Step();  // 0.5 s after both started
  EXPECT_EQ(calls, (std::vector<std::string>{"second", "first"})) << "pruned from the last entry to the first";
  EXPECT_TRUE(Sources().empty());
  // Long enough for a leftover entry to end and show itself by a third callback.
  Steps(40);
  EXPECT_EQ(calls.size(), 2u) << "the restarted entry's callback ran once; the third's never";
}

// With a limit of 1 the second request turns into a rewind of the first sound: the time goes back
// to 0, while the volume stays 0.8 and the pitch 1.0.
TEST_F(SoundManagerTest, ARestartIgnoresTheNewRequestsVolumeAndPitch) {
  auto sm = Manager();
  sm->PlaySE("se/click", 1, 0.8f, 1.0f);
  Steps(3);
  sm->PlaySE("se/click", 1, 0.5f, 2.0f);
  ASSERT_EQ(Sources().size(), 1u);
  EXPECT_EQ(Sources().at(0)->volume(), 0.8f);
  EXPECT_EQ(Sources().at(0)->pitch(), 1.0f);
  EXPECT_EQ(Sources().at(0)->time(), 0.0f);
}

// The limit counts running sounds by clip name, not by address.
TEST_F(SoundManagerTest, ClipsOfTheSameNameShareOneLimitAndOtherNamesDoNot) {
  auto sm = Manager();
  sm->PlaySE("a/hit", 1);
  sm->PlaySE("b/hit", 1);  // another address, the same clip name: restarts a/hit
  sm->PlaySE("se/click", 1);
  EXPECT_EQ(Sources().size(), 2u);
  EXPECT_EQ(Sources().at(0)->clip()->name(), "hit");
  EXPECT_EQ(Sources().at(1)->clip()->name(), "click");
  sm->PlaySE("a/hit");  // no limit
  sm->PlaySE("a/hit", 0);
  sm->PlaySE("a/hit", -1);
  // Two from above and three more: a missing limit, 0 and -1 all mean no limit.
  EXPECT_EQ(Sources().size(), 5u);
}

// The switch mutes the source but does not skip the sound, so game code that waits for the
// callback keeps its timing: 30 frames, as with sound on.
TEST_F(SoundManagerTest, SwitchedOffEffectsPlayMutedAndStillEndOnTime) {
  auto sm = Manager();
  sm->SaveEnabledSE(false);
  sm->PlaySE("se/click", Note("done"));
  ASSERT_EQ(Sources().size(), 1u);
  EXPECT_TRUE(Sources().at(0)->mute());
  EXPECT_TRUE(Sources().at(0)->isPlaying());
  Steps(29);
  EXPECT_TRUE(calls.empty());
  Step();
  EXPECT_EQ(calls, std::vector<std::string>{"done"});
}

TEST_F(SoundManagerTest, VolumeAndSwitchChangesReachTrackedAndLoopingEffectsAsTheySay) {
  auto sm = Manager();
  sm->PlaySE("se/chime", 0, 0.8f);
  auto loop = sm->PlaySELoop("se/click", 0.6f);
  ASSERT_TRUE(loop);
  EXPECT_TRUE(loop->loop());
  sm->ChangeVolumeSE(0.5f);
  EXPECT_FLOAT_EQ(Sources().at(0)->volume(), 0.4f);
  EXPECT_FLOAT_EQ(loop->volume(), 0.3f);
  sm->SaveEnabledSE(false);
  EXPECT_TRUE(Sources().at(0)->mute());
  EXPECT_FALSE(loop->mute()) << "looping effects keep their mute flag";
  sm->PlayVoice("voice/hello", 0, 0.5f);
  sm->ChangeVolume(SoundType::Voice, 0.5f);
  EXPECT_FLOAT_EQ(Sources().at(2)->volume(), 0.25f);
  EXPECT_EQ(sm->GetVolume(SoundType::Voice), 0.5f);
  EXPECT_EQ(sm->GetVolume(static_cast<SoundType>(7)), 0.5f) << "any other value is the effects";
  // EnabledSound changes the stored switch alone, whereas SaveEnabledSE above also muted the
  // running effect.
  sm->EnabledSound(SoundType::Voice, false);
  EXPECT_FALSE(sm->IsEnabled(SoundType::Voice));
  EXPECT_FALSE(Sources().at(2)->mute()) << "the switch alone changes no source";
}

// Sources are listed in the order they were started here. Loops share the mixer group of the
// effects and have none of their own.
TEST_F(SoundManagerTest, EffectsLoopsAndVoicesGoToTheirMixerGroups) {
  auto sm = Manager();
  sm->PlaySE("se/click");
  sm->PlaySELoop("se/chime");
  sm->PlayVoice("voice/hello");
  auto s = Sources();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0]->outputAudioMixerGroup(), sm->defaultSEAudioMixer);
  EXPECT_EQ(s[1]->outputAudioMixerGroup(), sm->defaultSEAudioMixer);
  EXPECT_EQ(s[2]->outputAudioMixerGroup(), sm->defaultVoiceAudioMixer);
}

// The two kinds differ when a request is refused: an effect's callback is lost, a voice's runs
// before PlayVoice returns. The same holds for a missing clip. Code that chains on a callback has
// to know which kind it used.
TEST_F(SoundManagerTest, RefusedRequestsDropEffectCallbacksAndRunVoiceCallbacksAtOnce) {
  auto sm = Manager();
  sm->PlayBGM("bgm/track");  // pause refuses only with a music source
  sm->OnApplicationPause(true);
  sm->PlaySE("se/click", Note("se"));
  sm->PlayVoice("voice/hello", Note("voice"));
  EXPECT_EQ(calls, std::vector<std::string>{"voice"}) << "the voice's callback runs inside the call";
  sm->PlayVoice(Ref<AudioClip>(), Note("no clip"));
  sm->PlaySE(Ref<AudioClip>(), Note("no clip either"));
  EXPECT_EQ(calls, (std::vector<std::string>{"voice", "no clip"}));
  EXPECT_EQ(Sources().size(), 1u) << "only the music";
  EXPECT_TRUE(sm->PlaySELoop("se/click")) << "loops ignore the pause";
  // Gives a callback that was merely delayed the time to show up.
  Steps(100);
  EXPECT_EQ(calls.size(), 2u);
}

// A loop started by address is kept under the whole address, one started by clip under the clip's
// name. "se/click" and "click" are therefore two loops of the same sound, and each has to be
// stopped by the key it was started with.
TEST_F(SoundManagerTest, LoopsAreKeyedByAddressOrClipName) {
  auto sm = Manager();
  auto first = sm->PlaySELoop("se/click", 0.5f, 1.0f);
  // A second request for a running loop returns the same source and ignores the new volume and
  // pitch.
  EXPECT_EQ(sm->PlaySELoop("se/click", 1.0f, 2.0f), first);
  EXPECT_EQ(first->volume(), 0.5f);
  EXPECT_EQ(first->pitch(), 1.0f);
  auto clip = Assets::Load<AudioClip>("se/click");
  sm->StopSELoop(clip);  // key "click": not the loop started as "se/click"
  EXPECT_TRUE(first->isPlaying());
  auto byClip = sm->PlaySELoop(clip);
  EXPECT_NE(byClip, first);
  sm->StopSELoop(clip);
  EXPECT_FALSE(byClip->isPlaying());
  // Callers have to expect an empty reference, for an unknown address as well as for an empty
  // clip.
  EXPECT_FALSE(sm->PlaySELoop("se/none"));
  EXPECT_FALSE(sm->PlaySELoop(Ref<AudioClip>()));
  // Two seconds, four times the length of the click.
  Steps(120);
  EXPECT_TRUE(first->isPlaying()) << "never pruned";
  sm->StopSELoop("se/click");
  Step();
  // The reference turns false once its source is gone, one frame after the stop.
  EXPECT_FALSE(first) << "stopped loops are destroyed";
}

// Stopping is not finishing: none of the four callbacks may run, neither at once nor when the
// sounds would have ended.
TEST_F(SoundManagerTest, StoppingDropsCallbacksAndDestroysTheSources) {
  auto sm = Manager();
  sm->PlaySE("se/click", Note("a"));
  sm->PlaySE("se/chime", Note("b"));
  sm->PlaySE("a/hit", Note("c"));
  sm->PlayVoice("voice/hello", Note("v"));
  // Stops the sound started as "a/hit", as both clips are named "hit"; four sources become three.
  sm->StopSE(Assets::Load<AudioClip>("b/hit"));  // by clip name "hit"
  EXPECT_EQ(Sources().size(), 3u);
  sm->StopSE(Ref<AudioClip>());
  sm->StopSE();
  // StopSE without a clip ends the remaining effects and leaves the voice, which needs StopVoice.
  EXPECT_EQ(Sources().size(), 1u);
  sm->StopVoice();
  EXPECT_TRUE(Sources().empty());
  Steps(90);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(world().GetSystem<AudioSystem>().sourceCount(), 0u) << "none left behind on the manager";
}

// Callbacks run while the manager is walking its list, so the walk has to survive entries being
// added and removed under it. All four clicks end in the same frame.
TEST_F(SoundManagerTest, CallbacksMayStopAndStartSoundsDuringThePruningPass) {
  auto sm = Manager();
  // Pruned from the last entry: the replay first, then the stop, which drops the rest.
  sm->PlaySE("se/click", Note("dropped by the stop"));
  sm->PlaySE("se/click", [&] {
    calls.push_back("stop all");
    sm->StopSE();
  });
  sm->PlaySE("se/click", [&] {
    calls.push_back("replay");
    sm->PlaySE("se/chime", Note("chime"));
  });
  sm->PlaySE("se/click", SoundManager::CallBack(std::function<void()>()));  // empty: nothing to run
  // The pass meets the empty callback first, then the replay, which adds the chime, then the stop,
  // which clears the list including the chime and the first click, whose callback is lost.
  Steps(30);
  EXPECT_EQ(calls, (std::vector<std::string>{"replay", "stop all"}));
  EXPECT_TRUE(Sources().empty()) << "the chime the callback started was stopped by the next one";
  EXPECT_TRUE(Errors().empty());
}

// A failed address is remembered across kinds: the voice asks for "se/none" after two effects did,
// and no further error is logged, though its callback still runs. Five requests thus give two
// errors.
TEST_F(SoundManagerTest, AnAddressThatFailsIsTriedOnceAndABrokenFileIsReportedOnce) {
  auto sm = Manager();
  sm->PlaySE("se/none");
  sm->PlaySE("se/none");
  sm->PlayVoice("se/none", Note("voice"));
  sm->PlaySE("se/broken");
  sm->PlaySE("se/broken");
  EXPECT_EQ(Errors(), (std::vector<std::string>{
                          "Invalid key: se/none (no asset has that address)",
                          "ContentError: sounds/broken.wav: RIFF header declares 4844 bytes; the file holds 100"}));
  EXPECT_EQ(calls, std::vector<std::string>{"voice"});
  EXPECT_TRUE(Sources().empty());
}

// The file must be written before the manager is created, which takes its settings from it.
TEST_F(SoundManagerTest, SettingsComeFromTheSeededSettingsFile) {
  // Builds one entry of the file. The value is JSON inside a JSON string, so its inner quotes need
  // backslashes, and the raw literal keeps them as they stand.
  auto record = [](const char* tag, const char* value) {
    return std::string(R"({"tag":")") + tag + R"(","data":"{\"target\":[)" + value + R"(]}"})";
  };
  data_.Write("Settings_Data.pimzu", "{\"target\":[" + record("EnabledBGM", "false") + "," +
                                         record("EnabledSE", "false") + "," + record("EnabledVoice", "false") + "," +
                                         record("VolumeBGM", "0.25") + "," + record("VolumeSE", "0.5") + "," +
                                         record("VolumeVoice", "0.75") + "]}");
  auto sm = Manager();
  EXPECT_FALSE(sm->IsEnabled(SoundType::BGM));
  EXPECT_FALSE(sm->IsEnabled(SoundType::SE));
  EXPECT_FALSE(sm->IsEnabled(SoundType::Voice));
  EXPECT_EQ(sm->GetVolume(SoundType::BGM), 0.25f);
  EXPECT_EQ(sm->GetVolume(SoundType::SE), 0.5f);
  EXPECT_EQ(sm->GetVolume(SoundType::Voice), 0.75f);
  sm->PlaySE("se/click", 0, 0.5f);
  sm->PlayVoice("voice/hello");
  sm->PlayBGM("bgm/track", 0.8f);
  // The order is that of the calls: effect, voice, music. Their volumes are 0.5 x 0.5 = 0.25, 1 x
  // 0.75 = 0.75 and 0.8 x 0.25 = 0.2.
  auto s = Sources();
  EXPECT_EQ(s[0]->volume(), 0.25f);
  EXPECT_TRUE(s[0]->mute());
  EXPECT_EQ(s[1]->volume(), 0.75f);
  EXPECT_TRUE(s[1]->mute());
  EXPECT_FLOAT_EQ(s[2]->volume(), 0.2f);
  EXPECT_TRUE(s[2]->mute());
}

TEST_F(SoundManagerTest, SavesWriteTheSettingsFileAndADuplicateManagerRemovesItself) {
  auto sm = Manager();
  sm->SaveVolumeSE(0.5f);
  sm->SaveEnabledBGM(false);
  // Without an argument the current volume is saved, here the untouched 1.0.
  sm->SaveVolumeBGM();
  auto dup = NewComponent<SoundManager>("Other");
  // The second manager is gone after one frame, and Instance() still returns the first.
  Step();
  EXPECT_FALSE(dup);
  EXPECT_EQ(SoundManager::Instance(), sm);
  // Resets the storage before the loads, so the checks do not lean on values left from the saves
  // above.
  PimzuStorageManager::Reset();
  EXPECT_EQ(PimzuStorageManager::Load<float>(PimzuStorageFilename::Settings_Data, "VolumeSE"), 0.5f);
  EXPECT_FALSE(PimzuStorageManager::Load<bool>(PimzuStorageFilename::Settings_Data, "EnabledBGM"));
  EXPECT_EQ(PimzuStorageManager::Load<float>(PimzuStorageFilename::Settings_Data, "VolumeBGM"), 1.0f);
  // A setting that was not saved has no entry: saving one does not write out the others.
  EXPECT_FALSE(PimzuStorageManager::Exists(PimzuStorageFilename::Settings_Data, "EnabledVoice"));
}

}  // namespace
