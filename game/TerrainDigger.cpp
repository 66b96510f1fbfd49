/*
 * Digs into an in-memory height array and writes it back to the terrain later. Start clones the
 * terrain data and fills the array; SetCurrentPlayerVacuumLv and SetBrushData choose the sand
 * setting and the brush; Dig turns a world point into a sample and lets DigWithBrush lower the
 * cells around it. Digs only mark the array as changed, and the next Update uploads it once,
 * however many there were. Update also counts frames to decide when Dig may act.
 */
#include "game/TerrainDigger.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Debug.h"
#include "engine/base/Exception.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainCollider.h"
#include "engine/terrain/TerrainData.h"
#include "engine/text/Format.h"
#include "game/TerrainDataCloner.h"
#include "engine/reflect/FieldCodec.h"

using namespace engine;

// One shared instance, built on first use. Its side of 4 matches the initial brushSize, so a dig
// before SetBrushData stays inside the brush.
TerrainDigger::BrushPtr TerrainDigger::EmptyBrush() {
  static const BrushPtr empty = std::make_shared<const Brush>(4, 4, 0.0f);
  return empty;
}

TerrainDigger::TerrainDigger() : brushData(EmptyBrush()) {}

void TerrainDigger::Start() {
  mainCamera = Camera::main();
  terrain = GetComponent<Terrain>();
  terrainCollider = GetComponent<TerrainCollider>();
  terrainData = TerrainDataCloner::Clone(terrain->terrainData());
  // Terrain and collider both get the copy; with only one of them changed, the visible ground and
  // the ground that is hit would drift apart after a dig.
  terrain->set_terrainData(terrainData);
  terrainCollider->set_terrainData(terrainData);
  const int res = terrainData->heightmapResolution();
  const Vector3 size = terrainData->size();
  // Samples per local unit: a resolution of 513 over a width of 100 gives 5.13. The z side of the
  // size feeds worldToTerrainY, because the map lies flat.
  worldToTerrainX = static_cast<float>(res) / size.x;
  worldToTerrainY = static_cast<float>(res) / size.z;
  heightmapData = terrainData->GetHeights(0, 0, res, res);
  // Both lengths equal res, as the array was read as a square.
  heightMapX = heightmapData.GetLength(0);
  heightMapY = heightmapData.GetLength(1);
}

void TerrainDigger::Update() {
  if (hasHeightMapUpdate) {
    terrainData->SetHeightsDelayLOD(0, 0, heightmapData);
    hasHeightMapUpdate = false;
  }
  // With an interval of 4, four updates refuse and the fifth permits, so digs pass in one frame
  // out of five. Dig does not clear the flag, so several digs can pass before the next Update. The
  // initial interval of -1 permits every frame until a level is set.
  if (counter < currentInterval) {
    counter += 1;
    hasDigPermission = false;
  } else {
    hasDigPermission = true;
    counter = 0;
  }
}

void TerrainDigger::SetCurrentPlayerVacuumLv(int vacuumLv) {
  Debug::Log(Format("SetCurrentPlayerVacuumLv:{0}", vacuumLv));
  // An empty list has to stop here: the clamp below would get an upper bound of -1, under its
  // lower bound of 0.
  if (_sandInfos.empty()) throw InvalidOperationException("TerrainDigger: _sandInfos holds no sand setting");
  currentPlayerVacuumLv = vacuumLv;
  // Subtracted in 64 bits and then limited to the int range, so extreme levels cannot overflow.
  lvDiff = SaturatingCast<int>(static_cast<long long>(vacuumLv) - vacuumableLv);
  // The surplus of power over vacuumableLv picks the setting. With vacuumableLv 2 and three
  // settings, level 2 gives index 0, level 3 gives 1 and level 9 gives 2. Level 1 also gives 0,
  // but Dig refuses it.
  sandInfoIndex = std::clamp(lvDiff, 0, static_cast<int>(_sandInfos.size()) - 1);
  currentInterval = _sandInfos[static_cast<std::size_t>(sandInfoIndex)].interval;
}

// Both checks come before any change, so a rejected brush leaves the old one in use. brushSize is
// updated with the brush because Dig passes it on as the side of the dug square.
void TerrainDigger::SetBrushData(BrushPtr data) {
  if (!data) throw ArgumentNullException("TerrainDigger.SetBrushData: the brush is missing");
  if (data->GetLength(0) != data->GetLength(1))
    throw ArgumentException("TerrainDigger.SetBrushData: the brush is not square");
  brushData = std::move(data);
  brushSize = brushData->GetLength(0);
}

