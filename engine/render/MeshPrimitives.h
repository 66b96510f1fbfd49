#pragma once
// Procedural meshes, all Y-up with outward normals and uv: each call replaces the contents
// of `mesh`. Throws ArgumentException on sizes that are not positive and finite, or on
// fewer than 3 segments (or more than kMaxSegments).
#include "engine/math/Vector3.h"

namespace engine {

class Mesh;

class MeshPrimitives {
 public:
  static constexpr int kMaxSegments = 1024;

  // Centred; 24 vertices, flat faces.
  static void Box(Mesh& mesh, const Vector3& size = {1.0f, 1.0f, 1.0f});
  // Centred; rings run from pole to pole.
  static void Sphere(Mesh& mesh, float radius = 0.5f, int segments = 24, int rings = 16);
  // Centred, along Y, with flat caps.
  static void Cylinder(Mesh& mesh, float radius = 0.5f, float height = 2.0f, int segments = 24);
  // Centred, along Y; height is the whole length, caps included (at least 2 × radius is
  // used). ringsPerCap rings make each half sphere.
  static void Capsule(Mesh& mesh, float radius = 0.5f, float height = 2.0f, int segments = 24, int ringsPerCap = 8);
  // From y = 0 (bottomRadius) to y = height (topRadius); a radius of 0 is a point, any
  // other end is capped unless capped is false (an open funnel, for effects). A cone to
  // point along +Z is this turned by 90° about X.
  static void Cone(Mesh& mesh, float bottomRadius = 0.5f, float topRadius = 0.0f, float height = 1.0f,
                   int segments = 24, bool capped = true);
  // Centred in the XZ plane facing +Y, subdivisions × subdivisions cells.
  static void Plane(Mesh& mesh, float width = 10.0f, float depth = 10.0f, int subdivisions = 10);
  // Centred in the XY plane facing -Z (towards a camera looking along +Z).
  static void Quad(Mesh& mesh, float width = 1.0f, float height = 1.0f);
};

}  // namespace engine
