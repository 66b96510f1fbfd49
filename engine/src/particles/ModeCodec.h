#pragma once
// The curve and gradient modes in content: a name from the mode's list or its number.
#include <cstddef>
#include <string>

#include "engine/reflect/FieldCodec.h"

namespace engine::detail {

template <class Mode, std::size_t N>
Mode ReadMode(const Json& value, const char* const (&names)[N], const char* what, ReadContext& ctx) {
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    for (std::size_t i = 0; i < N; ++i)
      if (text == names[i]) return static_cast<Mode>(i);
    std::string expected = "expected ";
    for (std::size_t i = 0; i < N; ++i)
      expected += (i == 0 ? "\"" : i + 1 == N ? " or \"" : ", \"") + std::string(names[i]) + "\"";
    ctx.Fail(expected);
  }
  int m = 0;
  FieldCodec<int>::Read(value, m, ctx);
  if (m < 0 || m >= static_cast<int>(N)) ctx.Fail(std::string(what) + " is 0 to " + std::to_string(N - 1));
  return static_cast<Mode>(m);
}

}  // namespace engine::detail
