/*
 * Generates simple solids and flat shapes as vertex and index lists. Each public method checks its
 * arguments, fills a local Builder and hands it to the mesh as its last step, so a rejected
 * argument leaves the mesh as it was. Round shapes describe their outline as rings from top to
 * bottom, which Lathe sweeps around Y, while Cap closes flat ends and Face makes flat quads.
 * Triangles share one winding rule: for corners a, b, c, cross(b - a, c - a) points along the
 * outward normal.
 */
#include "engine/render/MeshPrimitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/base/Exception.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

struct Builder {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<int> indices;

  // Grows the three attribute arrays together so that they stay the same length, and returns the
  // new vertex's index for use in Tri.
  int Add(const Vector3& p, const Vector3& n, const Vector2& t) {
    positions.push_back(p);
    normals.push_back(n);
    uv.push_back(t);
    return static_cast<int>(positions.size()) - 1;
  }
  void Tri(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }

  // Replaces whatever the mesh held. The vertices go in before the triangles, whose setter also
  // works out the bounds.
  void Into(Mesh& mesh) const {
    mesh.Clear();
    mesh.set_vertices(positions);
    mesh.set_normals(normals);
    mesh.set_uv(uv);
    mesh.set_triangles(indices);  // also the bounds
  }
};

void Positive(float v, const char* what) {
  // Written as !(v > 0) rather than v <= 0 so that NaN is rejected too, since every ordered
  // comparison with NaN is false.
  if (!(v > 0.0f) || !std::isfinite(v))
    throw ArgumentException(std::string("MeshPrimitives: ") + what + " must be positive and finite, got " +
                            std::to_string(v));
}

void Count(int n, int least, const char* what) {
  if (n < least || n > MeshPrimitives::kMaxSegments)
    throw ArgumentException(std::string("MeshPrimitives: ") + what + " must be from " + std::to_string(least) +
                            " to " + std::to_string(MeshPrimitives::kMaxSegments) + ", got " + std::to_string(n));
}

// Angle of segment j of n around Y; the seam column reuses angle 0 so it meets exactly.
void Around(int j, int n, float& c, float& s) {
  const double a = 2.0 * std::numbers::pi * static_cast<double>(j % n) / n;
  c = static_cast<float>(std::cos(a));
  s = static_cast<float>(std::sin(a));
}

// A ring of latitude: radius around Y, height, and the normal's Y and radial parts.
struct Ring {
  float radius;
  float y;
  // The callers keep the two normal parts at a joint length of 1: sine and cosine on a sphere, 1
  // and 0 on a cylinder. Lathe turns the radial part around Y together with the position.
  float normalRadial;
  float normalY;
  float v;
};

// Bands between consecutive rings; a ring of radius 0 is a pole (one triangle a cell).
void Lathe(Builder& b, const std::vector<Ring>& rings, int segments) {
  std::vector<int> start;
  for (const Ring& r : rings) {
    // Remembers the index of each ring's first vertex, so the band loop can address a vertex as
    // start plus column.
    start.push_back(static_cast<int>(b.positions.size()));
    // Each ring gets segments + 1 vertices. The last repeats the first one's position but has u =
    // 1 instead of 0, so the texture does not run backwards across the final cell.
    for (int j = 0; j <= segments; ++j) {
      float c, s;
      Around(j, segments, c, s);
      const Vector3 p = r.radius == 0.0f ? Vector3(0.0f, r.y, 0.0f) : Vector3(r.radius * c, r.y, r.radius * s);
      // At a pole the positions coincide, but each column keeps its own u and normal. A cone's tip
      // needs this, because its normals still lean outwards in different directions.
      b.Add(p, Vector3(r.normalRadial * c, r.normalY, r.normalRadial * s),
            Vector2(static_cast<float>(j) / static_cast<float>(segments), r.v));
    }
  }
  for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
    if (rings[i].radius == 0.0f && rings[i + 1].radius == 0.0f) continue;
    if (rings[i].y == rings[i + 1].y && rings[i].radius == rings[i + 1].radius) continue;  // no band
    for (int j = 0; j < segments; ++j) {
      const int a = start[i] + j, bb = a + 1, c = start[i + 1] + j, d = c + 1;
      // a, b on the upper ring; c, d below.
      if (rings[i].radius != 0.0f) b.Tri(a, bb, c);
      // Each cell is split along bb to c. The triangle whose edge lies on a pole would have no
      // area and is left out: a sphere of 24 segments and 16 rings gets 24 * (2 * 16 - 2) = 720
      // triangles.
      if (rings[i + 1].radius != 0.0f) b.Tri(bb, d, c);
    }
  }
}

