#pragma once
// Plays its schedule of timed sound effects each time it is enabled (the first activation
// too): every entry's delay runs in parallel from that moment, on scaled time. Deactivating
// stops the schedule; the next activation starts it again from the beginning. An entry that
// repeats over a time above 0 with an interval of 0 or below is refused with one error log.
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "pimzu/Utilities/SEInfo.h"

class PlaySE : public engine::MonoBehaviour {
 public:
  // Set in content ("SE情報").
  std::vector<SEInfo> seInfoArray;

  void OnEnable() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<PlaySE>& t);

 private:
  void Begin(const SEInfo& info, std::size_t index);

  bool isDestroyed = false;
};
