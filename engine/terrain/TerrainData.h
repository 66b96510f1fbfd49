#pragma once
// A terrain's data: a square height map (resolution 2^n + 1, values 0..1 of size.y), size,
// surface layers, details and trees. Heights are stored [z][x] in one array that the terrain
// collider reads in place, so a write is seen by the next query.
//
// A height write finds the rectangle it actually changed and updates only that: normals and
// vertices of the CPU render mesh, the collider (bodies over the rectangle wake). Rows of an
// Array2D that were not written since it was last read from or written to this data are
// skipped without comparing them (see Array2D's stamps), so writing back a whole map after a
// small change costs what the change costs.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/Array2D.h"
#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/HeightmapRegion.h"
#include "engine/terrain/DetailPrototype.h"
#include "engine/terrain/TreeInstance.h"
#include "engine/terrain/TreePrototype.h"

namespace engine {

class TerrainLayer;
struct TerrainHeightBounds;

// A rectangle of height-map samples: columns x .. x + width - 1, rows y .. y + height - 1.
// What the platform's terrain components are told about their data.
class TerrainDataObserver {
 public:
  virtual void OnHeightsChanged(const HeightmapRegion& region) = 0;
  // Resolution or size changed: the height array may have moved.
  virtual void OnTerrainLayoutChanged() = 0;
  virtual void OnTerrainDataDestroyed() = 0;

 protected:
  ~TerrainDataObserver() = default;
};

class TerrainData : public Object {
 public:
  static constexpr int kMinResolution = 3;
  static constexpr int kMaxResolution = 4097;

  TerrainData();
  ~TerrainData() override;
  // A new data object kept by the running world until the next scene load, when
  // unreferenced assets are unloaded.
  static Ref<TerrainData> Create();

  // Setting it resizes the map to zeros and keeps the spacing of the samples (size.x and
  // size.z follow), so set it before the size. Values other than 2^n + 1 in 3..4097 log an
  // error and change nothing.
  int heightmapResolution() const { return resolution_; }
  void set_heightmapResolution(int value);
  // x width, y height, z length; every component must be finite and above 0.
  const Vector3& size() const { return size_; }
  void set_size(const Vector3& value);
  // (size.x / (res - 1), size.y, size.z / (res - 1)).
  Vector3 heightmapScale() const;
  Bounds bounds() const;

  // [height][width] samples from (xBase, yBase); a window outside the map throws
  // ArgumentOutOfRangeException.
  Array2D<float> GetHeights(int xBase, int yBase, int width, int height) const;
  // One sample in world height (0..size.y); indices are clamped to the map.
  float GetHeight(int x, int y) const;
  // World height at normalised coordinates (0..1), on the collider's triangles.
  float GetInterpolatedHeight(float x, float y) const;
  Vector3 GetInterpolatedNormal(float x, float y) const;

  // Writes heights[z][x] at (xBase, yBase). Values are clamped to 0..1 (NaN logs a warning
  // and writes 0); a window outside the map throws ArgumentOutOfRangeException. The delayed
  // form differs only in level-of-detail work, which this platform does not have.
  void SetHeights(int xBase, int yBase, const Array2D<float>& heights);
  void SetHeightsDelayLOD(int xBase, int yBase, const Array2D<float>& heights);
  void SyncHeightmap() {}
  // The rectangle the latest write changed (empty when it changed nothing).
  const HeightmapRegion& lastChangedRegion() const { return lastChanged_; }

  // The height array, [z * res + x], 0..1: read in place by the collider.
  const float* heightsData() const { return heights_.data(); }
  // Block height bounds over the array, kept current by every write (for the collider).
  const TerrainHeightBounds& heightBounds() const { return *bounds_; }

  // CPU render mesh: res x res vertices in terrain-local space (x right, z forward, the map's
  // [0][0] sample at the origin), their normals, and the quads split along the collider's
  // diagonal, from sample (x, z + 1) to (x + 1, z).
  std::span<const Vector3> meshVertices() const { return vertices_; }
  std::span<const Vector3> meshNormals() const { return normals_; }
  void GetMeshTriangles(std::vector<int>& triangles) const;
  // The vertices changed since the last call (their bounding rectangle); for uploads.
  HeightmapRegion TakeMeshChanges();

