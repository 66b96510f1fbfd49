/*
 * Works out the scale factor of a canvas from a fixed number, the screen's dpi, or the screen size
 * against a reference resolution. ScaleFactorFor holds the calculation and picks it by scale mode.
 * Each setter stores its value and then calls Refresh, which asks the world's UISystem to update
 * the canvas on the same object. Enabling refreshes too, and disabling resets the canvas's factor.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/base/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/math/Mathf.h"
#include "engine/screen/Screen.h"
#include "engine/src/ui/UISystem.h"
#include "engine/ui/Canvas.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

template <>
struct EnumNames<CanvasScaler::ScaleMode> {
  static constexpr bool defined = true;
  static constexpr std::pair<CanvasScaler::ScaleMode, const char*> names[] = {
      {CanvasScaler::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
      {CanvasScaler::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"},
      {CanvasScaler::ScaleMode::ConstantPhysicalSize, "ConstantPhysicalSize"}};
};
template <>
struct EnumNames<CanvasScaler::ScreenMatchMode> {
  static constexpr bool defined = true;
  static constexpr std::pair<CanvasScaler::ScreenMatchMode, const char*> names[] = {
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
      {CanvasScaler::ScreenMatchMode::Expand, "Expand"},
      {CanvasScaler::ScreenMatchMode::Shrink, "Shrink"}};
};

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
  switch (uiScaleMode_) {
    case ScaleMode::ConstantPixelSize:
      return scaleFactor_;
    case ScaleMode::ConstantPhysicalSize: {
      // When the screen reports no dpi, 96 stands in. A 192 dpi screen with a sprite dpi of 96
      // gives 2.
      float dpi = Screen::dpi() > 0 ? Screen::dpi() : 96.0f;
      return defaultSpriteDPI_ > 0 ? dpi / defaultSpriteDPI_ : 1.0f;
    }
    case ScaleMode::ScaleWithScreenSize:
      break;
  }
  Vector2 ref = referenceResolution_;
  // The negated comparisons also catch NaN, which a plain "<= 0" would let through to the
  // divisions below.
  if (!(ref.x > 0.0f) || !(ref.y > 0.0f)) {
    // Logged once per bad value: the flag stays set until set_referenceResolution clears it, so
    // repeated updates do not flood the log.
    if (!reportedBadReference_) {
      reportedBadReference_ = true;
      Debug::LogError("CanvasScaler: the reference resolution " + ref.ToString() + " must be positive; scaling by 1");
    }
    return 1.0f;
  }
  float w = screen.x / ref.x;
  float h = screen.y / ref.y;
  // For a 1920x1080 screen and an 800x600 reference, w is 2.4 and h is 1.8. Expand takes 1.8,
  // leaving about 1067x600 canvas units, never less than the reference; Shrink takes 2.4, leaving
  // 800x450, never more.
  switch (screenMatchMode_) {
    case ScreenMatchMode::Expand:
      return Mathf::Min(w, h);
    case ScreenMatchMode::Shrink:
      return Mathf::Max(w, h);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Blending in log space keeps the result symmetric: 2x wider and 0.5x taller at 0.5
  // gives 1, where a linear blend would give 1.25.
  float logWidth = Mathf::Log(w, 2.0f);
  float logHeight = Mathf::Log(h, 2.0f);
  // A match of 0 gives the width ratio and 1 the height ratio. With ratios 2.4 and 1.8, a match of
  // 0.5 gives about 2.08, their geometric mean.
  float logWeighted = Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight_);
  return Mathf::Pow(2.0f, logWeighted);
}

void CanvasScaler::Refresh() {
  // Setters called on an inactive or disabled scaler only store the value; EngineEnable applies it
  // later.
  if (!isActiveAndEnabled()) return;
  if (auto canvas = GetComponent<Canvas>(); canvas && canvas->isActiveAndEnabled())
    UISystem::Of(owner()->world()).UpdateCanvas(*canvas);
}

void CanvasScaler::set_uiScaleMode(ScaleMode v) {
  uiScaleMode_ = v;
  Refresh();
}
void CanvasScaler::set_referenceResolution(const Vector2& v) {
  referenceResolution_ = v;
  reportedBadReference_ = false;
  Refresh();
}
void CanvasScaler::set_screenMatchMode(ScreenMatchMode v) {
  screenMatchMode_ = v;
  Refresh();
}
void CanvasScaler::set_matchWidthOrHeight(float v) {
  matchWidthOrHeight_ = v;
  Refresh();
}
void CanvasScaler::set_scaleFactor(float v) {
  scaleFactor_ = v;
  Refresh();
}

void CanvasScaler::EngineEnable() { Refresh(); }

// Unlike Refresh, this does not ask whether the canvas is enabled, so a disabled canvas is reset
// as well.
void CanvasScaler::EngineDisable() {
  // Back to the canvas's own factor.
  if (auto canvas = GetComponent<Canvas>()) {
    canvas->set_scaleFactor(1.0f);
  }
}

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
  t.Base<Behaviour>()
      .Requires<Canvas>()
      .DisallowMultiple()
      .Field("uiScaleMode", &CanvasScaler::uiScaleMode_)
      .Field("referenceResolution", &CanvasScaler::referenceResolution_)
      .Field("screenMatchMode", &CanvasScaler::screenMatchMode_)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight_)
      .Field("scaleFactor", &CanvasScaler::scaleFactor_)
      .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit_)
      .Field("defaultSpriteDPI", &CanvasScaler::defaultSpriteDPI_);
}

ENGINE_TYPE(CanvasScaler) { CanvasScaler::Reflect(t); }

}  // namespace engine
