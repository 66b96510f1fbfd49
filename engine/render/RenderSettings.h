#pragma once
// Scene lighting and the sky: one directional light (the sun) and an ambient term light
// every lit material; cameras that clear to the skybox clear to skyColor.
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class RenderSettings {
 public:
  static Color ambientLight() { return ambient_; }
  static void set_ambientLight(const Color& c) { ambient_ = c; }
  // The way the light travels, world space (need not be normalised).
  static Vector3 sunDirection() { return sunDirection_; }
  static void set_sunDirection(const Vector3& d) { sunDirection_ = d; }
  static Color sunColor() { return sunColor_; }
  static void set_sunColor(const Color& c) { sunColor_ = c; }
  static Color skyColor() { return sky_; }
  static void set_skyColor(const Color& c) { sky_ = c; }

 private:
  static inline Color ambient_{0.45f, 0.45f, 0.5f, 1};
  static inline Vector3 sunDirection_{-0.3f, -1.0f, 0.5f};
  static inline Color sunColor_{0.75f, 0.72f, 0.68f, 1};
  static inline Color sky_{0.55f, 0.76f, 0.94f, 1};
};

}  // namespace engine
