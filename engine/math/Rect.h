/*
 * Models an axis-aligned rectangle as an origin plus a signed size, and derives edges, corners and
 * centre from those four floats on demand. The corner setters go through the edge setters, so they
 * inherit their rules about which edge stays put. Nothing forces the size to be positive: with a
 * negative width xMin() exceeds xMax(), and the hit tests take allowInverse to deal with that.
 */
#pragma once
// Axis-aligned 2D rectangle: origin (x, y) and size (width, height). Setting xMin/yMin keeps
// the opposite edge; setting xMax/yMax keeps the origin.
#include <iosfwd>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  constexpr Rect(const Vector2& position, const Vector2& size)
      : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static const Rect zero;
  // Corners are not reordered: (1, 2, 4, 6) gives size (3, 4), while xmax < xmin gives a negative
  // width.
  static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  void Set(float x_, float y_, float width_, float height_) {
    x = x_;
    y = y_;
    width = width_;
    height = height_;
  }

  Vector2 position() const { return {x, y}; }
  void set_position(const Vector2& p) {
    x = p.x;
    y = p.y;
  }
  Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
  // Moves the rectangle without resizing it: centre x 10 with width 4 puts x at 8.
  void set_center(const Vector2& c) {
    x = c.x - width / 2.0f;
    y = c.y - height / 2.0f;
  }
  Vector2 min() const { return {xMin(), yMin()}; }
  void set_min(const Vector2& v) {
    set_xMin(v.x);
    set_yMin(v.y);
  }
  Vector2 max() const { return {xMax(), yMax()}; }
  void set_max(const Vector2& v) {
    set_xMax(v.x);
    set_yMax(v.y);
  }
  Vector2 size() const { return {width, height}; }
  void set_size(const Vector2& s) {
    width = s.x;
    height = s.y;
  }

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return width + x; }
  float yMax() const { return height + y; }
  void set_xMin(float v) {
    // The right edge depends on x, so it must be read before x changes. With x 2 and width 5,
    // set_xMin(4) saves 7 and leaves width 3.
    const float old = xMax();
    x = v;
    width = old - x;
  }
  void set_yMin(float v) {
    const float old = yMax();
    y = v;
    height = old - y;
  }
  void set_xMax(float v) { width = v - x; }
  void set_yMax(float v) { height = v - y; }

  // Min edges inside, max edges outside.
  bool Contains(const Vector2& p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  // The explicit Vector2 selects the 2D overload; passing p itself would call this function again
  // without end.
  bool Contains(const Vector3& p) const { return Contains(Vector2(p.x, p.y)); }
  // With allowInverse, a rectangle of negative width or height counts as its mirror image.
  bool Contains(const Vector3& p, bool allowInverse) const {
    if (!allowInverse) return Contains(p);
    // The origin edge stays inclusive and the far edge exclusive even when mirrored: x 5 with
    // width -3 accepts 2 < p.x <= 5.
    const bool inX =
        (width < 0.0f && p.x <= xMin() && p.x > xMax()) || (width >= 0.0f && p.x >= xMin() && p.x < xMax());
    const bool inY =
        (height < 0.0f && p.y <= yMin() && p.y > yMax()) || (height >= 0.0f && p.y >= yMin() && p.y < yMax());
    return inX && inY;
  }
  // Strict comparisons, so rectangles that merely share an edge do not overlap.
  bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  bool Overlaps(const Rect& o, bool allowInverse) const {
    if (!allowInverse) return Overlaps(o);
    return OrderMinMax(*this).Overlaps(OrderMinMax(o));
  }

  static Vector2 NormalizedToPoint(const Rect& r, const Vector2& n) {
    return {Mathf::Lerp(r.x, r.xMax(), n.x), Mathf::Lerp(r.y, r.yMax(), n.y)};
  }
  static Vector2 PointToNormalized(const Rect& r, const Vector2& p) {
    return {Mathf::InverseLerp(r.x, r.xMax(), p.x), Mathf::InverseLerp(r.y, r.yMax(), p.y)};
  }

  bool Equals(const Rect& o) const { return *this == o; }
  // "(x:0.00, y:0.00, width:1.00, height:1.00)"
  std::string ToString() const;

  friend bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
  friend bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

 private:
  static Rect OrderMinMax(Rect r) {
    // Takes a copy and swaps edges through the setters: x 5, width -3 first becomes x 2, width 0,
    // then width 3. The old xMin must be saved because set_xMin overwrites it.
    if (r.xMin() > r.xMax()) {
      const float t = r.xMin();
      r.set_xMin(r.xMax());
      r.set_xMax(t);
    }
    if (r.yMin() > r.yMax()) {
      const float t = r.yMin();
      r.set_yMin(r.yMax());
      r.set_yMax(t);
    }
    return r;
  }
};

// Defined after the struct because Rect is still incomplete inside its own body.
inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

std::ostream& operator<<(std::ostream& os, const Rect& r);

}  // namespace engine
