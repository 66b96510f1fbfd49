/*
 * Converts colours between RGB and HSV and prints them. RGBToHSV finds the dominant channel and
 * hands the other two to a helper in the order that gives the hue its sign. HSVToRGB goes back by
 * cutting the hue circle into six sectors.
 */
#include "engine/math/Color.h"

#include <cstdio>
#include <ostream>

namespace engine {

namespace {

// The offset is the dominant channel's place on the circle in sixths: 0 red, 2 green, 4 blue. For
// (0, 1, 0.5) the hue is (2 + 0.5) / 6, about 0.417.
void RGBToHSVHelper(float offset, float dominant, float one, float two, float& h, float& s, float& v) {
  v = dominant;
  if (v == 0.0f) {
    s = 0.0f;
    h = 0.0f;
    return;
  }
  const float min = one > two ? two : one;
  const float range = v - min;
  if (range != 0.0f) {
    s = range / v;
    h = offset + (one - two) / range;
  } else {
    s = 0.0f;
    // Equal channels arrive through the red branch, so grey gets hue 0.
    h = offset + (one - two);
  }
  h /= 6.0f;
  // Red with more blue than green lands below zero: (1, 0, 0.5) gives -0.083, which becomes 0.917.
  if (h < 0.0f) h += 1.0f;
}

}  // namespace

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
  if (rgb.b > rgb.g && rgb.b > rgb.r)
    RGBToHSVHelper(4.0f, rgb.b, rgb.r, rgb.g, h, s, v);
  else if (rgb.g > rgb.r)
    RGBToHSVHelper(2.0f, rgb.g, rgb.b, rgb.r, h, s, v);
  else
    RGBToHSVHelper(0.0f, rgb.r, rgb.g, rgb.b, h, s, v);
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
  Color c = white;
  if (s == 0.0f) {
    c.r = c.g = c.b = v;
  } else if (v == 0.0f) {
    c.r = c.g = c.b = 0.0f;
  } else {
    // Hue is an angle: wrap it instead of falling out of the sextant table to black.
    if (h < 0.0f || h >= 1.0f) h = Mathf::Repeat(h, 1.0f);
    const float h6 = h * 6.0f;
    const int sector = Mathf::FloorToInt(h6);
    // Within a sector p is the lowest channel, q falls and t rises as f grows. Hue 0.25 at full s
    // and v gives sector 1 and f = 0.5, hence (0.5, 1, 0).
    const float f = h6 - static_cast<float>(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
      case 0:
        c.r = v;
        c.g = t;
        c.b = p;
        break;
      case 1:
        c.r = q;
        c.g = v;
        c.b = p;
        break;
      case 2:
        c.r = p;
        c.g = v;
        c.b = t;
        break;
      case 3:
        c.r = p;
        c.g = q;
        c.b = v;
        break;
      case 4:
        c.r = t;
        c.g = p;
        c.b = v;
        break;
      case 5:
        c.r = v;
        c.g = p;
        c.b = q;
        break;
      default:
        c.r = v;
        c.g = t;
        c.b = p;
        break;  // h == 1 after rounding: same as 0
    }
    if (!hdr) {
      c.r = Mathf::Clamp(c.r, 0.0f, 1.0f);
      c.g = Mathf::Clamp(c.g, 0.0f, 1.0f);
      c.b = Mathf::Clamp(c.b, 0.0f, 1.0f);
    }
  }
  return c;
}

std::string Color::ToString() const {
  char buf[256];
  std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(r), static_cast<double>(g),
                static_cast<double>(b), static_cast<double>(a));
  return buf;
}

std::ostream& operator<<(std::ostream& os, const Color& c) { return os << c.ToString(); }

}  // namespace engine
