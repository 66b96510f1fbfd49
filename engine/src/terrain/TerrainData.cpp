/*
 * Holds a square grid of heights from 0 to 1 together with what is derived from it: mesh
 * positions, normals and height bounds. A height write finds the rectangle that really changed,
 * refreshes bounds and mesh for it, then tells the observers; a new resolution or size rebuilds
 * the whole mesh and reports a layout change instead. Changed mesh rectangles also pile up until
 * TakeMeshChanges collects them for drawing. Detail layers are separate integer grids, one per
 * prototype, and take no part in this.
 */
#include "engine/terrain/TerrainData.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/base/Debug.h"
#include "engine/base/Exception.h"
#include "engine/base/Numeric.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/src/physics/HeightfieldQuery.h"
#include "engine/src/terrain/RuntimeAssetStore.h"
#include "engine/src/physics/TerrainHeightBounds.h"
#include "engine/terrain/TerrainLayer.h"

namespace engine {

namespace {

// The cell count v - 1 must be a power of two: 513 passes because 512 has a single bit set, while
// 512 fails because 511 has nine.
bool ValidResolution(int v) { return v >= TerrainData::kMinResolution && v <= TerrainData::kMaxResolution && std::has_single_bit(static_cast<unsigned>(v - 1)); }

// Smallest rectangle around both. An empty one is left out, or its origin would stretch the
// result: {2, 2, 3, 3} and {10, 4, 1, 1} give {2, 2, 9, 3}.
HeightmapRegion Union(const HeightmapRegion& a, const HeightmapRegion& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// The bounds object has to exist before ResizeMap, which builds it from the zeroed heights.
TerrainData::TerrainData() : bounds_(std::make_unique<TerrainHeightBounds>()) { ResizeMap(); }

TerrainData::~TerrainData() {
  // Observers are called from a copy with the member already empty, so one that calls
  // RemoveObserver from its callback cannot upset the loop.
  auto observers = observers_;
  observers_.clear();
  for (TerrainDataObserver* o : observers) o->OnTerrainDataDestroyed();
}

Ref<TerrainData> TerrainData::Create() { return RuntimeAssetStore::Create<TerrainData>(); }

// Null and repeated observers are ignored. The pointers are not owned, so an observer must remove
// itself before it dies, as TerrainCollider does in its destructor.
void TerrainData::AddObserver(TerrainDataObserver* observer) {
  if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
    observers_.push_back(observer);
}

void TerrainData::RemoveObserver(TerrainDataObserver* observer) { std::erase(observers_, observer); }

// ---- layout ----------------------------------------------------------------------------

void TerrainData::set_heightmapResolution(int value) {
  if (!ValidResolution(value)) {
    Debug::LogError("TerrainData.heightmapResolution must be 2^n + 1 between 3 and 4097; " + std::to_string(value) +
                    " was refused.");
    return;
  }
  // The spacing of the samples stays, so the size follows the resolution.
  const Vector3 scale = heightmapScale();
  // The scale above must be read before this line, since it divides by resolution_ - 1. Going from
  // 33 to 65 samples with size.x 32 keeps a spacing of 1 and makes size.x 64.
  resolution_ = value;
  size_.x = scale.x * static_cast<float>(value - 1);
  size_.z = scale.z * static_cast<float>(value - 1);
  // Old heights are not resampled; the map starts again flat at 0.
  ResizeMap();
  for (TerrainDataObserver* o : std::vector<TerrainDataObserver*>(observers_)) o->OnTerrainLayoutChanged();
}

void TerrainData::set_size(const Vector3& value) {
  if (!(std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z) && value.x > 0 && value.y > 0 &&
        value.z > 0)) {
    Debug::LogError("TerrainData.size must be finite and above 0 on every axis; " + value.ToString() +
                    " was refused.");
    return;
  }
  size_ = value;
  // Heights stay as they are, but positions and slopes both depend on the size, so the whole mesh
  // is recomputed before observers hear of it.
  UpdateMesh({0, 0, resolution_, resolution_});
  for (TerrainDataObserver* o : std::vector<TerrainDataObserver*>(observers_)) o->OnTerrainLayoutChanged();
}

Vector3 TerrainData::heightmapScale() const {
  const float cells = static_cast<float>(resolution_ - 1);
  return {size_.x / cells, size_.y, size_.z / cells};
}

// Local space, without the terrain's position. The top is the highest sample, found by scanning
// the whole map on each call; the bottom stays at 0 because stored heights are never negative.
Bounds TerrainData::bounds() const {
  float top = 0;
  for (float h : heights_) top = std::max(top, h);
  Bounds b;
  b.SetMinMax(Vector3(0, 0, 0), Vector3(size_.x, top * size_.y, size_.z));
  return b;
}

void TerrainData::ResizeMap() {
  const std::size_t n = static_cast<std::size_t>(resolution_) * static_cast<std::size_t>(resolution_);
  heights_.assign(n, 0.0f);
  vertices_.assign(n, Vector3(0, 0, 0));
  normals_.assign(n, Vector3(0, 1, 0));
  // Forgets the array last synced with the map. Its rows no longer match the zeroed heights, and
  // skipping them in a later write would leave zeros behind.
  sourceId_ = 0;
  lastChanged_ = {};
  bounds_->Build(heights_.data(), resolution_);
  UpdateMesh({0, 0, resolution_, resolution_});
}

// Recomputes positions inside the changed rectangle, then normals in a rectangle one sample wider.
// For {4, 4, 2, 2} in a 33 map, positions 4 to 5 and normals 3 to 6 are redone, and {3, 3, 4, 4}
// is recorded. Heights must already be final, as normals read neighbours outside the rectangle.
void TerrainData::UpdateMesh(const HeightmapRegion& changed) {
  if (changed.empty()) return;
  const int res = resolution_;
  const Vector3 s = heightmapScale();
  for (int z = changed.y; z < changed.y + changed.height; ++z) {
    const std::size_t row = static_cast<std::size_t>(z) * res;
    for (int x = changed.x; x < changed.x + changed.width; ++x)
      vertices_[row + x] = Vector3(static_cast<float>(x) * s.x, heights_[row + x] * s.y, static_cast<float>(z) * s.z);
  }
  // A sample's normal depends on its neighbours: one sample more on each side.
  const int x0 = std::max(changed.x - 1, 0), x1 = std::min(changed.x + changed.width, res - 1);
  const int z0 = std::max(changed.y - 1, 0), z1 = std::min(changed.y + changed.height, res - 1);
  for (int z = z0; z <= z1; ++z) {
    const int zd = std::max(z - 1, 0), zu = std::min(z + 1, res - 1);
    for (int x = x0; x <= x1; ++x) {
      // Slope between the two neighbours. At the map's edge one of them is the sample itself, so
      // xr - xl drops from 2 to 1 and the slope becomes one-sided.
      const int xl = std::max(x - 1, 0), xr = std::min(x + 1, res - 1);
      const float dx = (heights_[static_cast<std::size_t>(z) * res + xr] - heights_[static_cast<std::size_t>(z) * res + xl]) *
                       s.y / (static_cast<float>(xr - xl) * s.x);
      const float dz = (heights_[static_cast<std::size_t>(zu) * res + x] - heights_[static_cast<std::size_t>(zd) * res + x]) *
                       s.y / (static_cast<float>(zu - zd) * s.z);
      normals_[static_cast<std::size_t>(z) * res + x] = Vector3(-dx, 1.0f, -dz).normalized();
    }
  }
  // Merged with what is still waiting, so several edits between two collections lose nothing.
  meshChanges_ = Union(meshChanges_, {x0, z0, x1 - x0 + 1, z1 - z0 + 1});
}

// Hands over the pending rectangle and clears it, so there is room for one consumer: a second
// caller would get an empty region.
HeightmapRegion TerrainData::TakeMeshChanges() {
  HeightmapRegion r = meshChanges_;
  meshChanges_ = {};
  return r;
}

void TerrainData::GetMeshTriangles(std::vector<int>& triangles) const {
  const int res = resolution_;
  triangles.clear();
  triangles.reserve(static_cast<std::size_t>(res - 1) * (res - 1) * 6);
  for (int z = 0; z < res - 1; ++z)
    for (int x = 0; x < res - 1; ++x) {
      // Indices follow the row by row order of the vertices, z * res + x. A 3 by 3 map has 4 quads
      // and so 24 indices.
      const int a = z * res + x, b = (z + 1) * res + x, c = z * res + x + 1, d = (z + 1) * res + x + 1;
      // Clockwise seen from above, split from b to c like the collider.
      triangles.insert(triangles.end(), {a, b, c, c, b, d});
    }
}

// ---- heights ---------------------------------------------------------------------------

void TerrainData::CheckWindow(int xBase, int yBase, int width, int height, int limit, const char* what) const {
  // Subtracting from the limit avoids the overflow that base + size could hit. With limit 33 and
  // width 10, base 23 passes and 24 throws; an empty window passes even at base 33.
  if (xBase < 0 || yBase < 0 || width < 0 || height < 0 || xBase > limit - width || yBase > limit - height)
    throw ArgumentOutOfRangeException(std::string("Trying to access out-of-bounds terrain ") + what + " information.");
}

Array2D<float> TerrainData::GetHeights(int xBase, int yBase, int width, int height) const {
  // Rows of the result run along y and columns along x, and the values are the raw 0 to 1 heights,
  // not scaled by the size.
  CheckWindow(xBase, yBase, width, height, resolution_, "height");
  Array2D<float> out(height, width);
  for (int r = 0; r < height; ++r) {
    auto row = out.MutableRowSpan(r);
    std::memcpy(row.data(), heights_.data() + static_cast<std::size_t>(yBase + r) * resolution_ + xBase,
                static_cast<std::size_t>(width) * sizeof(float));
  }
  // The copy equals the map: a later write-back of it can skip the rows it leaves alone.
  sourceId_ = out.identity();
  sourceStamp_ = out.stamp();
  // The window is remembered too, because the same array written back at another place matches
  // nothing there.
  sourceWindow_ = {xBase, yBase, width, height};
  return out;
}

// Unlike GetHeights, this scales by size_.y and moves indices outside the map to the nearest edge
// instead of throwing.
float TerrainData::GetHeight(int x, int y) const {
  x = std::clamp(x, 0, resolution_ - 1);
  y = std::clamp(y, 0, resolution_ - 1);
  return heights_[static_cast<std::size_t>(y) * resolution_ + x] * size_.y;
}

float TerrainData::GetInterpolatedHeight(float x, float y) const {
  HeightfieldQuery q;
  q.heights = heights_.data();
  q.resolution = resolution_;
  const Vector3 s = heightmapScale();
  q.spacingX = s.x;
  q.spacingZ = s.z;
  q.heightScale = s.y;
  float h = 0;
  // x and y are fractions of the terrain's width and length. NaN is replaced first, as clamping is
  // not a dependable way to remove it.
  const float fx = Mathf::Clamp01(std::isnan(x) ? 0.0f : x), fy = Mathf::Clamp01(std::isnan(y) ? 0.0f : y);
  q.SurfaceHeight(fx * size_.x, fy * size_.z, h);
  return h;
}

Vector3 TerrainData::GetInterpolatedNormal(float x, float y) const {
  const float cells = static_cast<float>(resolution_ - 1);
  const float fx = Mathf::Clamp01(std::isnan(x) ? 0.0f : x) * cells, fz = Mathf::Clamp01(std::isnan(y) ? 0.0f : y) * cells;
  // The cell index stops at resolution - 2 so that i + 1 still exists. At x = 1 in a 33 map, fx is
  // 32, i is 31 and u is 1, which lands exactly on the last column.
  const int i = std::clamp(SaturatingCast<int>(std::floor(fx)), 0, resolution_ - 2);
  const int j = std::clamp(SaturatingCast<int>(std::floor(fz)), 0, resolution_ - 2);
  const float u = fx - static_cast<float>(i), v = fz - static_cast<float>(j);
  auto n = [&](int a, int b) { return normals_[static_cast<std::size_t>(b) * resolution_ + a]; };
  const Vector3 bottom = Vector3::LerpUnclamped(n(i, j), n(i + 1, j), u);
  const Vector3 top = Vector3::LerpUnclamped(n(i, j + 1), n(i + 1, j + 1), u);
  // A blend of unit vectors is usually shorter than 1, hence the normalizing.
  return Vector3::LerpUnclamped(bottom, top, v).normalized();
}

void TerrainData::SetHeights(int xBase, int yBase, const Array2D<float>& heights) { Write(xBase, yBase, heights); }

// Runs the same full write as SetHeights, with mesh, bounds and observers brought up to date
// before it returns.
void TerrainData::SetHeightsDelayLOD(int xBase, int yBase, const Array2D<float>& heights) {
  Write(xBase, yBase, heights);
}

// Filters in three steps, cheapest first: rows not written since the last sync, rows whose bytes
// equal the map, then unchanged samples at both ends of a row. What remains sets the rectangle
// that is reported.
void TerrainData::Write(int xBase, int yBase, const Array2D<float>& heights) {
  const int width = heights.GetLength(1), height = heights.GetLength(0);
  CheckWindow(xBase, yBase, width, height, resolution_, "height");
  const HeightmapRegion window{xBase, yBase, width, height};
  const bool tracked = heights.identity() == sourceId_ && window == sourceWindow_;
  const std::uint64_t since = sourceStamp_;
  const int res = resolution_;
  int minX = INT_MAX, maxX = -1, minY = INT_MAX, maxY = -1;
  bool sawNaN = false;
  // std::clamp hands NaN back unchanged, because comparisons with it are false, so NaN needs its
  // own branch.
  auto sanitize = [&sawNaN](float v) {
    if (std::isnan(v)) {
      sawNaN = true;
      return 0.0f;
    }
    return std::clamp(v, 0.0f, 1.0f);
  };
  for (int r = 0; r < height; ++r) {
    // Rows of the array the map was last synced with that were not written since are equal.
    if (tracked && heights.RowStamp(r) <= since) continue;
    const float* src = heights.RowSpan(r).data();
    float* dst = heights_.data() + static_cast<std::size_t>(yBase + r) * res + xBase;
    if (std::memcmp(src, dst, static_cast<std::size_t>(width) * sizeof(float)) == 0) continue;
    // Sanitized values are compared, so 1.7 written over a stored 1.0 is no change. The search
    // from the right always ends, at first if nowhere earlier.
    int first = -1, last = -1;
    for (int c = 0; c < width; ++c)
      if (std::bit_cast<std::uint32_t>(sanitize(src[c])) != std::bit_cast<std::uint32_t>(dst[c])) {
        first = c;
        break;
      }
    if (first < 0) continue;
    for (int c = width - 1; c >= first; --c)
      if (std::bit_cast<std::uint32_t>(sanitize(src[c])) != std::bit_cast<std::uint32_t>(dst[c])) {
        last = c;
        break;
      }
    for (int c = first; c <= last; ++c) dst[c] = sanitize(src[c]);
    minX = std::min(minX, xBase + first);
    maxX = std::max(maxX, xBase + last);
    minY = std::min(minY, yBase + r);
    maxY = std::max(maxY, yBase + r);
  }
  // Done even when nothing changed: the map now holds what this array sanitizes to, so an
  // unchanged row can be skipped next time.
  sourceId_ = heights.identity();
  sourceStamp_ = heights.stamp();
  sourceWindow_ = window;
  if (sawNaN) Debug::LogWarning("TerrainData.SetHeights: NaN heights were written as 0.");
  // maxX is still -1 when no row differed, so bounds, mesh and observers are left alone.
  if (maxX < 0) {
    lastChanged_ = {};
    return;
  }
  lastChanged_ = {minX, minY, maxX - minX + 1, maxY - minY + 1};
  // Bounds and mesh come before the callbacks, so that observers read data that agrees with the
  // new heights.
  bounds_->Update(heights_.data(), res, minX, minY, maxX, maxY);
  UpdateMesh(lastChanged_);
  for (TerrainDataObserver* o : observers_) o->OnHeightsChanged(lastChanged_);
}

// ---- maps, details, trees --------------------------------------------------------------

void TerrainData::set_alphamapResolution(int value) { alphamapResolution_ = std::clamp(value, 16, 2048); }
void TerrainData::set_baseMapResolution(int value) { baseMapResolution_ = std::clamp(value, 16, 2048); }

// Layers belong to prototypes by index alone. A shorter list drops layers from the end, and
// reordering prototypes does not move the layers with them.
void TerrainData::set_detailPrototypes(std::vector<DetailPrototype> prototypes) {
  detailPrototypes_ = std::move(prototypes);
  const std::size_t n = detailPrototypes_.size();
  if (detailLayers_.size() > n) detailLayers_.resize(n);
  while (detailLayers_.size() < n) detailLayers_.emplace_back(detailResolution_, detailResolution_, 0);
}

void TerrainData::SetDetailResolution(int detailResolution, int resolutionPerPatch) {
  detailResolution_ = std::clamp(detailResolution, 0, 4048);
  detailResolutionPerPatch_ = std::clamp(resolutionPerPatch, 8, 128);
  // Layers must follow the new resolution, since windows are checked against detailResolution_ and
  // not against a layer's own size.
  for (auto& layer : detailLayers_) layer.Resize(detailResolution_, detailResolution_, 0);
}

Array2D<int> TerrainData::GetDetailLayer(int xBase, int yBase, int width, int height, int layer) const {
  if (layer < 0 || layer >= static_cast<int>(detailLayers_.size()))
    throw ArgumentOutOfRangeException("TerrainData.GetDetailLayer: no detail layer " + std::to_string(layer) + ".");
  CheckWindow(xBase, yBase, width, height, detailResolution_, "detail");
  const Array2D<int>& src = detailLayers_[static_cast<std::size_t>(layer)];
  Array2D<int> out(height, width);
  for (int r = 0; r < height; ++r) {
    auto row = out.MutableRowSpan(r);
    const auto from = src.RowSpan(yBase + r);
    std::copy(from.begin() + xBase, from.begin() + xBase + width, row.begin());
  }
  return out;
}

// The window's size comes from the array, rows along y and columns along x. Values are stored as
// given, and no observer is told.
void TerrainData::SetDetailLayer(int xBase, int yBase, int layer, const Array2D<int>& details) {
  if (layer < 0 || layer >= static_cast<int>(detailLayers_.size()))
    throw ArgumentOutOfRangeException("TerrainData.SetDetailLayer: no detail layer " + std::to_string(layer) + ".");
  const int width = details.GetLength(1), height = details.GetLength(0);
  CheckWindow(xBase, yBase, width, height, detailResolution_, "detail");
  Array2D<int>& dst = detailLayers_[static_cast<std::size_t>(layer)];
  for (int r = 0; r < height; ++r) {
    const auto from = details.RowSpan(r);
    auto row = dst.MutableRowSpan(yBase + r);
    std::copy(from.begin(), from.end(), row.begin() + xBase);
  }
}

ENGINE_TYPE(TerrainData) {}

}  // namespace engine
