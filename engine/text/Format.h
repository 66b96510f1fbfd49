#pragma once
// Composite and numeric formatting with the invariant culture: "," groups, "."
// decimals, "-" minus, "NaN", "Infinity", "-Infinity".
//
// Format("{0} of {1,5:N0}", a, b): items {index[,width][:format]}, "{{" and "}}" for
// braces; a positive width right-aligns, a negative one left-aligns (in UTF-16
// units). An unclosed or stray brace, a malformed item or an index beyond the
// arguments throws FormatException.
//
// Arguments: integers of every width, float, double, bool ("True"/"False"), char,
// char16_t, char32_t, texts (std::string, std::string_view, const char*, literals,
// std::u16string), std::optional, raw and smart pointers (empty or null gives "",
// otherwise the pointee), and any type with a ToString: a member ToString(format)
// or ToString(), or a free ToString(value, format) or ToString(value) found by ADL.
// The item format reaches only numbers and ToString(format); other kinds ignore it.
// An enumeration needs its own ToString (compile error otherwise).
//
// Numeric format strings (ToString(value, format) and the item format):
//   D[n] decimal integer, at least n digits, minus first ("-05")
//   X[n] / x[n] hexadecimal of the two's complement of the integer's width
//   N[n] grouped fixed point, default 2 decimals;  F[n] fixed point, default 2
//   E[n] / e[n] d.dddddE+ddd, default 6 decimals;  P[n] percent "n %", default 2
//   G[n] / g[n] general;  R / r shortest round trip (floats);  C[n] "¤n" / "(¤n)"
//   anything else is a custom pattern: 0 and # placeholders, "," grouping (and
//   scaling by 1000 before the point), "." decimal point, % and ‰, E0 / E+0
//   exponents, 'quoted' and "quoted" text, \ escapes, ';' sections
//   (positive;negative;zero).
// Rounding is half away from zero. A float is first taken to 7 significant digits
// and a double to 15, then to the format's digits (2.5f with F0 is "3", 0.45f with
// F1 is "0.5"). A formatted value that shows as zero carries no minus sign.
//
// Without a format (or with "G", "R"), a float or double is written with the
// shortest digits that read back to the same value, in fixed notation while the
// leading digit's decimal exponent lies in [-4, 8] for float / [-4, 16] for double,
// otherwise as d[.ddd]E+dd / E-dd: 1E+20, 0.0001, 1E-05, 123456790, 1E+09,
// 3.4028235E+38, and "-0" for negative zero (the shortest form that reads back exactly).
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/text/Parse.h"
#include "engine/text/Utf16.h"

