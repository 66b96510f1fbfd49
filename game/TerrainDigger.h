#pragma once
// Makes the terrain on its object diggable: a private copy of the terrain data, the heights
// as an array in memory, digs with the current brush where the vacuum hits, and one
// write-back per frame after a change. The player's power level selects the sand setting
// and whether the terrain can be dug at all.
#include <memory>
#include <vector>

#include "engine/base/Array2D.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/SandInfo.h"

namespace engine {
class Camera;
class Terrain;
class TerrainCollider;
class TerrainData;
}  // namespace engine

class TerrainDigger : public engine::MonoBehaviour {
 public:
  using Brush = engine::Array2D<float>;
  using BrushPtr = std::shared_ptr<const Brush>;

  TerrainDigger();

  // Set by code before the first frame.
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::Terrain> terrain;
  engine::Ref<engine::TerrainData> terrainData;
  engine::Ref<engine::TerrainCollider> terrainCollider;
  float worldToTerrainX = 0;  // samples per unit of local x
  float worldToTerrainY = 0;  // samples per unit of local z
  engine::Array2D<float> heightmapData;  // [z sample][x sample], 0..1
  int heightMapX = 0;
  int heightMapY = 0;
  int brushSize = 4;
  BrushPtr brushData;  // [first][second], shared read-only with the other diggers

  // Editor settings.
  int vacuumableLv = 1;
  engine::Color dustColorMin;
  engine::Color dustColorMax;
  engine::Color vacuumFxColorBase;
  engine::Color vacuumFxColorLine;
  std::vector<SandInfo> _sandInfos;

  // Overwritten by code.
  int currentPlayerVacuumLv = 0;
  int lvDiff = 0;
  int sandInfoIndex = 0;
  int currentInterval = -1;
  int counter = 0;
  bool hasHeightMapUpdate = false;
  bool hasDigPermission = false;

  void Start() override;
  void Update() override;

  void SetCurrentPlayerVacuumLv(int vacuumLv);
  // A missing brush throws ArgumentNullException, a non-square one ArgumentException.
  void SetBrushData(BrushPtr data);
  void Dig(const engine::Vector3& worldPos);
  void DigWithBrush(int x, int z, int size, float height, float threshold);
  bool HasEnoughLv() const { return currentPlayerVacuumLv >= vacuumableLv; }
  int GetBrushIndex() const;
  // Debugging aid: clears a square of the map under the mouse.
  void DebugDigMouse(int size);

  // The brush every digger starts with: 4 x 4 zeros.
  static BrushPtr EmptyBrush();
};
