#pragma once
// Finds the graphics of its canvas under a screen point: active, enabled raycast targets
// whose rectangle holds the point and whose raycast filters (canvas groups included) accept
// it, topmost first (later in the hierarchy is on top).
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;
class Canvas;
class PointerEventData;
template <class C>
class TypeBuilder;

class GraphicRaycaster : public MonoBehaviour {
 public:
  bool ignoreReversedGraphics() const { return ignoreReversedGraphics_; }
  void set_ignoreReversedGraphics(bool v) { ignoreReversedGraphics_ = v; }

  // Appends hits, each with its depth and its canvas's sorting values.
  virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList);
  // The canvas's camera for camera and world canvases; empty for overlay ones.
  Ref<Camera> eventCamera() const;
  Ref<Canvas> canvas() const;

  static void Reflect(TypeBuilder<GraphicRaycaster>& t);

 protected:
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  bool ignoreReversedGraphics_ = true;
};

}  // namespace engine
