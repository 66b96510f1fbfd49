#pragma once
// One sand setting of a terrain: how much a dig removes, where sand gives way, and how
// often the terrain lets a dig through.
struct SandInfo {
  static constexpr bool kRecord = true;
  float vacuumHeight = 0.1f;  // height removed per dig at a brush value of 1 (0..1 of the map)
  float threshold = 0.35f;    // heights below this after a dig become 0
  int brushIndex = 0;         // kept with the setting; only GetBrushIndex reads it
  int interval = 4;           // frames skipped between digs
};
