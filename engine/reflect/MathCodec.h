#pragma once
// Codecs of the maths value types: read from [x, y, ...] or {"x": ..., ...}; written in the
// object form that records use.
#include <array>

#include "engine/reflect/FieldCodec.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/ColorUtility.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

namespace engine {

namespace detail {
// V is the value type, C the type of its components and N their count. names[i] and members[i]
// describe the same component, so both arrays must keep one order, which is also the order of the
// list form.
template <class V, class C, std::size_t N>
struct MemberwiseCodec {
  // names and members of V, in order
  static void Read(const Json& j, V& v, ReadContext& ctx, const std::array<const char*, N>& names,
                   const std::array<C V::*, N>& members) {
    if (j.is_array()) {
      // The list form must be complete: [1, 2] for a Vector3 fails with "expected 3 numbers, found
      // 2".
      if (j.size() != N) ctx.Fail("expected " + std::to_string(N) + " numbers, found " + std::to_string(j.size()));
      for (std::size_t i = 0; i < N; ++i) FieldCodec<C>::Read(j[i], v.*members[i], ctx);
      return;
    }
    // Null ends here too and fails, whereas a list or reference field takes null as empty.
    if (!j.is_object()) ctx.Fail("expected a list of numbers or an object, found " + JsonKind(j));
    // Members the object leaves out keep the value v already had: {"y": 2} read over (1, 5, 3)
    // gives (1, 2, 3).
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = false;
      for (std::size_t i = 0; i < N; ++i)
        if (it.key() == names[i]) {
          FieldCodec<C>::Read(it.value(), v.*members[i], ctx);
          known = true;
        }
      // ctx.ignoreUnknownFields is not consulted, so an unknown member fails even where records
      // skip unknown fields.
      if (!known) ctx.Fail("unknown member \"" + it.key() + "\"");
    }
  }
  static Json Write(const V& v, WriteContext& ctx, const std::array<const char*, N>& names,
                    const std::array<C V::*, N>& members) {
    Json out = Json::object();
    // Json is an ordered type, so members come out in table order. A NaN or infinite float fails
    // in the component's codec.
    for (std::size_t i = 0; i < N; ++i) out[names[i]] = FieldCodec<C>::Write(v.*members[i], ctx);
    return out;
  }
};
}  // namespace detail

// List exactly N entries in NAMES and MEMBERS: a std::array given fewer still compiles and holds
// null for the rest.
#define ENGINE_MEMBERWISE_CODEC(V, C, N, NAMES, MEMBERS)                                              \
  template <>                                                                                       \
  struct FieldCodec<V> {                                                                            \
    using M = detail::MemberwiseCodec<V, C, N>;                                                     \
    static void Read(const Json& j, V& v, ReadContext& ctx) { M::Read(j, v, ctx, NAMES, MEMBERS); } \
    static Json Write(const V& v, WriteContext& ctx) { return M::Write(v, ctx, NAMES, MEMBERS); }   \
    static void Copy(const V& s, V& d, const CloneMap&) { d = s; }                                  \
  };

// Its parentheses keep the commas inside a braced array from splitting it into several macro
// arguments.
#define ENGINE_ARGS(...) __VA_ARGS__
// C picks the component codec: the int types accept 2.0 but refuse 2.5.
ENGINE_MEMBERWISE_CODEC(Vector2, float, 2, ENGINE_ARGS(std::array<const char*, 2>{"x", "y"}),
                        ENGINE_ARGS(std::array<float Vector2::*, 2>{&Vector2::x, &Vector2::y}))
ENGINE_MEMBERWISE_CODEC(Vector3, float, 3, ENGINE_ARGS(std::array<const char*, 3>{"x", "y", "z"}),
                        ENGINE_ARGS(std::array<float Vector3::*, 3>{&Vector3::x, &Vector3::y, &Vector3::z}))
ENGINE_MEMBERWISE_CODEC(Vector4, float, 4, ENGINE_ARGS(std::array<const char*, 4>{"x", "y", "z", "w"}),
                        ENGINE_ARGS(std::array<float Vector4::*, 4>{&Vector4::x, &Vector4::y, &Vector4::z,
                                                                    &Vector4::w}))
ENGINE_MEMBERWISE_CODEC(Quaternion, float, 4, ENGINE_ARGS(std::array<const char*, 4>{"x", "y", "z", "w"}),
                        ENGINE_ARGS(std::array<float Quaternion::*, 4>{&Quaternion::x, &Quaternion::y,
                                                                       &Quaternion::z, &Quaternion::w}))
ENGINE_MEMBERWISE_CODEC(Color, float, 4, ENGINE_ARGS(std::array<const char*, 4>{"r", "g", "b", "a"}),
                        ENGINE_ARGS(std::array<float Color::*, 4>{&Color::r, &Color::g, &Color::b, &Color::a}))
ENGINE_MEMBERWISE_CODEC(Vector2Int, int, 2, ENGINE_ARGS(std::array<const char*, 2>{"x", "y"}),
                        ENGINE_ARGS(std::array<int Vector2Int::*, 2>{&Vector2Int::x, &Vector2Int::y}))
ENGINE_MEMBERWISE_CODEC(Vector3Int, int, 3, ENGINE_ARGS(std::array<const char*, 3>{"x", "y", "z"}),
                        ENGINE_ARGS(std::array<int Vector3Int::*, 3>{&Vector3Int::x, &Vector3Int::y,
                                                                     &Vector3Int::z}))
ENGINE_MEMBERWISE_CODEC(Rect, float, 4, ENGINE_ARGS(std::array<const char*, 4>{"x", "y", "width", "height"}),
                        ENGINE_ARGS(std::array<float Rect::*, 4>{&Rect::x, &Rect::y, &Rect::width, &Rect::height}))
#undef ENGINE_ARGS
#undef ENGINE_MEMBERWISE_CODEC

// Colours in content may also be "#RRGGBB[AA]".
template <>
struct FieldCodec<Color32> {
  // Members of a full specialisation are ordinary functions, so a body placed in this header
  // outside the struct would need inline.
  static void Read(const Json& j, Color32& v, ReadContext& ctx);
  static Json Write(const Color32& v, WriteContext&);
  static void Copy(const Color32& s, Color32& d, const CloneMap&) { d = s; }
};

}  // namespace engine
