/*
 * Builds the mesh of a UI image from its sprite, rectangle and colour. Setters store a value and
 * mark the graphic dirty; OnPopulateMesh then picks a builder by type, border and fill amount, and
 * a single quad serves when no special builder applies. DrawingRect, OuterUV and
 * MultipliedPixelsPerUnit give the builders their positions, texture coordinates and border or
 * tile scale. Bordered sprites go through PopulateSliced, which hands its centre cell to
 * PopulateTiles when tiling, while radial fills become a triangle fan.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Numeric.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

// An explicit specialisation must be declared before the first use that would instantiate the
// general template, so both stand above Reflect.
template <>
struct EnumNames<Image::Type> {
  static constexpr bool defined = true;
  static constexpr std::pair<Image::Type, const char*> names[] = {{Image::Type::Simple, "Simple"},
                                                                  {Image::Type::Sliced, "Sliced"},
                                                                  {Image::Type::Tiled, "Tiled"},
                                                                  {Image::Type::Filled, "Filled"}};
};
template <>
struct EnumNames<Image::FillMethod> {
  static constexpr bool defined = true;
  static constexpr std::pair<Image::FillMethod, const char*> names[] = {
      {Image::FillMethod::Horizontal, "Horizontal"}, {Image::FillMethod::Vertical, "Vertical"},
      {Image::FillMethod::Radial90, "Radial90"},     {Image::FillMethod::Radial180, "Radial180"},
      {Image::FillMethod::Radial360, "Radial360"}};
};

// The sprite wins over the material. A sprite that has no texture gives an empty result and does
// not fall back to the material.
Ref<Texture> Image::mainTexture() const {
  if (Sprite* s = activeSprite().get()) return s->texture();
  if (Material* m = material_.get()) return m->mainTexture();
  return {};
}

// A different sprite can change the texture as well as the geometry, so everything is marked
// dirty. The setters that only reshape the mesh mark just the vertices.
void Image::set_sprite(const Ref<Sprite>& value) {
  sprite_ = value;
  SetAllDirty();
}
void Image::set_overrideSprite(const Ref<Sprite>& value) {
  overrideSprite_ = value;
  SetAllDirty();
}
void Image::set_type(Type v) {
  type_ = v;
  SetVerticesDirty();
}
void Image::set_preserveAspect(bool v) {
  preserveAspect_ = v;
  SetVerticesDirty();
}
void Image::set_fillCenter(bool v) {
  fillCenter_ = v;
  SetVerticesDirty();
}
void Image::set_fillMethod(FillMethod v) {
  // An origin number means a different edge or corner under each method, so a change of method
  // returns it to 0. Set the method first and the origin after it, or the origin is lost.
  if (fillMethod_ != v) fillOrigin_ = 0;
  fillMethod_ = v;
  SetVerticesDirty();
}
void Image::set_fillAmount(float v) {
  // NaN reads as empty, not as a fill that compares false everywhere.
  fillAmount_ = v != v ? 0.0f : Mathf::Clamp01(v);
  SetVerticesDirty();
}
void Image::set_fillClockwise(bool v) {
  fillClockwise_ = v;
  SetVerticesDirty();
}
void Image::set_fillOrigin(int v) {
  fillOrigin_ = v;
  SetVerticesDirty();
}
void Image::set_pixelsPerUnitMultiplier(float v) {
  // The floor keeps the multiplier above zero, since border and tile sizes are divided by a value
  // it scales.
  pixelsPerUnitMultiplier_ = Mathf::Max(0.01f, v);
  SetVerticesDirty();
}

namespace {

struct Quad {
  float x0, y0, x1, y1;  // positions
  float u0, v0, u1, v1;  // texture coordinates
};

// Vertices run bottom-left, top-left, top-right, bottom-right, and the two triangles share the
// diagonal from the first to the third. The index base is read before adding, so quads can be
// appended to a mesh that already has vertices.
void AddQuad(VertexHelper& vh, const Quad& q, const Color32& c) {
  const int i = vh.currentVertCount();
  vh.AddVert(Vector3{q.x0, q.y0, 0}, c, Vector2{q.u0, q.v0});
  vh.AddVert(Vector3{q.x0, q.y1, 0}, c, Vector2{q.u0, q.v1});
  vh.AddVert(Vector3{q.x1, q.y1, 0}, c, Vector2{q.u1, q.v1});
  vh.AddVert(Vector3{q.x1, q.y0, 0}, c, Vector2{q.u1, q.v0});
  vh.AddTriangle(i, i + 1, i + 2);
  vh.AddTriangle(i + 2, i + 3, i);
}

// Degrees turned from a to b in the sweep's sense, in [0, 360).
float Turned(float from, float to, bool clockwise) {
  float d = clockwise ? from - to : to - from;
  d = std::fmod(d, 360.0f);
  // fmod keeps the sign of its first operand, so a negative turn is wrapped up. Clockwise from 90
  // to 45 gives 45; clockwise from -45 to 45 gives -90, which becomes 270.
  return d < 0 ? d + 360.0f : d;
}

// Where a ray from c at the angle (degrees) leaves the box [lo, hi].
Vector2 Exit(Vector2 c, float degrees, Vector2 lo, Vector2 hi) {
  float dx = Mathf::Cos(degrees * Mathf::Deg2Rad), dy = Mathf::Sin(degrees * Mathf::Deg2Rad);
  // An axis the ray barely moves along must not stop it at the centre's own edge.
  if (Mathf::Abs(dx) < 1e-6f) dx = 0;
  // From corner (0, 0) at 90 degrees the computed cosine may be a tiny negative number. Left as it
  // is, the x test would give a distance of zero and the ray would end at the corner instead of at
  // (0, 1).
  if (Mathf::Abs(dy) < 1e-6f) dy = 0;
  float t = Mathf::Infinity;
  if (dx > 0) t = Mathf::Min(t, (hi.x - c.x) / dx);
  if (dx < 0) t = Mathf::Min(t, (lo.x - c.x) / dx);
  if (dy > 0) t = Mathf::Min(t, (hi.y - c.y) / dy);
  if (dy < 0) t = Mathf::Min(t, (lo.y - c.y) / dy);
  if (t == Mathf::Infinity) return c;
  Vector2 p{c.x + dx * t, c.y + dy * t};
  // Rounding in the product can put the point slightly outside the box, so it is pulled back onto
  // it.
  p.x = Mathf::Clamp(p.x, lo.x, hi.x);
  p.y = Mathf::Clamp(p.y, lo.y, hi.y);
  return p;
}

}  // namespace

// Shrinks one side of the rectangle to the sprite's aspect and uses the pivot to share out the
// freed space. A 200x100 sprite in a 100x100 rectangle has aspect 2 against 1, so the height
// becomes 50 and, with a pivot of 0.5, y moves up by 25. Sliced and tiled images keep the full
// rectangle.
Rect Image::DrawingRect() const {
  Rect r = GetPixelAdjustedRect();
  Sprite* s = activeSprite().get();
  if (!preserveAspect_ || !s || (type_ != Type::Simple && type_ != Type::Filled)) return r;
  const Rect sr = s->rect();
  // Written as negated comparisons so that NaN sizes are turned away together with zero and
  // negative ones, before the divisions.
  if (!(sr.width > 0) || !(sr.height > 0) || !(r.width > 0) || !(r.height > 0)) return r;
  const float spriteAspect = sr.width / sr.height, rectAspect = r.width / r.height;
  Vector2 pivot{0.5f, 0.5f};
  if (auto rt = rectTransform()) pivot = rt->pivot();
  if (spriteAspect > rectAspect) {
    const float h = r.width / spriteAspect;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    const float w = r.height * spriteAspect;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

// The sprite's part of its texture as fractions: a 32x32 sprite at (64, 0) in a 128x64 texture
// gives (0.5, 0, 0.25, 0.5). Without a sprite or texture the whole unit square is used.
Rect Image::OuterUV() const {
  Sprite* s = activeSprite().get();
  if (!s || !s->texture()) return Rect{0, 0, 1, 1};
  const float tw = static_cast<float>(s->texture()->width()), th = static_cast<float>(s->texture()->height());
  const Rect sr = s->rect();
  return Rect{sr.x / tw, sr.y / th, sr.width / tw, sr.height / th};
}

// Texels per rectangle unit, by which borders and tiles are divided. A sprite at 200 on a canvas
// with reference 100 and multiplier 1 gives 2, so a 20-texel border is 10 units wide.
float Image::MultipliedPixelsPerUnit() const {
  float spritePPU = 100, reference = 100;
  if (Sprite* s = activeSprite().get()) spritePPU = s->pixelsPerUnit();
  if (auto c = canvas()) reference = c->referencePixelsPerUnit();
  float ppu = reference > 0 ? spritePPU / reference : 1.0f;
  ppu *= pixelsPerUnitMultiplier_;
  // Callers divide by this, so zero, negative, NaN and infinite results are replaced by 1.
  return ppu > 0 && ppu != Mathf::Infinity ? ppu : 1.0f;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  // An empty fill leaves the mesh cleared, with no vertices at all.
  if (type_ == Type::Filled && fillAmount_ <= 0.0f) return;
  Sprite* sprite = activeSprite().get();
  const Vector4 border = sprite ? sprite->border() : Vector4{};
  const bool hasBorder = border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0;
  if (type_ == Type::Sliced && sprite && hasBorder) return PopulateSliced(vh, false);
  if (type_ == Type::Tiled && sprite) return hasBorder ? PopulateSliced(vh, true) : PopulateTiled(vh);
  // A full fill needs no cutting or fan, so it falls through to the plain quad, as does a sliced
  // sprite without borders.
  if (type_ == Type::Filled && fillAmount_ < 1.0f) return PopulateFilled(vh);
  const Rect r = DrawingRect();
  const Rect uv = OuterUV();
  AddQuad(vh, Quad{r.xMin(), r.yMin(), r.xMax(), r.yMax(), uv.xMin(), uv.yMin(), uv.xMax(), uv.yMax()}, color());
}

// Cuts the rectangle into a 3x3 grid: corners keep their size, edges stretch along one direction,
// and the centre stretches, tiles or is left out.
void Image::PopulateSliced(VertexHelper& vh, bool tileCenter) {
  Sprite* sprite = activeSprite().get();
  const Rect r = GetPixelAdjustedRect();
  const Rect uv = OuterUV();
  const float tw = static_cast<float>(sprite->texture()->width()), th = static_cast<float>(sprite->texture()->height());
  const Vector4 b = sprite->border();  // left, bottom, right, top in texels
  // Borders in rectangle units; scaled down together when the rectangle is smaller.
  const float ppu = MultipliedPixelsPerUnit();
  float left = b.x / ppu, bottom = b.y / ppu, right = b.z / ppu, top = b.w / ppu;
  const float w = Mathf::Max(0.0f, r.width), h = Mathf::Max(0.0f, r.height);
  // With borders of 30 and 30 in a width of 40, k is 2/3 and each becomes 20, so the two meet
  // instead of crossing.
  if (left + right > w && left + right > 0) {
    const float k = w / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > h && bottom + top > 0) {
    const float k = h / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
  // The texture cuts use the unscaled borders, so a squeezed border still shows its whole strip of
  // the sprite.
  const float us[4] = {uv.xMin(), uv.xMin() + b.x / tw, uv.xMax() - b.z / tw, uv.xMax()};
  const float vs[4] = {uv.yMin(), uv.yMin() + b.y / th, uv.yMax() - b.w / th, uv.yMax()};
  const Color32 c = color();
  for (int iy = 0; iy < 3; ++iy)
    for (int ix = 0; ix < 3; ++ix) {
      const bool center = ix == 1 && iy == 1;
      if (center && !fillCenter_) continue;
      // A side without a border, or a centre squeezed away, gives a cell of no extent, which is
      // skipped.
      if (!(xs[ix + 1] > xs[ix]) || !(ys[iy + 1] > ys[iy])) continue;
      Quad q{xs[ix], ys[iy], xs[ix + 1], ys[iy + 1], us[ix], vs[iy], us[ix + 1], vs[iy + 1]};
      if (center && tileCenter) {
        // One tile is the sprite's centre without its borders, in rectangle units.
        const float tileW = (sprite->rect().width - b.x - b.z) / ppu, tileH = (sprite->rect().height - b.y - b.w) / ppu;
        PopulateTiles(vh, Rect{q.x0, q.y0, q.x1 - q.x0, q.y1 - q.y0}, Rect{q.u0, q.v0, q.u1 - q.u0, q.v1 - q.v0}, tileW,
                      tileH, c);
      } else {
        AddQuad(vh, q, c);
      }
    }
}

void Image::PopulateTiled(VertexHelper& vh) {
  Sprite* sprite = activeSprite().get();
  const Rect r = GetPixelAdjustedRect();
  const Rect uv = OuterUV();
  const float ppu = MultipliedPixelsPerUnit();
  PopulateTiles(vh, r, uv, sprite->rect().width / ppu, sprite->rect().height / ppu, color());
}

// Repeats the given texture area over the rectangle from its lower-left corner. Tiles at the right
// and top are cut to fit, with their texture coordinates cut in the same proportion. Repeating
// through geometry lets a sprite that is just a part of its texture be tiled.
void Image::PopulateTiles(VertexHelper& vh, const Rect& rect, const Rect& uv, float tileW, float tileH,
                          const Color32& c) {
  const Quad area{rect.xMin(), rect.yMin(), rect.xMax(), rect.yMax(), uv.xMin(), uv.yMin(), uv.xMax(), uv.yMax()};
  const float w = area.x1 - area.x0, h = area.y1 - area.y0;
  if (!(w > 0) || !(h > 0)) return;
  // A bounded number of tiles: tiles too small for it grow.
  constexpr float kMaxTiles = 16384;
  // An unusable tile size falls back to one tile that covers the whole area.
  if (!(tileW > 0) || !(tileH > 0) || tileW == Mathf::Infinity || tileH == Mathf::Infinity) {
    tileW = w;
    tileH = h;
  }
  const float count = Mathf::Ceil(w / tileW) * Mathf::Ceil(h / tileH);
  if (!(count <= kMaxTiles)) {
    // Both sides grow by the square root because the count depends on their product. For 256x256
    // tiles, grow is sqrt(4) * 1.01 = 2.02, which leaves 127x127 = 16129. The extra 1% makes room
    // for rounding up to whole tiles.
    const float grow = Mathf::Sqrt(count / kMaxTiles) * 1.01f;
    tileW *= grow;
    tileH *= grow;
  }
  // The small subtraction stops a rounding error from adding a sliver: a ratio of 3.00001 still
  // gives 3 tiles, while 2.5 gives 3 with the last one cut in half.
  const int rows = SaturatingCast<int>(Mathf::Ceil(h / tileH - 1e-4f)), columns = SaturatingCast<int>(Mathf::Ceil(w / tileW - 1e-4f));
  for (int iy = 0; iy < rows; ++iy) {
    const float y = area.y0 + tileH * static_cast<float>(iy);
    const float y1 = Mathf::Min(y + tileH, area.y1);
    const float v1 = area.v0 + (area.v1 - area.v0) * ((y1 - y) / tileH);
    for (int ix = 0; ix < columns; ++ix) {
      const float x = area.x0 + tileW * static_cast<float>(ix);
      const float x1 = Mathf::Min(x + tileW, area.x1);
      const float u1 = area.u0 + (area.u1 - area.u0) * ((x1 - x) / tileW);
      AddQuad(vh, Quad{x, y, x1, y1, area.u0, area.v0, u1, v1}, c);
    }
  }
}

// Draws the part of the image that the fill amount reveals. OnPopulateMesh sends amounts strictly
// between 0 and 1 here; straight fills trim one quad, radial ones build a fan.
void Image::PopulateFilled(VertexHelper& vh) {
  const Rect r = DrawingRect();
  const Rect uv = OuterUV();
  const Color32 c = color();
  const float amount = fillAmount_;
  if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
    Quad q{r.xMin(), r.yMin(), r.xMax(), r.yMax(), uv.xMin(), uv.yMin(), uv.xMax(), uv.yMax()};
    const bool fromEnd = fillOrigin_ == 1;  // Right or Top
    // Cuts one axis of the quad (and its UVs) at the amount, kept from its start or its end.
    auto cut = [&](float& lo, float& hi, float& uvLo, float& uvHi) {
      // With amount 0.25 kept from the end, t is 0.75 and the low side moves there, which leaves
      // the last quarter. Positions and texture coordinates use the same t, so the picture is cut
      // and not squeezed.
      const float t = fromEnd ? 1 - amount : amount;
      const float at = Mathf::Lerp(lo, hi, t), uvAt = Mathf::Lerp(uvLo, uvHi, t);
      (fromEnd ? lo : hi) = at;
      (fromEnd ? uvLo : uvHi) = uvAt;
    };
    if (fillMethod_ == FillMethod::Horizontal)
      cut(q.x0, q.x1, q.u0, q.u1);
    else
      cut(q.y0, q.y1, q.v0, q.v1);
    AddQuad(vh, q, c);
    return;
  }
  // Radial fills sweep in the rectangle's normalised space, so half the amount covers half
  // the area whatever its aspect. Box, centre, start angle and sweep per method and origin:
  // clockwise starts at the far end of the range and turns towards the near one.
  Vector2 lo{0, 0}, hi{1, 1}, centre{0, 0};
  float start = 0, range = 360;
  // Wraps out-of-range origins, negatives included, into 0 to 3 so that they can index the tables:
  // -1 becomes 3.
  const int origin = ((fillOrigin_ % 4) + 4) % 4;
  switch (fillMethod_) {
    case FillMethod::Radial90: {
      // Bottom-left, top-left, top-right, bottom-right corners.
      const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      centre = corners[origin];
      range = 90;
      // Origin 0 turns clockwise from 90 to 0 degrees and origin 1 from 0 to -90, so the quarter
      // turn stays inside the box as seen from that corner.
      start = 90.0f - 90.0f * static_cast<float>(origin);
      break;
    }
    case FillMethod::Radial180: {
      // Bottom, left, top, right edges' middles.
      const Vector2 mids[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      centre = mids[origin];
      range = 180;
      start = 180.0f - 90.0f * static_cast<float>(origin);
      break;
    }
    default:
      // From the bottom, right, top or left.
      centre = Vector2{0.5f, 0.5f};
      range = 360;
      start = -90.0f + 90.0f * static_cast<float>(origin);
      break;
  }
  const bool cw = fillClockwise_;
  // For Radial90 at origin 0, counter-clockwise starts at 90 - 90 = 0 and turns up to 90, covering
  // the same quarter from its other side. A full circle has no other end, so its start stays.
  if (!cw && range < 360) start -= range;  // the other end of the range, turning back
  const float sweep = range * amount;
  const float end = cw ? start - sweep : start + sweep;
  auto toRect = [&](Vector2 n) {
    return Vector2{r.xMin() + n.x * r.width, r.yMin() + n.y * r.height};
  };
  auto add = [&](Vector2 n) {
    const Vector2 p = toRect(n);
    vh.AddVert(Vector3{p.x, p.y, 0}, c, Vector2{uv.xMin() + n.x * uv.width, uv.yMin() + n.y * uv.height});
  };
  // Fan from the centre: where the sweep starts, the corners it passes, where it ends.
  add(centre);
  // From the top of Radial360, clockwise at amount 0.5, start is 90 and end is -90. The corners
  // (1, 1) and (1, 0) lie at turns of 45 and 135, so five vertices and three triangles cover the
  // right half.
  add(Exit(centre, start, lo, hi));
  struct Corner {
    float turned;
    Vector2 at;
  };
  Corner passed[4];
  int n = 0;
  const Vector2 box[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (const Vector2& k : box) {
    const float dx = k.x - centre.x, dy = k.y - centre.y;
    // A corner used as the centre is already the first vertex and has no direction from itself.
    if (dx == 0 && dy == 0) continue;
    const float turned = Turned(start, Mathf::Atan2(dy, dx) * Mathf::Rad2Deg, cw);
    // Corners exactly at the start or end of the sweep are left out, since the exit points added
    // there already coincide with them.
    if (!(turned > 0 && turned < sweep)) continue;
    // In sweep order (at most four).
    int at = n++;
    // Insertion by turned angle: the box lists its corners in a fixed order, but the fan's outline
    // must follow the sweep, or its triangles would overlap.
    for (; at > 0 && passed[at - 1].turned > turned; --at) passed[at] = passed[at - 1];
    passed[at] = Corner{turned, k};
  }
  for (int i = 0; i < n; ++i) add(passed[i].at);
  add(Exit(centre, end, lo, hi));
  const int last = vh.currentVertCount() - 1;
  // Fan triangles keep one winding whichever way the sweep turns.
  for (int i = 1; i < last; ++i) {
    // Going counter-clockwise lists the outline the other way round, so the last two indices are
    // swapped.
    if (cw) vh.AddTriangle(0, i, i + 1);
    else vh.AddTriangle(0, i + 1, i);
  }
}

// The fill amount is registered through its setter, so a value arriving that way is clamped too;
// the other entries name their members directly.
void Image::Reflect(TypeBuilder<Image>& t) {
  t.Base<Graphic>()
      .Field("sprite", &Image::sprite_)
      .Field("type", &Image::type_)
      .Field("preserveAspect", &Image::preserveAspect_)
      .Field("fillCenter", &Image::fillCenter_)
      .Field("fillMethod", &Image::fillMethod_)
      .Property("fillAmount", &Image::fillAmount, &Image::set_fillAmount)
      .Field("fillClockwise", &Image::fillClockwise_)
      .Field("fillOrigin", &Image::fillOrigin_)
      .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier_);
}

ENGINE_TYPE(Image) { Image::Reflect(t); }

}  // namespace engine
