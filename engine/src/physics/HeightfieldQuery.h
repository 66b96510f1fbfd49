#pragma once
// Geometric queries over a terrain height map, read in place. The surface is the collider's:
// quads of samples split along the diagonal from (x, z + 1) to (x + 1, z). The volume under
// the surface, over the map, counts as inside.
//
// The sphere sweep visits the map's cells in the order the sphere can first reach them
// (blocks of cells first, by their height bounds), tests only cells within the radius of the
// path whose height range the sphere can reach, and stops once everything left lies past
// the nearest contact found.
#include "engine/math/Vector3.h"

namespace engine {

struct TerrainHeightBounds;

struct HeightfieldQuery {
  const float* heights = nullptr;  // [z * resolution + x], 0..1
  const TerrainHeightBounds* bounds = nullptr;
  int resolution = 0;
  float spacingX = 1;  // world units between samples along x
  float spacingZ = 1;
  float heightScale = 1;  // world height of the value 1
  Vector3 origin;         // world position of sample [0][0] at value 0

  struct Hit {
    float distance = 0;
    Vector3 point;   // world
    Vector3 normal;  // world, toward the sphere
    bool startOverlap = false;
  };

  // A sphere of `radius` swept from worldOrigin along the unit direction dir for up to
  // maxDistance. A sphere that starts inside or touching reports distance 0, normal -dir and
  // the surface point nearest to the origin (the origin itself when it lies inside).
  bool SphereCast(const Vector3& worldOrigin, const Vector3& dir, float maxDistance, float radius, Hit& hit) const;
  // The sweep alone, for a sphere known not to touch the surface at its start.
  bool Sweep(const Vector3& worldOrigin, const Vector3& dir, float maxDistance, float radius, Hit& hit) const;

  bool Overlaps(const Vector3& worldCenter, float radius) const;
  // The nearest point of the surface, or the point itself when it lies inside.
  Vector3 ClosestPoint(const Vector3& worldPoint) const;
  // Inside: over the map and under the surface.
  bool Inside(const Vector3& worldPoint) const;
  // Surface height (world y) at a world x/z; false outside the map.
  bool SurfaceHeight(float worldX, float worldZ, float& worldY) const;

 private:
  bool NearestSurfacePoint(const Vector3& local, float maxDistance, Vector3& point, float& distance) const;
  float SampleY(int x, int z) const { return heights[z * resolution + x] * heightScale; }
  Vector3 Vertex(int x, int z) const {
    return {static_cast<float>(x) * spacingX, SampleY(x, z), static_cast<float>(z) * spacingZ};
  }
  float LocalHeight(float x, float z) const;
  // Lowest and highest sample of a block (level 0: one cell), in world height.
  void BlockRange(int level, int i, int j, double& lo, double& hi) const;
};

}  // namespace engine
