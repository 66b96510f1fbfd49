#pragma once
// One UI element under a screen point.
#include "engine/base/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class GraphicRaycaster;

struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<GraphicRaycaster> module;
  float distance = 0;
  int index = 0;         // place in the sorted list
  int depth = 0;         // drawing order inside its canvas, later on top
  int sortingLayer = 0;
  int sortingOrder = 0;  // of its canvas
  int renderOrder = 0;   // of its canvas among the canvases
  Vector3 worldPosition{0, 0, 0};
  Vector3 worldNormal{0, 0, 0};
  Vector2 screenPosition{0, 0};

  bool isValid() const { return gameObject.AsObject() != nullptr; }
  void Clear() { *this = RaycastResult{}; }
};

}  // namespace engine