namespace engine {

template <class T>
concept FormattableInteger =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
    !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;

namespace detail {
void AppendSigned(std::string& out, std::int64_t value, int bytes, std::string_view format);
void AppendUnsigned(std::string& out, std::uint64_t value, int bytes, std::string_view format);
void AppendFloat(std::string& out, float value, std::string_view format);
void AppendDouble(std::string& out, double value, std::string_view format);
}  // namespace detail

std::string ToString(float value);
std::string ToString(double value);
std::string ToString(float value, std::string_view format);
std::string ToString(double value, std::string_view format);

template <FormattableInteger I>
std::string ToString(I value, std::string_view format = {}) {
  std::string out;
  if constexpr (std::is_signed_v<I>)
    detail::AppendSigned(out, value, static_cast<int>(sizeof(I)), format);
  else
    detail::AppendUnsigned(out, value, static_cast<int>(sizeof(I)), format);
  return out;
}

// Constrained so that pointers and other scalars do not convert to bool.
template <std::same_as<bool> B>
std::string ToString(B value) {
  return value ? "True" : "False";
}

std::string ToString(char c);
std::string ToString(char16_t c);
std::string ToString(char32_t c);

namespace detail {

template <class T, template <class...> class Template>
inline constexpr bool kIsSpecialization = false;
template <template <class...> class Template, class... Args>
inline constexpr bool kIsSpecialization<Template<Args...>, Template> = true;

template <class T>
concept MemberToStringWithFormat = requires(const T& v, std::string_view f) {
  { v.ToString(f) } -> std::convertible_to<std::string>;
};
template <class T>
concept MemberToString = requires(const T& v) {
  { v.ToString() } -> std::convertible_to<std::string>;
};
template <class T>
concept FreeToStringWithFormat = requires(const T& v, std::string_view f) {
  { ToString(v, f) } -> std::convertible_to<std::string>;
};
template <class T>
concept FreeToString = requires(const T& v) {
  { ToString(v) } -> std::convertible_to<std::string>;
};

template <class T>
inline constexpr bool kUnsupportedArgument = false;

template <class T>
void AppendArgument(std::string& out, const T& v, std::string_view format) {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<U, bool>) {
    out += v ? "True" : "False";
  } else if constexpr (std::is_same_v<U, char>) {
    out += v;
  } else if constexpr (std::is_same_v<U, char8_t> || std::is_same_v<U, char16_t> || std::is_same_v<U, char32_t> ||
                       std::is_same_v<U, wchar_t>) {
    Utf16::AppendCodePoint(out, static_cast<char32_t>(v));
  } else if constexpr (FormattableInteger<U>) {
    if constexpr (std::is_signed_v<U>)
      AppendSigned(out, v, static_cast<int>(sizeof(U)), format);
    else
      AppendUnsigned(out, v, static_cast<int>(sizeof(U)), format);
  } else if constexpr (std::is_same_v<U, float>) {
    AppendFloat(out, v, format);
  } else if constexpr (std::is_floating_point_v<U>) {
    AppendDouble(out, static_cast<double>(v), format);
  } else if constexpr (std::is_array_v<U> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<U>>, char>) {
    const std::size_t n = std::extent_v<U>;
    const void* nul = std::memchr(v, 0, n);
    out.append(v, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - v) : n);
  } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
    if (v) out.append(v);
  } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
    out.append(std::string_view(v));
  } else if constexpr (std::is_convertible_v<const U&, std::u16string_view>) {
    out += Utf16::FromUtf16(std::u16string_view(v));
  } else if constexpr (std::is_same_v<U, std::nullptr_t>) {
  } else if constexpr (kIsSpecialization<U, std::optional>) {
    if (v.has_value()) AppendArgument(out, *v, format);
  } else if constexpr (std::is_pointer_v<U> || kIsSpecialization<U, std::shared_ptr> ||
                       kIsSpecialization<U, std::unique_ptr>) {
    if (v) AppendArgument(out, *v, format);
  } else if constexpr (MemberToStringWithFormat<U>) {
    out += v.ToString(format);
  } else if constexpr (MemberToString<U>) {
    out += v.ToString();
  } else if constexpr (FreeToStringWithFormat<U>) {
    out += ToString(v, format);
  } else if constexpr (FreeToString<U>) {
    out += ToString(v);
  } else if constexpr (std::is_enum_v<U>) {
    static_assert(kUnsupportedArgument<U>, "Format: give the enumeration a ToString(value), or pass its number");
  } else {
    static_assert(kUnsupportedArgument<U>, "Format: the argument type has no ToString");
  }
}

struct FormatArgument {
  const void* value;
  void (*append)(std::string& out, const void* value, std::string_view format);
};

template <class T>
FormatArgument MakeFormatArgument(const T& v) {
  return {&v, [](std::string& out, const void* p, std::string_view format) {
            AppendArgument(out, *static_cast<const T*>(p), format);
          }};
}

void AppendComposite(std::string& out, std::string_view format, const FormatArgument* args, std::size_t count);

}  // namespace detail

// Appends the composite format's text to out.
template <class... Args>
void AppendFormat(std::string& out, std::string_view format, const Args&... args) {
  const std::array<detail::FormatArgument, sizeof...(Args)> list{detail::MakeFormatArgument(args)...};
  detail::AppendComposite(out, format, list.data(), list.size());
}

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  std::string out;
  AppendFormat(out, format, args...);
  return out;
}

}  // namespace engine
