#pragma once
// The root of a UI tree. A root canvas in a screen-space mode covers the screen: its
// rectangle is the screen size divided by the scale factor (its scaler's, when it has an
// enabled CanvasScaler). Canvases draw, and take pointer input, by sortingOrder, then in
// hierarchy order; inside a canvas later siblings are on top.
#include "engine/core/Component.h"
#include "engine/base/Ref.h"

namespace engine {

class Camera;
class RectTransform;
template <class C>
class TypeBuilder;

enum class RenderMode : int { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
 public:
  RenderMode renderMode() const { return renderMode_; }
  void set_renderMode(RenderMode mode);
  int sortingOrder() const { return sortingOrder_; }
  void set_sortingOrder(int order) { sortingOrder_ = order; }
  bool overrideSorting() const { return overrideSorting_; }
  void set_overrideSorting(bool v) { overrideSorting_ = v; }
  int sortingLayerID() const { return sortingLayerID_; }
  void set_sortingLayerID(int v) { sortingLayerID_ = v; }
  // The event camera of camera and world canvases (empty for overlay).
  Ref<Camera> worldCamera() const { return worldCamera_; }
  void set_worldCamera(const Ref<Camera>& camera) { worldCamera_ = camera; }
  float planeDistance() const { return planeDistance_; }
  void set_planeDistance(float v) { planeDistance_ = v; }
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void set_referencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

  // UI units to screen pixels; driven by a CanvasScaler when there is one.
  float scaleFactor() const { return scaleFactor_; }
  void set_scaleFactor(float v);

  bool isRootCanvas() const;
  Ref<Canvas> rootCanvas() const;
  Ref<RectTransform> rectTransform() const;

  // Applies screen size, scalers and layout groups now (they are also applied at every
  // input step and before drawing).
  static void ForceUpdateCanvases();

  static void Reflect(TypeBuilder<Canvas>& t);

 protected:
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  friend class UISystem;
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  int sortingLayerID_ = 0;
  Ref<Camera> worldCamera_;
  float planeDistance_ = 100;
  float referencePixelsPerUnit_ = 100;
  float scaleFactor_ = 1;
};

}  // namespace engine
