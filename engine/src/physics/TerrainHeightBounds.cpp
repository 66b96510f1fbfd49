/*
 * Builds a pyramid of lowest and highest heights over terrain blocks. Build sizes the levels and
 * then runs Update over the whole map; later calls to Update redo only the blocks around a changed
 * rectangle.
 */
#include "engine/src/physics/TerrainHeightBounds.h"

#include <algorithm>
#include <bit>

namespace engine {

void TerrainHeightBounds::Build(const float* heights, int resolution) {
  cells = resolution - 1;
  // Counting trailing zeros gives log2 only for a power of two: 513 samples make 512 cells and 9
  // levels.
  levels = std::countr_zero(static_cast<unsigned>(cells));
  min.assign(static_cast<std::size_t>(levels) + 1, {});
  max.assign(static_cast<std::size_t>(levels) + 1, {});
  for (int k = 1; k <= levels; ++k) {
    const std::size_t n = static_cast<std::size_t>(cells >> k);
    min[static_cast<std::size_t>(k)].assign(n * n, 0.0f);
    max[static_cast<std::size_t>(k)].assign(n * n, 0.0f);
  }
  Update(heights, resolution, 0, 0, cells, cells);
}

void TerrainHeightBounds::Update(const float* heights, int resolution, int x0, int z0, int x1, int z1) {
  if (levels < 1) return;
  // Cells touching the samples, then their blocks level by level.
  int i0 = std::max(x0 - 1, 0), i1 = std::min(x1, cells - 1);
  // A sample borders the cells on both sides: sample 4 touches cells 3 and 4, so level 1 redoes
  // blocks 1 and 2.
  int j0 = std::max(z0 - 1, 0), j1 = std::min(z1, cells - 1);
  // Levels must go upwards, as each one above the first reads the level below.
  for (int k = 1; k <= levels; ++k) {
    i0 >>= 1;
    i1 >>= 1;
    j0 >>= 1;
    j1 >>= 1;
    const int n = cells >> k;
    auto& mn = min[static_cast<std::size_t>(k)];
    auto& mx = max[static_cast<std::size_t>(k)];
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) {
        float lo, hi;
        if (k == 1) {
          lo = hi = heights[static_cast<std::size_t>(2 * j) * resolution + 2 * i];
          // Two cells span three samples, so neighbouring blocks share their border samples.
          for (int z = 2 * j; z <= 2 * j + 2; ++z)
            for (int x = 2 * i; x <= 2 * i + 2; ++x) {
              const float h = heights[static_cast<std::size_t>(z) * resolution + x];
              lo = std::min(lo, h);
              hi = std::max(hi, h);
            }
        } else {
          const auto& cmn = min[static_cast<std::size_t>(k - 1)];
          const auto& cmx = max[static_cast<std::size_t>(k - 1)];
          const int cn = n * 2;
          const std::size_t a = static_cast<std::size_t>(2 * j) * cn + 2 * i, b = a + cn;
          lo = std::min(std::min(cmn[a], cmn[a + 1]), std::min(cmn[b], cmn[b + 1]));
          hi = std::max(std::max(cmx[a], cmx[a + 1]), std::max(cmx[b], cmx[b + 1]));
        }
        mn[static_cast<std::size_t>(j) * n + i] = lo;
        mx[static_cast<std::size_t>(j) * n + i] = hi;
      }
  }
}

}  // namespace engine