void Cap(Builder& b, float radius, float y, bool up, int segments) {
  const Vector3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
  // The cap adds its own centre and rim instead of reusing the side's vertices, because its
  // normals point straight up or down and the edge has to stay sharp.
  const int centre = b.Add(Vector3(0.0f, y, 0.0f), n, Vector2(0.5f, 0.5f));
  const int first = static_cast<int>(b.positions.size());
  for (int j = 0; j <= segments; ++j) {
    float c, s;
    Around(j, segments, c, s);
    b.Add(Vector3(radius * c, y, radius * s), n, Vector2(0.5f + 0.5f * c, 0.5f + 0.5f * s));
  }
  for (int j = 0; j < segments; ++j) {
    // The order flips with the direction so that both caps wind outwards.
    if (up) b.Tri(centre, first + j + 1, first + j);
    else b.Tri(centre, first + j, first + j + 1);
  }
}

// A quad with corners c ∓ s ∓ t; cross(t, s) is its outward normal.
void Face(Builder& b, const Vector3& c, const Vector3& s, const Vector3& t, const Vector3& n) {
  const int i0 = b.Add(c - s - t, n, Vector2(0, 0));
  const int i1 = b.Add(c - s + t, n, Vector2(0, 1));
  const int i2 = b.Add(c + s + t, n, Vector2(1, 1));
  const int i3 = b.Add(c + s - t, n, Vector2(1, 0));
  b.Tri(i0, i1, i2);
  b.Tri(i0, i2, i3);
}

}  // namespace

void MeshPrimitives::Box(Mesh& mesh, const Vector3& size) {
  Positive(size.x, "box width");
  Positive(size.y, "box height");
  Positive(size.z, "box depth");
  const Vector3 h = size * 0.5f;
  const Vector3 X(h.x, 0, 0), Y(0, h.y, 0), Z(0, 0, h.z);
  Builder b;
  // The faces share no vertices, so each keeps a flat normal and a full 0 to 1 texture range: 24
  // vertices and 36 indices in all. The half axes are ordered so that cross(t, s) matches the
  // normal passed last.
  Face(b, X, Z, Y, Vector3(1, 0, 0));
  Face(b, -X, Y, Z, Vector3(-1, 0, 0));
  Face(b, Y, X, Z, Vector3(0, 1, 0));
  Face(b, -Y, Z, X, Vector3(0, -1, 0));
  Face(b, Z, Y, X, Vector3(0, 0, 1));
  Face(b, -Z, X, Y, Vector3(0, 0, -1));
  b.Into(mesh);
}

void MeshPrimitives::Sphere(Mesh& mesh, float radius, int segments, int rings) {
  Positive(radius, "sphere radius");
  Count(segments, 3, "sphere segments");
  Count(rings, 2, "sphere rings");
  std::vector<Ring> list;
  for (int i = 0; i <= rings; ++i) {
    const double theta = std::numbers::pi * i / rings;
    const bool pole = i == 0 || i == rings;
    // Poles are set to exactly 0 because Lathe compares the radius with 0.0f, and the computed
    // sine of pi is a tiny non-zero number.
    const float sn = pole ? 0.0f : static_cast<float>(std::sin(theta));
    const float cs = i == 0 ? 1.0f : (i == rings ? -1.0f : static_cast<float>(std::cos(theta)));
    list.push_back({radius * sn, radius * cs, sn, cs, 1.0f - static_cast<float>(i) / static_cast<float>(rings)});
  }
  Builder b;
  Lathe(b, list, segments);
  b.Into(mesh);
}

void MeshPrimitives::Cylinder(Mesh& mesh, float radius, float height, int segments) {
  Positive(radius, "cylinder radius");
  Positive(height, "cylinder height");
  Count(segments, 3, "cylinder segments");
  Builder b;
  const float y = height * 0.5f;
  // Two rings make the side, with horizontal normals. The solid is centred on the origin, from
  // -height / 2 to height / 2.
  Lathe(b, {{radius, y, 1.0f, 0.0f, 1.0f}, {radius, -y, 1.0f, 0.0f, 0.0f}}, segments);
  Cap(b, radius, y, true, segments);
  Cap(b, radius, -y, false, segments);
  b.Into(mesh);
}

