/*
 * Finds the first contact of a moving sphere, or the nearest surface point, on a terrain made of
 * two triangles per cell. Both searches walk a pyramid of square blocks with height ranges, four
 * children to a block, and open a block only while its lower bound can still match or beat the
 * best result. SphereCast settles a start inside or touching the surface first and only then calls
 * Sweep, whose contact tests reject times before zero. The searches share one scratch vector per
 * thread, work above the size they find it at and shrink it back afterwards. Positions are taken
 * relative to origin, which is added back to the results.
 */
#include "engine/src/physics/HeightfieldQuery.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Numeric.h"
#include "engine/src/physics/TerrainHeightBounds.h"

namespace engine {

namespace {

// Feature tests run in double precision relative to the sweep's origin, so thin cells far
// from the map's corner keep their accuracy.
struct V3 {
  double x, y, z;
};
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline V3 operator-(V3 a) { return {-a.x, -a.y, -a.z}; }
inline double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double Len(V3 a) { return std::sqrt(Dot(a, a)); }

// t is also the distance travelled, since the sweep direction has unit length. point and normal
// are relative to the sphere's start, and the normal points from the surface toward the sphere's
// centre.
struct Contact {
  double t = 0;
  V3 point{0, 0, 0};
  V3 normal{0, 0, 0};
};

// The sphere is at o + d t (o the origin of these coordinates, so o = 0), |d| = 1.
bool SweepFace(V3 d, double r, V3 a, V3 b, V3 c, double tMax, Contact& out) {
  // n0 keeps the triangle's own winding for the inside tests below, while n is flipped to the side
  // the sphere starts on, so a face can be hit from above or below.
  const V3 n0 = Cross(b - a, c - a);
  const double len = Len(n0);
  if (len < 1e-18) return false;
  V3 n = n0 * (1.0 / len);
  double s0 = -Dot(a, n);  // signed distance of the start from the plane
  if (s0 < 0) {
    n = -n;
    s0 = -s0;
  }
  const double dn = Dot(d, n);
  if (dn >= 0 || s0 < r) return false;  // moving away, or the first touch is on an edge
  // The centre has to come within r of the plane. Starting 5 above it with r = 1 and moving
  // straight down, s0 = 5 and dn = -1 give t = 4, and p then lies on the plane.
  const double t = (s0 - r) / -dn;
  if (t > tMax) return false;
  const V3 p = d * t - n * r;
  if (Dot(Cross(b - a, p - a), n0) < 0 || Dot(Cross(c - b, p - b), n0) < 0 || Dot(Cross(a - c, p - c), n0) < 0)
    return false;
  out = {t, p, n};
  return true;
}

// Treats the edge as an endless cylinder of radius r and solves A t^2 + 2 B t + C = 0 for the
// centre's path, with everything scaled by ee to avoid dividing. B is half the usual coefficient,
// so the discriminant needs no factor of 4.
bool SweepEdge(V3 d, double r, V3 p, V3 q, double tMax, Contact& out) {
  const V3 e = q - p;
  const V3 m = -p;
  const double ee = Dot(e, e);
  if (ee < 1e-18) return false;
  const double md = Dot(m, e), nd = Dot(d, e), mn = Dot(m, d), mm = Dot(m, m);
  const double A = ee - nd * nd;
  if (A <= 1e-12 * ee) return false;  // parallel to the edge: its ends decide
  const double B = ee * mn - nd * md;
  const double C = ee * (mm - r * r) - md * md;
  const double disc = B * B - A * C;
  if (disc < 0) return false;
  // The smaller root is the entry. A start already within the cylinder makes it negative, which
  // counts as no hit.
  const double t = (-B - std::sqrt(disc)) / A;
  if (t < 0 || t > tMax) return false;
  // u is the share of the way from p to q. Outside 0..1 the endless cylinder was hit past an end
  // of the edge, and the vertex tests decide there.
  const double u = (md + t * nd) / ee;
  if (u < 0 || u > 1) return false;
  const V3 contact = p + e * u;
  const V3 center = d * t;
  const V3 toCenter = center - contact;
  const double l = Len(toCenter);
  out = {t, contact, l > 0 ? toCenter * (1.0 / l) : -d};
  return true;
}

// Meets the centre's path with a sphere of radius r around v; leaving out the quadratic
// coefficient relies on d having unit length. For v 5 straight ahead and r = 1, b = -5 and c = 24,
// so disc = 1 and t = 4.
bool SweepVertex(V3 d, double r, V3 v, double tMax, Contact& out) {
  const V3 m = -v;
  const double b = Dot(m, d);
  const double c = Dot(m, m) - r * r;
  if (b > 0) return false;  // moving away
  const double disc = b * b - c;
  if (disc < 0) return false;
  const double t = -b - std::sqrt(disc);
  if (t < 0 || t > tMax) return false;
  const V3 center = d * t;
  const V3 toCenter = center - v;
  const double l = Len(toCenter);
  out = {t, v, l > 0 ? toCenter * (1.0 / l) : -d};
  return true;
}

// Closest point of triangle abc to p (Ericson, Real-Time Collision Detection 5.1.5).
V3 ClosestOnTriangle(V3 p, V3 a, V3 b, V3 c) {
  // The returns below rule out the corner and edge regions one after another. What is left
  // projects inside the triangle, where va, vb and vc, divided by their sum, are the barycentric
  // weights of a, b and c.
  const V3 ab = b - a, ac = c - a, ap = p - a;
  const double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const V3 bp = p - b;
  const double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const double vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const V3 cp = p - c;
  const double d5 = Dot(ab, cp), d6 = Dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const double vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const double va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const double denom = 1.0 / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

inline int FloorIndex(double v) { return SaturatingCast<int>(std::floor(v)); }

}  // namespace

float HeightfieldQuery::LocalHeight(float x, float z) const {
  const int cells = resolution - 1;
  const float fx = x / spacingX, fz = z / spacingZ;
  // Clamping the cell gives the map's far border to the last cell. With resolution 3 and spacing
  // 2, x = 4 gives fx = 2, i = 1 and u = 1, so no sample past the map is read.
  const int i = std::clamp(SaturatingCast<int>(std::floor(fx)), 0, cells - 1);
  const int j = std::clamp(SaturatingCast<int>(std::floor(fz)), 0, cells - 1);
  const float u = fx - static_cast<float>(i), v = fz - static_cast<float>(j);
  const float hA = SampleY(i, j), hB = SampleY(i, j + 1), hC = SampleY(i + 1, j), hD = SampleY(i + 1, j + 1);
  // Triangles (A, B, C) and (C, B, D) with A = (i, j), B = (i, j + 1), C = (i + 1, j).
  if (u + v <= 1.0f) return hA + (hC - hA) * u + (hB - hA) * v;
  // Beyond the diagonal the height is built from D. At u = 0, v = 1 both formulas give hB, and at
  // u = 1, v = 0 both give hC, so the two triangles meet without a step.
  return hD + (hB - hD) * (1.0f - u) + (hC - hD) * (1.0f - v);
}

bool HeightfieldQuery::SurfaceHeight(float worldX, float worldZ, float& worldY) const {
  if (!heights || resolution < 2) return false;
  const float x = worldX - origin.x, z = worldZ - origin.z;
  const float maxX = spacingX * static_cast<float>(resolution - 1), maxZ = spacingZ * static_cast<float>(resolution - 1);
  // Written as a negated range so that a NaN coordinate also counts as off the map. The border
  // itself is on the map, and worldY stays untouched on false.
  if (!(x >= 0 && x <= maxX && z >= 0 && z <= maxZ)) return false;
  worldY = origin.y + LocalHeight(x, z);
  return true;
}

bool HeightfieldQuery::Inside(const Vector3& p) const {
  float y;
  // The comparison is strict, so a point exactly on the surface is not inside. y is read only
  // after SurfaceHeight has set it.
  return SurfaceHeight(p.x, p.z, y) && p.y < y;
}

void HeightfieldQuery::BlockRange(int level, int i, int j, double& lo, double& hi) const {
  if (level == 0) {
    const float a = SampleY(i, j), b = SampleY(i, j + 1), c = SampleY(i + 1, j), d = SampleY(i + 1, j + 1);
    lo = std::min(std::min(a, b), std::min(c, d));
    hi = std::max(std::max(a, b), std::max(c, d));
    return;
  }
  // Above level 0 the range is looked up, row by row, in values that still need heightScale. With
  // 8 cells a side and level 2 there are n = 2 blocks a side, so block (1, 1) is entry 3.
  const std::size_t k = static_cast<std::size_t>(level);
  const std::size_t n = static_cast<std::size_t>(bounds->cells >> level);
  const std::size_t at = static_cast<std::size_t>(j) * n + static_cast<std::size_t>(i);
  lo = static_cast<double>(bounds->min[k][at]) * heightScale;
  hi = static_cast<double>(bounds->max[k][at]) * heightScale;
}

namespace {
// An entry of either search: key is a squared distance in NearestSurfacePoint and a travel
// distance in Sweep. The comparison is reversed because the standard heap functions put the
// greatest element on top.
struct Block {
  double key;  // a lower bound of what the block can give
  int level, i, j;
  friend bool operator<(const Block& a, const Block& b) { return a.key > b.key; }  // min-heap
};
// Kept between calls so that its capacity is reused, and one per thread so that queries on
// different threads do not mix their entries.
thread_local std::vector<Block> tScratch;
}  // namespace

// local is relative to origin, and both heights and bounds must be set. point is written only on
// success; distance is written either way and equals maxDistance when nothing was near enough.
bool HeightfieldQuery::NearestSurfacePoint(const Vector3& local, float maxDistance, Vector3& point,
                                           float& distance) const {
  const double px = local.x, py = local.y, pz = local.z;
  double bestSq = static_cast<double>(maxDistance) * maxDistance;
  bool found = false;
  const V3 p{0, 0, 0};
  // Depth-first over the blocks, nearest box first, skipping boxes farther than the best.
  auto boxSq = [&](int level, int i, int j) {
    const double size = static_cast<double>(1 << level);
    const double x0 = i * size * spacingX, x1 = (i + 1) * size * spacingX;
    const double z0 = j * size * spacingZ, z1 = (j + 1) * size * spacingZ;
    double lo, hi;
    BlockRange(level, i, j, lo, hi);
    // Each axis adds only the gap outside the box: 3 beside it and 4 above it give 9 + 16 = 25. A
    // point within the box gets 0, so that block is never skipped.
    const double dx = px < x0 ? x0 - px : (px > x1 ? px - x1 : 0.0);
    const double dy = py < lo ? lo - py : (py > hi ? py - hi : 0.0);
    const double dz = pz < z0 ? z0 - pz : (pz > z1 ? pz - z1 : 0.0);
    return dx * dx + dy * dy + dz * dz;
  };
  std::vector<Block>& stack = tScratch;
  const std::size_t base = stack.size();
  const int top = bounds->levels;
  stack.push_back({boxSq(top, 0, 0), top, 0, 0});
  while (stack.size() > base) {
    const Block b = stack.back();
    stack.pop_back();
    // The best distance may have shrunk since this block was pushed, so its key is tested again.
    if (b.key > bestSq) continue;
    if (b.level == 0) {
      const int i = b.i, j = b.j;
      const double x0 = i * static_cast<double>(spacingX), x1 = x0 + spacingX;
      const double z0 = j * static_cast<double>(spacingZ), z1 = z0 + spacingZ;
      const V3 a{x0 - px, SampleY(i, j) - py, z0 - pz}, bb{x0 - px, SampleY(i, j + 1) - py, z1 - pz},
          c{x1 - px, SampleY(i + 1, j) - py, z0 - pz}, d{x1 - px, SampleY(i + 1, j + 1) - py, z1 - pz};
      for (const V3& q : {ClosestOnTriangle(p, a, bb, c), ClosestOnTriangle(p, c, bb, d)}) {
        const double sq = Dot(q, q);
        // Equality counts, so a surface exactly maxDistance away is found. Overlaps and SphereCast
        // rely on this to treat touching as overlap.
        if (sq <= bestSq) {
          bestSq = sq;
          point = Vector3(static_cast<float>(q.x + px), static_cast<float>(q.y + py), static_cast<float>(q.z + pz));
          found = true;
        }
      }
      continue;
    }
    Block kids[4];
    for (int q = 0; q < 4; ++q) {
      // Bit 0 of q picks the half along x and bit 1 the half along z: block (1, 2) has children
      // with i 2..3 and j 4..5 one level down.
      const int ci = b.i * 2 + (q & 1), cj = b.j * 2 + (q >> 1);
      kids[q] = {boxSq(b.level - 1, ci, cj), b.level - 1, ci, cj};
    }
    // Farthest pushed first, so the nearest is searched first.
    std::sort(kids, kids + 4, [](const Block& x, const Block& y) { return x.key > y.key; });
    for (const Block& k : kids)
      if (k.key <= bestSq) stack.push_back(k);
  }
  stack.resize(base);
  distance = static_cast<float>(std::sqrt(bestSq));
  return found;
}

bool HeightfieldQuery::Overlaps(const Vector3& center, float radius) const {
  if (!heights || resolution < 2) return false;
  // A sphere deep below the ground can be farther than radius from every triangle, so its centre
  // is tested first.
  if (Inside(center)) return true;
  Vector3 p;
  float d;
  return NearestSurfacePoint(center - origin, radius, p, d);
}

Vector3 HeightfieldQuery::ClosestPoint(const Vector3& worldPoint) const {
  if (!heights || resolution < 2 || Inside(worldPoint)) return worldPoint;
  const Vector3 local = worldPoint - origin;
  const float maxX = spacingX * static_cast<float>(resolution - 1), maxZ = spacingZ * static_cast<float>(resolution - 1);
  // A surface point straight above or below (clamped onto the map) bounds the search.
  const float cx = std::clamp(local.x, 0.0f, maxX), cz = std::clamp(local.z, 0.0f, maxZ);
  const Vector3 bound(cx, LocalHeight(cx, cz), cz);
  Vector3 p;
  float d;
  // The small margin keeps rounding from shutting out the bounding point itself. Should the search
  // still find nothing, that point is the answer.
  if (NearestSurfacePoint(local, Vector3::Distance(local, bound) * 1.0001f + 1e-6f, p, d)) return p + origin;
  return bound + origin;
}

bool HeightfieldQuery::SphereCast(const Vector3& worldOrigin, const Vector3& dir, float maxDistance, float radius,
                                  Hit& hit) const {
  if (!heights || resolution < 2) return false;
  if (Inside(worldOrigin)) {
    hit = {0, worldOrigin, -dir, true};
    return true;
  }
  Vector3 p;
  float d;
  if (NearestSurfacePoint(worldOrigin - origin, radius, p, d)) {
    hit = {0, p + origin, -dir, true};
    return true;
  }
  return Sweep(worldOrigin, dir, maxDistance, radius, hit);
}

bool HeightfieldQuery::Sweep(const Vector3& worldOrigin, const Vector3& dir, float maxDistance, float radius,
                             Hit& hit) const {
  if (!heights || !bounds || resolution < 2 || !(maxDistance > 0)) return false;
  const Vector3 lo = worldOrigin - origin;
  const double ox = lo.x, oy = lo.y, oz = lo.z;
  const V3 d{dir.x, dir.y, dir.z};
  const double r = radius;
  const double L = maxDistance;
  // The zeros put in place of 1 / 0 are never used, since reach handles an axis without motion
  // separately.
  const double inv[3] = {d.x != 0 ? 1.0 / d.x : 0.0, d.y != 0 ? 1.0 / d.y : 0.0, d.z != 0 ? 1.0 / d.z : 0.0};

  // The earliest time the sphere can touch a box: the later of its entry into the box grown
  // by r on every axis and its entry into the box's bounding sphere grown by r; -1 when never
  // within [0, best).
  double best = L;
  auto reach = [&](double x0, double x1, double y0, double y1, double z0, double z1) -> double {
    const double o[3] = {ox, oy, oz}, dv[3] = {d.x, d.y, d.z};
    const double lo3[3] = {x0 - r, y0 - r, z0 - r}, hi3[3] = {x1 + r, y1 + r, z1 + r};
    // tOut starts at best, so a box entered only after the nearest contact so far is rejected
    // along with one the path misses.
    double tIn = 0, tOut = best;
    for (int a = 0; a < 3; ++a) {
      if (dv[a] == 0) {
        if (o[a] < lo3[a] || o[a] > hi3[a]) return -1;
        continue;
      }
      double t1 = (lo3[a] - o[a]) * inv[a], t2 = (hi3[a] - o[a]) * inv[a];
      if (t1 > t2) std::swap(t1, t2);
      if (t1 > tIn) tIn = t1;
      if (t2 < tOut) tOut = t2;
      if (tIn > tOut) return -1;
    }
    const V3 m{(x0 + x1) * 0.5 - ox, (y0 + y1) * 0.5 - oy, (z0 + z1) * 0.5 - oz};
    const V3 half{(x1 - x0) * 0.5, (y1 - y0) * 0.5, (z1 - z0) * 0.5};
    const double R = Len(half) + r;
    const double c = Dot(m, m) - R * R;
    // With c <= 0 the start already lies within the bounding sphere, which then cannot delay the
    // entry. Otherwise b > 0 means the box's centre lies behind the motion.
    if (c > 0) {
      const double b = -Dot(m, d);
      const double disc = b * b - c;
      if (disc < 0 || b > 0) return -1;
      const double ts = -b - std::sqrt(disc);
      if (ts > tIn) tIn = ts;
      if (tIn >= best) return -1;
    }
    return tIn;
  };
  auto blockReach = [&](int level, int i, int j) -> double {
    const double size = static_cast<double>(1 << level);
    double ylo, yhi;
    BlockRange(level, i, j, ylo, yhi);
    return reach(i * size * spacingX, (i + 1) * size * spacingX, ylo, yhi, j * size * spacingZ,
                 (j + 1) * size * spacingZ);
  };

  // Start at the level whose blocks are about as large as the swept box.
  const double spanX = std::fabs(d.x) * L + 2 * r, spanZ = std::fabs(d.z) * L + 2 * r;
  // With spacing 1, r = 0.5 and 10 units of travel along x, the spans are 11 and 1 cells, so the
  // climb stops at level 4 (16 cells) if the map has that many levels. A block at least as wide as
  // the span keeps the starting set to about two per axis.
  const double spanCells = std::max(spanX / spacingX, spanZ / spacingZ);
  int level = 0;
  while (level < bounds->levels && static_cast<double>(1 << level) < spanCells) ++level;
  const double blockX = static_cast<double>(1 << level) * spacingX, blockZ = static_cast<double>(1 << level) * spacingZ;
  const int n = bounds->cells >> level;
  // Clamping to the map leaves an empty range when the swept box misses it, so nothing is pushed
  // and the sweep reports no hit.
  const int i0 = std::max(0, FloorIndex((std::min(ox, ox + d.x * L) - r) / blockX));
  const int i1 = std::min(n - 1, FloorIndex((std::max(ox, ox + d.x * L) + r) / blockX));
  const int j0 = std::max(0, FloorIndex((std::min(oz, oz + d.z * L) - r) / blockZ));
  const int j1 = std::min(n - 1, FloorIndex((std::max(oz, oz + d.z * L) + r) / blockZ));

  std::vector<Block>& heap = tScratch;
  const std::size_t base = heap.size();
  auto push = [&](const Block& b) {
    heap.push_back(b);
    std::push_heap(heap.begin() + static_cast<std::ptrdiff_t>(base), heap.end());
  };
  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1; ++i) {
      const double t = blockReach(level, i, j);
      if (t >= 0) push({t, level, i, j});
    }

