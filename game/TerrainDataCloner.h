#pragma once
// Independent copies of terrain data, so that digging never touches the shared asset.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/terrain/DetailPrototype.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TreeInstance.h"
#include "engine/terrain/TreePrototype.h"

class TerrainDataCloner {
 public:
  TerrainDataCloner() = default;

  // A new data object with the source's resolutions, size, grass settings, layers (shared),
  // heights, details and trees; the layer weights are not copied. A missing source throws
  // ArgumentNullException.
  static engine::Ref<engine::TerrainData> Clone(const engine::Ref<engine::TerrainData>& source);

 private:
  static std::vector<engine::DetailPrototype> CloneDetailPrototypes(const std::vector<engine::DetailPrototype>& source);
  static std::vector<engine::TreePrototype> CloneTreePrototypes(const std::vector<engine::TreePrototype>& source);
  static std::vector<engine::TreeInstance> CloneTreeInstances(const std::vector<engine::TreeInstance>& source);
};
