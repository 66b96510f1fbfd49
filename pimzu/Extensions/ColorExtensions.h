#pragma once
// Colour helpers: clamped additions and channel setters, HTML colour codes.
#include <string>

#include "engine/math/Color.h"

namespace ColorExtensions {

// White with alpha 0.
extern const engine::Color invisibleWhite;

// Each channel the sum, clamped to [0, 1] (alpha included).
engine::Color Add(const engine::Color& a, const engine::Color& b);
// Only the channel concerned is clamped; the others pass unchanged.
engine::Color AddR(const engine::Color& c, float f);
engine::Color AddG(const engine::Color& c, float f);
engine::Color AddB(const engine::Color& c, float f);
engine::Color AddA(const engine::Color& c, float f);
engine::Color SetR(const engine::Color& c, float f);
engine::Color SetG(const engine::Color& c, float f);
engine::Color SetB(const engine::Color& c, float f);
engine::Color SetA(const engine::Color& c, float f);
// "#RRGGBB", upper case, through the engine's byte conversion; alpha is not written.
std::string ToColorCode(const engine::Color& c);
// aString without its first num characters (UTF-16 units).
std::string Slice(const std::string& aString, int num);

}  // namespace ColorExtensions