  bool found = false;
  Contact bestContact;
  Contact ct;
  auto take = [&](bool ok) {
    // Only a strictly earlier contact replaces the best, so the first one found wins a tie.
    // Lowering best also tightens the limit handed to the tests that follow.
    if (ok && ct.t < best) {
      best = ct.t;
      bestContact = ct;
      found = true;
    }
  };
  // One triangle: skipped when the sphere cannot come within r of its plane before `best`.
  auto triangle = [&](const V3& a, const V3& b, const V3& c) {
    const V3 n0 = Cross(b - a, c - a);
    const double len = Len(n0);
    if (len < 1e-18) return;
    const V3 nn = n0 * (1.0 / len);
    const double s0 = -Dot(a, nn), dn = Dot(d, nn);
    // For s0 = 5, r = 1 and dn = -0.5 the plane comes within reach at (5 - 1) / 0.5 = 8, so the
    // triangle is skipped once best is 8 or less. When the plane already lies within r, neither
    // branch applies and all the tests run.
    if (s0 > r) {
      if (dn >= 0 || (s0 - r) / -dn >= best) return;
    } else if (s0 < -r) {
      if (dn <= 0 || (-s0 - r) / dn >= best) return;
    }
    take(SweepFace(d, r, a, b, c, best, ct));
    take(SweepEdge(d, r, a, b, best, ct));
    take(SweepEdge(d, r, b, c, best, ct));
    take(SweepEdge(d, r, c, a, best, ct));
    take(SweepVertex(d, r, a, best, ct));
    take(SweepVertex(d, r, b, best, ct));
    take(SweepVertex(d, r, c, best, ct));
  };

