/*
 * Turns each entry of seInfoArray into delayed calls when the component is enabled. OnEnable
 * queues one wait per entry; when it ends, Begin either plays the sound once or hands it to a
 * repeating timer, and both ways lead to Play. OnDestroy sets a flag that Begin checks before it
 * starts anything.
 */
#include "pimzu/Utilities/PlaySE.h"

#include "engine/base/Debug.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/text/Format.h"
#include "pimzu/Extensions/MonoBehaviourExtensions.h"
#include "pimzu/Managers/SoundManager.h"

namespace {
void Play(const std::string& filename, int maxCount) {
  if (auto sound = SoundManager::Instance()) sound->PlaySE(filename, maxCount, 1, 1);
}
}  // namespace

void PlaySE::OnEnable() {
  for (std::size_t i = 0; i < seInfoArray.size(); ++i) {
    // Copied into the callback, so a later change to seInfoArray does not alter a wait already
    // queued.
    const SEInfo info = seInfoArray[i];
    MonoBehaviourExtensions::CallWaitForSeconds(*this, info.Delay(), [this, info, i] { Begin(info, i); });
  }
}

void PlaySE::Begin(const SEInfo& info, std::size_t index) {
  if (isDestroyed) return;
  if (info.Time() <= 0) {
    Play(info.Filename(), info.MaxCount());
    return;
  }
  // Written as a negation so that a NaN interval is refused too.
  if (!(info.Interval() > 0)) {
    // Repeats at no spacing would never end.
    engine::Debug::LogError(engine::Format("PlaySE {0}: seInfoArray[{1}] ({2}) repeats over {3} s with an interval of {4}; refused",
                                           name(), static_cast<int>(index), info.Filename(), info.Time(), info.Interval()));
    return;
  }
  MonoBehaviourExtensions::CallTimer(*this, info.Time(), info.Interval(),
                                     [filename = info.Filename(), maxCount = info.MaxCount()](int) {
                                       Play(filename, maxCount);
                                     });
}

void PlaySE::OnDestroy() { isDestroyed = true; }

void PlaySE::Reflect(engine::TypeBuilder<PlaySE>& t) {
  t.Base<engine::MonoBehaviour>().Field("seInfoArray", &PlaySE::seInfoArray);
}

ENGINE_TYPE(PlaySE) { PlaySE::Reflect(t); }