void MeshPrimitives::Capsule(Mesh& mesh, float radius, float height, int segments, int ringsPerCap) {
  Positive(radius, "capsule radius");
  Positive(height, "capsule height");
  Count(segments, 3, "capsule segments");
  Count(ringsPerCap, 1, "capsule rings");
  // The height includes both round ends. Radius 0.5 and height 2 give half = 1 and offset = 0.5; a
  // height below twice the radius is raised to it, which gives a sphere.
  const float half = std::max(height * 0.5f, radius);
  const float offset = half - radius;  // half the straight part
  std::vector<Ring> list;
  // poleSign: +1 or -1 at the capsule's ends, 0 elsewhere.
  auto ring = [&](double theta, float shift, float poleSign) {
    const float sn = poleSign != 0.0f ? 0.0f : static_cast<float>(std::sin(theta));
    const float cs = poleSign != 0.0f ? poleSign : static_cast<float>(std::cos(theta));
    const float y = radius * cs + shift;
    // Here v follows the height rather than the angle: 0 at y = -half and 1 at y = half.
    list.push_back({radius * sn, y, sn, cs, (y + half) / (2.0f * half)});
  };
  // The upper cap runs from the pole (theta 0) to the equator (pi / 2), the lower one from there
  // to pi. Each adds an equator ring of its own, at list positions ringsPerCap and ringsPerCap +
  // 1, and the band between them is the straight part.
  for (int k = 0; k <= ringsPerCap; ++k)
    ring(std::numbers::pi * 0.5 * k / ringsPerCap, offset, k == 0 ? 1.0f : 0.0f);
  for (int k = 0; k <= ringsPerCap; ++k)
    ring(std::numbers::pi * 0.5 * (1.0 + static_cast<double>(k) / ringsPerCap), -offset,
         k == ringsPerCap ? -1.0f : 0.0f);
  // The equator rings exactly round: cos(pi/2) is not quite 0.
  list[static_cast<std::size_t>(ringsPerCap)].radius = radius;
  // With offset 0 both equator rings have the same height and radius, and Lathe skips the empty
  // band between them.
  list[static_cast<std::size_t>(ringsPerCap)].y = offset;
  list[static_cast<std::size_t>(ringsPerCap)].normalRadial = 1.0f;
  list[static_cast<std::size_t>(ringsPerCap)].normalY = 0.0f;
  list[static_cast<std::size_t>(ringsPerCap) + 1].radius = radius;
  list[static_cast<std::size_t>(ringsPerCap) + 1].y = -offset;
  list[static_cast<std::size_t>(ringsPerCap) + 1].normalRadial = 1.0f;
  list[static_cast<std::size_t>(ringsPerCap) + 1].normalY = 0.0f;
  Builder b;
  Lathe(b, list, segments);
  b.Into(mesh);
}

void MeshPrimitives::Cone(Mesh& mesh, float bottomRadius, float topRadius, float height, int segments, bool capped) {
  if (!(bottomRadius >= 0.0f) || !(topRadius >= 0.0f) || !std::isfinite(bottomRadius) || !std::isfinite(topRadius) ||
      (bottomRadius == 0.0f && topRadius == 0.0f))
    throw ArgumentException("MeshPrimitives: cone radii must be finite, not negative and not both 0, got " +
                            std::to_string(bottomRadius) + " and " + std::to_string(topRadius));
  Positive(height, "cone height");
  Count(segments, 3, "cone segments");
  // The side's normal leans by the slope.
  const double nr = height, ny = static_cast<double>(bottomRadius) - topRadius;
  // For bottom radius 0.5, top radius 0 and height 1 the parts are 1 and 0.5, the length is about
  // 1.118 and the normal about (0.894, 0.447). A wider top makes ny negative, so the normal leans
  // down.
  const double len = std::sqrt(nr * nr + ny * ny);
  const float sr = static_cast<float>(nr / len), sy = static_cast<float>(ny / len);
  Builder b;
  // The cone stands on y = 0 with its top at height, unlike the cylinder, which is centred.
  Lathe(b, {{topRadius, height, sr, sy, 1.0f}, {bottomRadius, 0.0f, sr, sy, 0.0f}}, segments);
  if (capped && topRadius > 0.0f) Cap(b, topRadius, height, true, segments);
  if (capped && bottomRadius > 0.0f) Cap(b, bottomRadius, 0.0f, false, segments);
  b.Into(mesh);
}

void MeshPrimitives::Plane(Mesh& mesh, float width, float depth, int subdivisions) {
  Positive(width, "plane width");
  Positive(depth, "plane depth");
  Count(subdivisions, 1, "plane subdivisions");
  Builder b;
  const int n = subdivisions;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(n), v = static_cast<float>(j) / static_cast<float>(n);
      b.Add(Vector3(width * (u - 0.5f), 0.0f, depth * (v - 0.5f)), Vector3(0, 1, 0), Vector2(u, v));
    }
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      // Vertices lie row by row, n + 1 to a row. With n = 2, cell i = 1, j = 1 has p0 = 4, p1 = 7,
      // p2 = 8 and p3 = 5.
      const int p0 = j * (n + 1) + i, p1 = p0 + (n + 1), p2 = p1 + 1, p3 = p0 + 1;
      b.Tri(p0, p1, p2);
      b.Tri(p0, p2, p3);
    }
  b.Into(mesh);
}

void MeshPrimitives::Quad(Mesh& mesh, float width, float height) {
  Positive(width, "quad width");
  Positive(height, "quad height");
  Builder b;
  // The quad lies in the XY plane around the origin and faces -Z; it has one side only.
  Face(b, Vector3(), Vector3(width * 0.5f, 0, 0), Vector3(0, height * 0.5f, 0), Vector3(0, 0, -1));
  b.Into(mesh);
}

}  // namespace engine
