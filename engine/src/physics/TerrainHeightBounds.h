#pragma once
// Height bounds of square blocks of terrain cells, one level per block size 2, 4, ...,
// (resolution - 1) cells: the sphere sweep and the nearest-point search skip whole blocks the
// sphere cannot reach. The terrain data updates the blocks over every changed rectangle, so
// they are never stale.
#include <vector>

namespace engine {

struct TerrainHeightBounds {
  // Level k (1 ..) has (cells >> k)^2 blocks, row-major by z; values 0..1 like the heights.
  std::vector<std::vector<float>> min;
  std::vector<std::vector<float>> max;
  int cells = 0;   // cells per side (a power of two)
  int levels = 0;  // log2(cells); level `levels` is one block over the whole map

  // Rebuilds everything for a map of `resolution` samples.
  void Build(const float* heights, int resolution);
  // Updates the blocks over the samples x0..x1, z0..z1 (inclusive).
  void Update(const float* heights, int resolution, int x0, int z0, int x1, int z1);
};

}  // namespace engine
