/*
 * Gates vibration requests behind one saved switch. Awake reads the switch from storage,
 * SaveEnable writes it back, and the play methods forward to NativeUtils while it is on and
 * otherwise return silently.
 */
#include "pimzu/Managers/VibrationManager.h"

#include "pimzu/Managers/PimzuStorageManager.h"
#include "pimzu/Plugins/NativeUtils.h"

namespace {
// The tag of Const.VibrationTag; the library cannot reach the game's constants.
const std::string kVibrationTag = "Vibration";
}  // namespace

void VibrationManager::Awake() {
  // When CheckInstance returns true, the stored value is not read and isEnable keeps its initial
  // true.
  if (CheckInstance()) return;
  isEnable = PimzuStorageManager::LoadOrDefault<bool>(PimzuStorageFilename::Settings_Data, kVibrationTag, true);
}

void VibrationManager::SaveEnable(bool enable) {
  // Storage comes before the field, so if Save throws, isEnable still matches the last saved
  // value.
  PimzuStorageManager::Save<bool>(PimzuStorageFilename::Settings_Data, kVibrationTag, enable);
  isEnable = enable;
}

void VibrationManager::PlayVibration(VibrationType vibrationType) {
  // The switch is tested here, before NativeUtils picks a pattern.
  if (isEnable) NativeUtils::PlayVibration(vibrationType);
}
void VibrationManager::PlayVibrationOnce() {
  if (isEnable) NativeUtils::PlayVibrationOnce();
}
void VibrationManager::PlayVibrationOnceStrong() {
  if (isEnable) NativeUtils::PlayVibrationOnceStrong();
}
void VibrationManager::PlayVibrationOnceWeak() {
  if (isEnable) NativeUtils::PlayVibrationOnceWeak();
}
void VibrationManager::PlayVibrationDoubleStrong() {
  if (isEnable) NativeUtils::PlayVibrationDoubleStrong();
}
void VibrationManager::PlayVibrationDoubleWeak() {
  if (isEnable) NativeUtils::PlayVibrationDoubleWeak();
}
void VibrationManager::PlayVibrationTriple() {
  if (isEnable) NativeUtils::PlayVibrationTriple();
}

ENGINE_TYPE(VibrationManager) { t.Base<engine::MonoBehaviour>(); }
