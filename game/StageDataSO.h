#pragma once
// The stage list asset. Content form (catalogue type "StageDataSO"):
//   {"_stages": [{"prefab": {"asset": "stage_01"}}, ...]}
// Loading fails with ContentError naming the file and the field on an unknown member, an
// empty list or a missing template.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/StageData.h"

class StageDataSO : public engine::Object {
 public:
  std::vector<StageData> _stages;  // entry k serves stage numbers k + 1, k + 1 + count, ...

  static std::unique_ptr<StageDataSO> Load(const std::string& file);
};