void TerrainDigger::Dig(const Vector3& worldPos) {
  if (currentPlayerVacuumLv < vacuumableLv || !hasDigPermission) return;
  const Vector3 l = transform()->InverseTransformPoint(worldPos);
  // Rounds down to a sample: local x 10 at 5.13 samples per unit is 51.3, so column 51.
  const int x = Mathf::FloorToInt(l.x * worldToTerrainX);
  const int z = Mathf::FloorToInt(l.z * worldToTerrainY);
  const SandInfo& s = engine::At(_sandInfos, sandInfoIndex);
  DigWithBrush(x, z, brushSize, s.vacuumHeight, s.threshold);
}

void TerrainDigger::DigWithBrush(int x, int z, int size, float height, float threshold) {
  // 64-bit bounds: a point far off the map saturates to the int range.
  const std::int64_t c0 = static_cast<std::int64_t>(x) - size / 2;
  // The square starts half a side before the point and its end is exclusive: size 4 at x 10 covers
  // columns 8 to 11. Clipping to the map follows, and a square wholly outside leaves empty ranges,
  // so no cell is touched.
  const std::int64_t r0 = static_cast<std::int64_t>(z) - size / 2;
  const std::int64_t colStart = std::max<std::int64_t>(c0, 0);
  const std::int64_t rowStart = std::max<std::int64_t>(r0, 0);
  const std::int64_t colEnd = std::min<std::int64_t>(c0 + size, heightMapX);
  const std::int64_t rowEnd = std::min<std::int64_t>(r0 + size, heightMapY);
  const Brush& brush = *brushData;
  // Rows outside, columns inside: each cell is visited once either way, and a row is one
  // contiguous span of the map.
  for (std::int64_t r = rowStart; r < rowEnd; ++r) {
    const int k = static_cast<int>(r - rowStart);
    auto row = heightmapData.MutableRowSpan(static_cast<int>(r));
    for (std::int64_t j = colStart; j < colEnd; ++j) {
      const int i = static_cast<int>(j - colStart);
      float& cell = row[static_cast<std::size_t>(j)];
      cell -= brush(i, k) * height;
      // Low remains drop to the floor at once. With brush value 1, height 0.1 and threshold 0.35,
      // a cell at 0.5 goes to 0.4 and stays, then the next dig takes it to 0.3 and so to 0. The
      // test covers every visited cell, even where the brush is 0.
      if (cell < threshold) cell = 0;
    }
  }
  hasHeightMapUpdate = true;
}

int TerrainDigger::GetBrushIndex() const { return engine::At(_sandInfos, sandInfoIndex).brushIndex; }

// Edits the same array as Dig and leaves the upload to Update, but ignores the power level and the
// frame interval. The first check also covers a call before Start has set the references.
void TerrainDigger::DebugDigMouse(int size) {
  if (!mainCamera || !terrainData) return;
  RaycastHit hit;
  if (!Physics::Raycast(mainCamera->ScreenPointToRay(Input::mousePosition()), hit)) return;
  const int res = terrainData->heightmapResolution();
  const int hx = Mathf::FloorToInt(hit.textureCoord.x * static_cast<float>(res));
  const int hy = Mathf::FloorToInt(hit.textureCoord.y * static_cast<float>(res));
  Debug::Log(Format("Mouse hxhy:{0} {1}", hx, hy));
  const int h = size / 2;
  const int colFrom = std::max(hx - h, 0), colTo = std::min(hx + h, res - 1);
  const int rowFrom = std::max(hy - h, 0), rowTo = std::min(hy + h, res - 1);
  for (int col = colFrom; col <= colTo; ++col)
    for (int row = rowFrom; row < rowTo; ++row) heightmapData(row, col) = 0;
  hasHeightMapUpdate = true;
}

// The height array, the brush and the component references are not registered; Start and
// SetBrushData supply them at run time.
ENGINE_TYPE(TerrainDigger) {
  t.Base<MonoBehaviour>()
      .Field("vacuumableLv", &TerrainDigger::vacuumableLv)
      .Field("dustColorMin", &TerrainDigger::dustColorMin)
      .Field("dustColorMax", &TerrainDigger::dustColorMax)
      .Field("vacuumFxColorBase", &TerrainDigger::vacuumFxColorBase)
      .Field("vacuumFxColorLine", &TerrainDigger::vacuumFxColorLine)
      .Field("_sandInfos", &TerrainDigger::_sandInfos)
      .Field("currentPlayerVacuumLv", &TerrainDigger::currentPlayerVacuumLv)
      .Field("lvDiff", &TerrainDigger::lvDiff)
      .Field("sandInfoIndex", &TerrainDigger::sandInfoIndex)
      .Field("currentInterval", &TerrainDigger::currentInterval)
      .Field("counter", &TerrainDigger::counter)
      .Field("hasHeightMapUpdate", &TerrainDigger::hasHeightMapUpdate)
      .Field("hasDigPermission", &TerrainDigger::hasDigPermission);
}
