#pragma once
// Scales a root canvas with the screen. ScaleWithScreenSize matches the reference
// resolution by width (matchWidthOrHeight 0), by height (1) or a blend of the two taken in
// log space, so a screen twice as wide and twice as tall scales by 2 whatever the blend.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

template <class C>
class TypeBuilder;

class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
  enum class ScreenMatchMode : int { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  ScaleMode uiScaleMode() const { return uiScaleMode_; }
  void set_uiScaleMode(ScaleMode v);
  Vector2 referenceResolution() const { return referenceResolution_; }
  void set_referenceResolution(const Vector2& v);
  ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
  void set_screenMatchMode(ScreenMatchMode v);
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void set_matchWidthOrHeight(float v);
  // The factor of ConstantPixelSize.
  float scaleFactor() const { return scaleFactor_; }
  void set_scaleFactor(float v);
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void set_referencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }
  float defaultSpriteDPI() const { return defaultSpriteDPI_; }
  void set_defaultSpriteDPI(float v) { defaultSpriteDPI_ = v; }

  // The canvas scale for a screen of this size in pixels; 1 (with one error logged) when
  // the reference resolution is not positive.
  float ScaleFactorFor(Vector2 screenSize) const;

  static void Reflect(TypeBuilder<CanvasScaler>& t);

 protected:
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  void Refresh();

  ScaleMode uiScaleMode_ = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution_{1080, 1920};
  ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight_ = 0;
  float scaleFactor_ = 1;
  float referencePixelsPerUnit_ = 100;
  float defaultSpriteDPI_ = 96;
  mutable bool reportedBadReference_ = false;
};

}  // namespace engine
