#pragma once
// The on/off switch in front of the vibration patterns of NativeUtils, saved in
// Settings_Data under Const.VibrationTag ("Vibration", default on).
#include "pimzu/Plugins/VibrationType.h"
#include "pimzu/Utilities/SingletonMonoBehaviour.h"

class VibrationManager : public SingletonMonoBehaviour<VibrationManager> {
 public:
  void Awake() override;

  // Setting it saves nothing.
  bool IsEnable() const { return isEnable; }
  void set_IsEnable(bool value) { isEnable = value; }
  // Saves first; a failed save reaches the caller before the switch changes.
  void SaveEnable(bool enable);

  void PlayVibration(VibrationType vibrationType);
  void PlayVibrationOnce();
  void PlayVibrationOnceStrong();
  void PlayVibrationOnceWeak();
  void PlayVibrationDoubleStrong();
  void PlayVibrationDoubleWeak();
  void PlayVibrationTriple();

 private:
  bool isEnable = true;
};
