#pragma once
// Lowers the render resolution step by step on a device that cannot keep up. After the
// splash screen and `offsetTime` seconds it samples `measurementFrameCount` frame times;
// when the median rate is below 50 frames a second, destroying the component lowers the
// resolution to 0.8 of the current screen size and multiplies the saved rate ("SavedRate"
// in Settings_Data) by 0.8, so later runs start lower. The resolution never drops below
// half of the screen size the first adjuster of the process found (kept in the in-memory
// cache). The saved rate is applied at most once per process. In load-only mode nothing is
// measured and the saved rate is applied when the component is destroyed.
//
// A saved rate that is not finite, is 0 or below, or is no float is ignored with a warning
// and counts as absent; a rate above 1 counts as 1.
#include <optional>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"

class ResolutionAdjustment : public engine::MonoBehaviour {
 public:
  static inline const std::string SavedRateTag = "SavedRate";
  static inline const std::string DefaultScreenHalfWidthTag = "DefaultScreenHalfWidth";
  static inline const std::string DefaultScreenHalfHeightTag = "DefaultScreenHalfHeight";

  bool isLoadOnly = false;
  float offsetTime = 2.0f;
  int measurementFrameCount = 90;

  void Start() override;
  void OnDestroy() override;

  // Tests: the saved rate counts as not applied yet, as at the start of a process.
  static void ResetProcessState() { isLoadedRate = false; }

 private:
  void LoadAndChangeResolution();
  void ChangeResolution(float rate);
  engine::Routine Measurement();
  // The saved rate within (0, 1], or none when there is no usable one.
  static std::optional<float> SavedRate();

  bool downResolution = false;
  static inline bool isLoadedRate = false;
};