  while (heap.size() > base) {
    std::pop_heap(heap.begin() + static_cast<std::ptrdiff_t>(base), heap.end());
    const Block b = heap.back();
    heap.pop_back();
    if (b.key >= best) break;  // everything left starts later
    if (b.level == 0) {
      const int i = b.i, j = b.j;
      // Corners are shifted so that the sphere's start is the zero point, as the contact tests
      // expect.
      const double x0 = i * static_cast<double>(spacingX) - ox, x1 = x0 + spacingX;
      const double z0 = j * static_cast<double>(spacingZ) - oz, z1 = z0 + spacingZ;
      const V3 A{x0, SampleY(i, j) - oy, z0}, B{x0, SampleY(i, j + 1) - oy, z1}, C{x1, SampleY(i + 1, j) - oy, z0},
          D{x1, SampleY(i + 1, j + 1) - oy, z1};
      triangle(A, B, C);
      triangle(C, B, D);
      continue;
    }
    for (int q = 0; q < 4; ++q) {
      const int ci = b.i * 2 + (q & 1), cj = b.j * 2 + (q >> 1);
      const double t = blockReach(b.level - 1, ci, cj);
      if (t >= 0 && t < best) push({t, b.level - 1, ci, cj});
    }
  }
  // The early break can leave entries behind; they must go so that the shared scratch returns to
  // the size it had.
  heap.resize(base);
  if (!found) return false;
  hit.distance = static_cast<float>(bestContact.t);
  // Adding ox, oy and oz leads back to map coordinates, and origin then leads to world space.
  hit.point = Vector3(static_cast<float>(bestContact.point.x + ox), static_cast<float>(bestContact.point.y + oy),
                      static_cast<float>(bestContact.point.z + oz)) +
              origin;
  hit.normal = Vector3(static_cast<float>(bestContact.normal.x), static_cast<float>(bestContact.normal.y),
                       static_cast<float>(bestContact.normal.z));
  hit.startOverlap = false;
  return true;
}

}  // namespace engine