  // Splat maps: with no alpha map, layer 0 covers everything.
  int alphamapResolution() const { return alphamapResolution_; }
  void set_alphamapResolution(int value);  // clamped to 16..2048
  int alphamapLayers() const { return static_cast<int>(terrainLayers_.size()); }
  int baseMapResolution() const { return baseMapResolution_; }
  void set_baseMapResolution(int value);  // clamped to 16..2048
  const std::vector<Ref<TerrainLayer>>& terrainLayers() const { return terrainLayers_; }
  void set_terrainLayers(std::vector<Ref<TerrainLayer>> layers) { terrainLayers_ = std::move(layers); }

  // Details: one int layer per prototype, detailResolution square.
  const std::vector<DetailPrototype>& detailPrototypes() const { return detailPrototypes_; }
  void set_detailPrototypes(std::vector<DetailPrototype> prototypes);
  // Clamped to 0..4048 and 8..128; every detail layer is cleared.
  void SetDetailResolution(int detailResolution, int resolutionPerPatch);
  int detailResolution() const { return detailResolution_; }
  int detailResolutionPerPatch() const { return detailResolutionPerPatch_; }
  int detailWidth() const { return detailResolution_; }
  int detailHeight() const { return detailResolution_; }
  // [height][width] from (xBase, yBase) of one layer; a bad window or layer throws
  // ArgumentOutOfRangeException.
  Array2D<int> GetDetailLayer(int xBase, int yBase, int width, int height, int layer) const;
  void SetDetailLayer(int xBase, int yBase, int layer, const Array2D<int>& details);
  float wavingGrassAmount() const { return wavingGrassAmount_; }
  void set_wavingGrassAmount(float v) { wavingGrassAmount_ = v; }
  float wavingGrassSpeed() const { return wavingGrassSpeed_; }
  void set_wavingGrassSpeed(float v) { wavingGrassSpeed_ = v; }
  float wavingGrassStrength() const { return wavingGrassStrength_; }
  void set_wavingGrassStrength(float v) { wavingGrassStrength_ = v; }
  const Color& wavingGrassTint() const { return wavingGrassTint_; }
  void set_wavingGrassTint(const Color& v) { wavingGrassTint_ = v; }

  // Trees: stored, not drawn.
  const std::vector<TreePrototype>& treePrototypes() const { return treePrototypes_; }
  void set_treePrototypes(std::vector<TreePrototype> prototypes) { treePrototypes_ = std::move(prototypes); }
  const std::vector<TreeInstance>& treeInstances() const { return treeInstances_; }
  void set_treeInstances(std::vector<TreeInstance> instances) { treeInstances_ = std::move(instances); }
  int treeInstanceCount() const { return static_cast<int>(treeInstances_.size()); }

  // The platform's terrain components; not owned.
  void AddObserver(TerrainDataObserver* observer);
  void RemoveObserver(TerrainDataObserver* observer);

 private:
  void Write(int xBase, int yBase, const Array2D<float>& heights);
  void ResizeMap();
  void UpdateMesh(const HeightmapRegion& changed);
  void CheckWindow(int xBase, int yBase, int width, int height, int limit, const char* what) const;

  int resolution_ = 33;
  Vector3 size_{32, 1, 32};
  std::vector<float> heights_;
  std::unique_ptr<TerrainHeightBounds> bounds_;
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  HeightmapRegion lastChanged_;
  HeightmapRegion meshChanges_;
  // The array last read from or written to the map, and which window of it: its rows not
  // stamped since equal the map there.
  mutable std::uint64_t sourceId_ = 0;
  mutable std::uint64_t sourceStamp_ = 0;
  mutable HeightmapRegion sourceWindow_;

  int alphamapResolution_ = 512;
  int baseMapResolution_ = 1024;
  std::vector<Ref<TerrainLayer>> terrainLayers_;
  std::vector<DetailPrototype> detailPrototypes_;
  std::vector<Array2D<int>> detailLayers_;
  int detailResolution_ = 1024;
  int detailResolutionPerPatch_ = 8;
  float wavingGrassAmount_ = 0.5f;
  float wavingGrassSpeed_ = 0.5f;
  float wavingGrassStrength_ = 0.5f;
  Color wavingGrassTint_{0.698f, 0.6f, 0.5f, 1.0f};
  std::vector<TreePrototype> treePrototypes_;
  std::vector<TreeInstance> treeInstances_;
  std::vector<TerrainDataObserver*> observers_;
};

}  // namespace engine
