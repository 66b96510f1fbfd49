#pragma once
// A rectangle of height-map samples: x and y index the map's columns and rows.

namespace engine {

struct HeightmapRegion {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  friend bool operator==(const HeightmapRegion&, const HeightmapRegion&) = default;
};

}  // namespace engine
