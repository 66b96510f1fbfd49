/*
 * Checks that vibration requests pass through the manager to a recording Java bridge only while
 * the manager is enabled, and that switching it off outlasts a restart only when it was saved. A
 * fake bridge and a temporary data directory supply the evidence: recorded calls and the settings
 * file. The storage manager's static state is reset around the tests, and once inside a test to
 * act out a new run.
 */
#include "pimzu/Managers/VibrationManager.h"

#include <gtest/gtest.h>

#include "engine/android/JavaBridge.h"
#include "pimzu/Managers/PimzuStorageManager.h"
#include "tests/support/FakeJavaBridge.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempDataDir.h"

using namespace engine;

namespace {

class VibrationManagerTest : public testing_support::HeadlessWorld {
 protected:
  VibrationManagerTest() {
    world().MakeCurrent();
    PimzuStorageManager::Reset();
  }
  ~VibrationManagerTest() override { PimzuStorageManager::Reset(); }
  Ref<VibrationManager> Start() { return NewComponent<VibrationManager>("Managers"); }

  // Members are built before the constructor body and destroyed after the destructor body, so both
  // storage resets run with the directory and bridge in place.
  testing_support::TempDataDir data_;
  std::shared_ptr<testing_support::FakeJavaBridge> fake_ = std::make_shared<testing_support::FakeJavaBridge>();
  ScopedJavaBridge scope_{fake_};
};

TEST_F(VibrationManagerTest, WithNoSavedSettingEveryPatternReachesTheBridge) {
  auto vm = Start();
  EXPECT_TRUE(vm->IsEnable());
  vm->PlayVibration(VibrationType::Once);
  vm->PlayVibration(VibrationType::None);  // nothing, by the bridge's rule
  vm->PlayVibrationOnce();
  vm->PlayVibrationOnceStrong();
  vm->PlayVibrationOnceWeak();
  vm->PlayVibrationDoubleStrong();
  vm->PlayVibrationDoubleWeak();
  vm->PlayVibrationTriple();
  // Eight calls leave seven records, because None adds nothing.
  EXPECT_EQ(fake_->Vibrations(), (std::vector<std::string>{"vibrate(20L)", "vibrate(20L)", "vibrate(50L)",
                                                           "vibrate(10L)", "vibrate(80L)", "vibrate(100L)",
                                                           "vibrate(200L)"}));
}

TEST_F(VibrationManagerTest, SavingOffSilencesNowAndAfterTheNextStart) {
  auto vm = Start();
  vm->SaveEnable(false);
  vm->PlayVibrationTriple();
  vm->PlayVibration(VibrationType::OnceStrong);
  // The old manager has to go first, since a second one would remove itself.
  Object::DestroyImmediate(vm->gameObject());
  PimzuStorageManager::Reset();  // the next run reads the file again
  auto next = Start();
  EXPECT_FALSE(next->IsEnable());
  next->PlayVibrationOnce();
  // The fake was not cleared, so this covers both runs.
  EXPECT_TRUE(fake_->Vibrations().empty());
  EXPECT_NE(data_.Read("Settings_Data.pimzu").find("\"tag\":\"Vibration\""), std::string::npos);
}

TEST_F(VibrationManagerTest, TheSwitchAloneLastsForThisRunOnly) {
  auto vm = Start();
  vm->set_IsEnable(false);
  vm->PlayVibrationOnce();
  EXPECT_TRUE(fake_->Vibrations().empty());
  EXPECT_EQ(data_.Read("Settings_Data.pimzu"), "<missing>");
  auto dup = NewComponent<VibrationManager>("Other");
  Step();
  EXPECT_FALSE(dup) << "a second manager removes itself";
}

}  // namespace
