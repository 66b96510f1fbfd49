#pragma once
// HTML-style colour texts.
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

struct ColorUtility {
  ColorUtility() = delete;

  // Accepts "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits in either case; short forms
  // double each digit; missing alpha is opaque) and the named colours (any case).
  // Anything else returns false and sets color to (0, 0, 0, 0).
  static bool TryParseHtmlString(std::string_view htmlString, Color& color);
  // "RRGGBB" / "RRGGBBAA", upper case, no '#'; channels go through the Color32 conversion.
  static std::string ToHtmlStringRGB(const Color& color);
  static std::string ToHtmlStringRGBA(const Color& color);
};

}  // namespace engine
