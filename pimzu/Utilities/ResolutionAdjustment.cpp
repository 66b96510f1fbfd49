/*
 * Applies a saved scale to the screen size, measures frame times and saves a smaller scale when
 * they are too slow. Start records the half-size floor, applies the saved rate and starts
 * Measurement, which only sets downResolution; OnDestroy acts on that flag. ChangeResolution reads
 * the floor from LocalCacheManager, so the floor must be stored before it runs.
 */
#include "pimzu/Utilities/ResolutionAdjustment.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/base/Numeric.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/screen/Screen.h"
#include "engine/screen/SplashScreen.h"
#include "engine/text/Format.h"
#include "pimzu/Managers/LocalCacheManager.h"
#include "pimzu/Managers/PimzuStorageManager.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

void ResolutionAdjustment::Start() {
  // Only the first adjuster of the process records the size.
  if (!LocalCacheManager::Exists(DefaultScreenHalfHeightTag)) {
    // Stored before this component changes the resolution, as a reduced size would give a lower
    // floor. The shift rounds down: 1081 gives 540.
    LocalCacheManager::Save<int>(DefaultScreenHalfHeightTag, Screen::height() >> 1);
    LocalCacheManager::Save<int>(DefaultScreenHalfWidthTag, Screen::width() >> 1);
  }
  if (isLoadOnly) return;
  LoadAndChangeResolution();
  // At the floor there is nothing left to lower.
  if (LocalCacheManager::Load<int>(DefaultScreenHalfHeightTag) < Screen::height()) StartCoroutine(Measurement());
}

void ResolutionAdjustment::OnDestroy() {
  if (isLoadOnly) {
    LoadAndChangeResolution();
    return;
  }
  // Still false when the component is destroyed before the measurement has finished, so nothing is
  // lowered then.
  if (!downResolution) return;
  ChangeResolution(0.8f);
  const float rate = SavedRate().value_or(1.0f);
  // The new rate builds on the saved one, not on the screen size: 0.8 becomes 0.64, and with none
  // saved 1 becomes 0.8.
  PimzuStorageManager::Save<float>(PimzuStorageFilename::Settings_Data, SavedRateTag, rate * 0.8f);
}

std::optional<float> ResolutionAdjustment::SavedRate() {
  if (!PimzuStorageManager::Exists(PimzuStorageFilename::Settings_Data, SavedRateTag)) return std::nullopt;
  float rate = 0;
  try {
    rate = PimzuStorageManager::Load<float>(PimzuStorageFilename::Settings_Data, SavedRateTag);
  } catch (const std::exception& e) {
    Debug::LogWarning("ResolutionAdjustment: the saved rate is no float and is ignored (" + Debug::DescribeException(e) + ")");
    return std::nullopt;
  }
  // NaN would pass the comparison with 0, and infinity would be capped to 1 below, so both need
  // the finite test.
  if (!std::isfinite(rate) || rate <= 0.0f) {
    Debug::LogWarning(Format("ResolutionAdjustment: the saved rate {0} is not a rate and is ignored", rate));
    return std::nullopt;
  }
  return std::min(rate, 1.0f);
}

void ResolutionAdjustment::LoadAndChangeResolution() {
  if (isLoadedRate) return;
  const std::optional<float> rate = SavedRate();
  if (!rate) return;
  ChangeResolution(*rate);
  // Set only after a rate was applied; with none saved, a later call looks again.
  isLoadedRate = true;
}

void ResolutionAdjustment::ChangeResolution(float rate) {
  rate = std::min(rate, 1.0f);
  const float w = static_cast<float>(Screen::width()) * rate;
  const float h = static_cast<float>(Screen::height()) * rate;
  // Each side is held at its own floor. After a start at 1920 x 1080 the floors are 960 and 540,
  // so a rate of 0.4 still gives 960 x 540.
  const int width = std::max(SaturatingCast<int>(w), LocalCacheManager::Load<int>(DefaultScreenHalfWidthTag));
  const int height = std::max(SaturatingCast<int>(h), LocalCacheManager::Load<int>(DefaultScreenHalfHeightTag));
  Screen::SetResolution(width, height, false);
}

Routine ResolutionAdjustment::Measurement() {
  while (!SplashScreen::isFinished()) co_await NextFrame();
  co_await WaitForSeconds(offsetTime);
  const int count = measurementFrameCount;
  if (count < 1) co_return;
  std::vector<float> samples;
  samples.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Waits between samples only, so each sample comes from a different frame.
    if (i > 0) co_await NextFrame();
    samples.push_back(Time::deltaTime());
  }
  std::sort(samples.begin(), samples.end());
  // With an even count, the upper of the two middle samples.
  const float median = samples[static_cast<std::size_t>(count / 2)];
  // A median of 0.025 s is 40 frames a second and sets the flag; 0.016 s is 62.5 and does not. The
  // median keeps a few long frames from deciding the result.
  if (1.0f / median < 50.0f) downResolution = true;
}

ENGINE_TYPE(ResolutionAdjustment) {
  t.Base<MonoBehaviour>()
      .Field("isLoadOnly", &ResolutionAdjustment::isLoadOnly)
      .Field("offsetTime", &ResolutionAdjustment::offsetTime)
      .Field("measurementFrameCount", &ResolutionAdjustment::measurementFrameCount);
}
